/*
 * Links transforms to one another: a line stretched from a UI element to a target's screen
 * position, an object that carries others along without reparenting them, a plain position
 * follower, and a joint that does reparent. The first three do their work in Update. For
 * UIParentObject, the Keep...Follow methods record the present difference between the two
 * transforms, and Update adds it back whenever its own transform has changed.
 */
#include "view/ui/ui_world_links.h"

#include <algorithm>

#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "foundation/scripting/lua_helper.h"
#include "view/render/billboard_camera.h"

namespace Vantor::View {

void UILineToObject::Awake() {
  if (!rectTransform.Get()) rectTransform = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(this));
  if (!canvasScaler.Get())
    canvasScaler = engine::Ref<engine::CanvasScaler>(GetSceneObject()->GetComponentInParent<engine::CanvasScaler>());
  const int screenWidth = GetSceneObject()->GetWorld().Facts().screenWidth;
  if (const engine::CanvasScaler* scaler = canvasScaler.Get(); scaler && screenWidth > 0)
    scaleFactor = scaler->GetReferenceResolution().x / static_cast<float>(screenWidth);
}

void UILineToObject::Start() {
  if (!lineCamera.Get()) lineCamera = engine::Ref<engine::Camera>(BillboardCamera::CurrentCamera());
}

void UILineToObject::Update() {
  const engine::Transform* to = target.Get();
  if (!to) return;
  engine::RectTransform* bar = line.Get();
  const engine::Camera* camera = lineCamera.Get();
  if (bar && camera) {
    // The element's own position is taken to be in screen pixels already, which is what lets it be
    // compared with the projected target.
    const engine::Vector3 p1 = GetTransform()->GetPosition() + offset;
    const engine::Vector3 p2 = camera->WorldToScreenPoint(to->GetPosition());
    bar->SetPosition(p1);
    bar->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, (p2 - p1).magnitude() * scaleFactor);
    bar->SetEulerAngles({0.0f, 0.0f, Utils::LuaHelper::GetAngle(p1.x, p1.y, p2.x, p2.y)});
  }
  // The line is hidden together with its target, and this check runs even when the bar or the
  // camera is missing.
  if (!to->GetSceneObject()->ActiveInHierarchy()) GetSceneObject()->SetActive(false);
}

// Returns the existing item for an object that is already followed, so position, scale and angle
// following can be combined on one item. Entries whose object is gone are passed over but stay in
// the list.
std::shared_ptr<UIParentObject::FollowItem> UIParentObject::AddItem(engine::SceneObject* obj) {
  const int id = obj ? obj->GetInstanceID() : 0;
  for (const auto& item : follows)
    if (item && item->obj.Get() && item->obj->GetInstanceID() == id) return item;
  auto item = std::make_shared<FollowItem>();
  item->obj = engine::Ref<engine::SceneObject>(obj);
  follows.push_back(item);
  return item;
}

void UIParentObject::RemoveItem(engine::SceneObject* obj) {
  if (!obj) return;
  // Matches by instance ID, as AddItem does, so at most one entry is erased.
  const auto found = std::find_if(follows.begin(), follows.end(), [id = obj->GetInstanceID()](const auto& item) {
    return item && item->obj.Get() && item->obj->GetInstanceID() == id;
  });
  if (found != follows.end()) follows.erase(found);
}

void UIParentObject::KeepPosFollow(engine::SceneObject* obj) {
  if (!obj) return;
  const auto item = AddItem(obj);
  item->followActive = item->followPosition = true;
  // A world-space difference. With this object at x 10 and the other at x 12 the offset is 2, so a
  // move to x 20 takes the other to x 22.
  item->posOffset = obj->GetTransform()->GetPosition() - GetTransform()->GetPosition();
}

void UIParentObject::KeepScaleFollow(engine::SceneObject* obj) {
  if (!obj) return;
  const auto item = AddItem(obj);
  item->followActive = item->followScale = true;
  // A difference, not a ratio: with scales 1 and 3 the offset is 2, so growing this object to 2
  // makes the other 4, not 6.
  item->scaleOffset = obj->GetTransform()->GetLocalScale() - GetTransform()->GetLocalScale();
}

void UIParentObject::KeepAngleFollow(engine::SceneObject* obj) {
  if (!obj) return;
  const auto item = AddItem(obj);
  item->followActive = item->followAngle = true;
  // Angles are subtracted and later added axis by axis, and the followed object's position is not
  // swung around this one.
  item->angleOffset = obj->GetTransform()->GetLocalEulerAngles() - GetTransform()->GetLocalEulerAngles();
}

