#pragma once
// GroupActive (a global component): shows at most one of its groups of objects. Requests made before
// it starts are recorded and applied at start; a negative index hides every group; an index past the
// groups is ignored. NextGroup wraps to the first group, PreviousGroup stops at it.
// Thread: main thread only.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

class GroupActive final : public engine::Component {
 public:
  struct Group {
    std::vector<engine::Ref<engine::SceneObject>> items;
  };

  std::vector<std::shared_ptr<Group>> groups;
  int selectedGroup = -1;
  int currentRealIndex = -1;
  bool isStart = false;

  int currentGroupIndex() const { return currentGroupIndex_; }

  std::shared_ptr<Group> GetGroup(int index) const;
  void SetGroup(int index);
  void SetGroupItem(const std::shared_ptr<Group>& item, bool active);
  void NextGroup();
  void PreviousGroup();

 protected:
  void Start() override;

 private:
  void HideAll();

  int currentGroupIndex_ = -1;
};
