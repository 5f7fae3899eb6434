/*
 * Shows one group of scene objects at a time and steps through the groups. Until Start has run,
 * SetGroup only stores the index; Start then hides every group and applies the stored index or
 * selectedGroup. Later switches hide the group at currentRealIndex and show the new one.
 */
#include "view/ui/group_active.h"

#include "engine/core/type_builder.h"

std::shared_ptr<GroupActive::Group> GroupActive::GetGroup(int index) const {
  if (index < 0 || index >= static_cast<int>(groups.size())) return nullptr;
  return groups[static_cast<std::size_t>(index)];
}

void GroupActive::SetGroup(int index) {
  if (!isStart) {
    currentGroupIndex_ = index;
    return;
  }
  if (index < 0) {
    HideAll();
    currentGroupIndex_ = -1;
    return;
  }
  // An index past the end is ignored and the shown group stays as it is.
  if (index >= static_cast<int>(groups.size())) return;
  // Hiding comes before showing, so an object listed in both groups ends up active, and choosing
  // the current group again leaves it visible.
  SetGroupItem(GetGroup(currentRealIndex), false);
  SetGroupItem(GetGroup(index), true);
  currentGroupIndex_ = index;
  currentRealIndex = index;
}

void GroupActive::SetGroupItem(const std::shared_ptr<Group>& item, bool active) {
  if (!item) return;
  for (const engine::Ref<engine::SceneObject>& object : item->items) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(active);
  }
}

void GroupActive::NextGroup() {
  // Wraps around: with 3 groups, index 2 is followed by 0. PreviousGroup stops at 0 instead.
  int index = currentGroupIndex_ + 1;
  if (index >= static_cast<int>(groups.size())) index = 0;
  SetGroup(index);
}

void GroupActive::PreviousGroup() { SetGroup(currentGroupIndex_ - 1 < 0 ? 0 : currentGroupIndex_ - 1); }

void GroupActive::Start() {
  HideAll();
  isStart = true;
  // An index stored before Start wins over selectedGroup: a stored 2 with selectedGroup 0 shows
  // group 2. If both are negative, everything stays hidden.
  SetGroup(currentGroupIndex_ != -1 || selectedGroup < 0 ? currentGroupIndex_ : selectedGroup);
}

void GroupActive::HideAll() {
  for (const std::shared_ptr<Group>& group : groups) SetGroupItem(group, false);
}

namespace Vantor::View {

void RegisterGroupActive() {
  engine::ClassBuilder<GroupActive::Group>("GroupActive.Group")
      .Constructor<>()
      .ContentField("items", &GroupActive::Group::items);
  engine::ClassBuilder<GroupActive>("GroupActive")
      .Base<engine::Component>()
      .Field("groups", &GroupActive::groups)
      .Field("selectedGroup", &GroupActive::selectedGroup)
      .Property("currentGroupIndex", &GroupActive::currentGroupIndex)
      .Method("GetGroup", &GroupActive::GetGroup)
      .Method("SetGroup", &GroupActive::SetGroup)
      .Method("SetGroupItem", &GroupActive::SetGroupItem)
      .Method("NextGroup", &GroupActive::NextGroup)
      .Method("PreviousGroup", &GroupActive::PreviousGroup);
}

}  // namespace Vantor::View