void UIParentObject::Update() {
  engine::Transform* own = GetTransform();
  // Nothing moves until this transform changes, so an offset edited on an item has no visible
  // effect before then.
  if (!own->HasChanged()) return;
  for (const auto& item : follows) {
    engine::SceneObject* obj = item ? item->obj.Get() : nullptr;
    if (!obj) continue;
    engine::Transform* moved = obj->GetTransform();
    if (item->followPosition) {
      // The offset is a world one: kept in the world, then put into the object's parent's space.
      const engine::Vector3 world = own->GetPosition() + item->posOffset;
      const engine::Transform* parent = moved->GetParent();
      moved->SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
    }
    if (item->followScale) moved->SetLocalScale(own->GetLocalScale() + item->scaleOffset);
    if (item->followAngle) moved->SetLocalEulerAngles(own->GetLocalEulerAngles() + item->angleOffset);
  }
  // Cleared only after all items have been updated. Any other code that polls the same flag on
  // this transform would find it already reset.
  own->SetHasChanged(false);
}

void UIParentObject::SetActiveItems(bool active) {
  // Only items marked followActive are switched, a mark that each Keep...Follow method sets.
  // Update does not pass on the active state, so it changes only through this call.
  for (const auto& item : follows)
    if (item && item->followActive)
      if (engine::SceneObject* obj = item->obj.Get()) obj->SetActive(active);
}

void FollowGameObject::Update() {
  const engine::RectTransform* to = target.Get();
  if (!to) return;
  // Copies the world position plus a fixed offset on every update, without the change test used by
  // UIParentObject.
  GetTransform()->SetPosition(to->GetPosition() + offset);
}

void UIParentJoint::AddChild(engine::Transform* trans, int) {
  if (trans) trans->SetParent(GetTransform(), false);
}

void RegisterUILineToObject() {
  using T = UILineToObject;
  engine::ClassBuilder<T>("UILineToObject")
      .Base<engine::Component>()
      .Field("line", &T::line)
      .Field("target", &T::target)
      .Field("lineCamera", &T::lineCamera)
      .Field("offset", &T::offset)
      .Field("rectTransform", &T::rectTransform)
      .Field("canvasScaler", &T::canvasScaler)
      .ContentField("scaleFactor", &T::scaleFactor);
}

void RegisterUIParentObject() {
  using T = UIParentObject;
  using Item = T::FollowItem;
  // Items are built as shared pointers because AddItem stores them in follows and also hands them
  // out.
  engine::ClassBuilder<Item>("UIParentObject.FollowItem")
      .Constructor([] { return std::make_shared<Item>(); })
      .Field("obj", &Item::obj)
      .Field("posOffset", &Item::posOffset)
      .Field("scaleOffset", &Item::scaleOffset)
      .Field("angleOffset", &Item::angleOffset)
      .Field("followPosition", &Item::followPosition)
      .Field("followScale", &Item::followScale)
      .Field("followAngle", &Item::followAngle)
      .Field("followActive", &Item::followActive);
  engine::ClassBuilder<T>("UIParentObject")
      .Base<engine::Component>()
      .Field("follows", &T::follows)
      .ContentField("needUpdate", &T::needUpdate)
      .Method("RemoveItem", &T::RemoveItem)
      .Method("KeepPosFollow", &T::KeepPosFollow)
      .Method("KeepScaleFollow", &T::KeepScaleFollow)
      .Method("KeepAngleFollow", &T::KeepAngleFollow);
}

void RegisterFollowGameObject() {
  engine::ClassBuilder<FollowGameObject>("FollowGameObject")
      .Base<engine::Component>()
      .ContentField("target", &FollowGameObject::target)
      .ContentField("offset", &FollowGameObject::offset);
}

void RegisterUIJoint() {
  engine::ClassBuilder<UIJoint>("UIJoint").Base<engine::Component>().ContentField("order", &UIJoint::order);
}

void RegisterUIParentJoint() {
  engine::ClassBuilder<UIParentJoint>("UIParentJoint")
      .Base<engine::Component>()
      .Field("index", &UIParentJoint::index)
      .Method("AddChild", &UIParentJoint::AddChild);
}

}  // namespace Vantor::View
