// engine::Transform: placement and hierarchy.
//
// World values are cached per transform (localToWorld_, worldRotation_) and marked dirty, with
// HasChanged, over the whole subtree whenever a local value or the parent changes. A clean transform
// always has a clean parent, so recomputing walks up only as far as the first clean ancestor.

#include "engine/core/transform.h"

#include <cstddef>
#include <limits>
#include <optional>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "core/exported_classes.h"
#include "core/world_state.h"

namespace engine {

namespace {

// A parent scaled to zero on an axis has no inverse there. The result is 0, so no infinity or NaN
// gets into a local scale.
float SafeDivide(float value, float by) { return by != 0.0f ? value / by : 0.0f; }

}  // namespace

Transform::Transform() = default;
Transform::~Transform() = default;

std::unique_ptr<Transform> Transform::NewOfSameKind() const { return std::make_unique<Transform>(); }

void Transform::MarkWorldDirty() {
  // One number is taken per call and given to the whole subtree, so everything moved by the same
  // change carries the same worldVersion_.
  const std::uint64_t version = ++lastWorldVersion_;
  worldDirty_ = true;
  hasChanged_ = true;
  worldVersion_ = version;
  if (children_.empty()) return;  // the common case (a moving leaf) needs no walk
  std::vector<Transform*> stack(children_.begin(), children_.end());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    // Children that are already dirty are walked again and not skipped: their hasChanged_ may have
    // been reset since, and their version has to rise with this change.
    t->worldDirty_ = true;
    t->hasChanged_ = true;
    t->worldVersion_ = version;
    for (Transform* child : t->children_) stack.push_back(child);
  }
}

void Transform::UpdateWorldCache() const {
  if (!worldDirty_) return;
  const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    // The parent comes first, because the products below read its cached matrix and rotation. With
    // an unrotated, unscaled parent at (10, 0, 0) and a local position of (1, 0, 0), the world
    // position becomes (11, 0, 0).
    parent_->UpdateWorldCache();
    localToWorld_ = parent_->localToWorld_ * local;
    // Rotation is carried along separately, since it cannot be read cleanly from a matrix that
    // also holds scale and shear.
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  worldDirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& position) {
  localPosition_ = position;
  MarkWorldDirty();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
  // Kept at unit length, because the matrix and the inverse rotations are built on that; repeated
  // multiplication by callers would otherwise let the length drift.
  localRotation_ = rotation.normalized();
  MarkWorldDirty();
}

void Transform::SetLocalScale(const Vector3& scale) {
  localScale_ = scale;
  MarkWorldDirty();
}

// Sets both values with a single walk over the subtree, where two separate setters would walk it
// twice.
void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  localPosition_ = position;
  localRotation_ = rotation.normalized();
  MarkWorldDirty();
}

Vector3 Transform::GetPosition() const {
  UpdateWorldCache();
  return localToWorld_.GetPosition();
}

Quaternion Transform::GetRotation() const {
  UpdateWorldCache();
  return worldRotation_;
}

Vector3 Transform::GetLossyScale() const {
  UpdateWorldCache();
  // Undo the world rotation; what is left on the diagonal is the (approximate) world scale.
  const Matrix4x4 scaleAndShear = Matrix4x4::Rotate(Quaternion::Inverse(worldRotation_)) * localToWorld_;
  // With scale (2, 3, 1) and any rotation on a root, the diagonal is (2, 3, 1). A rotated child
  // under an unevenly scaled parent also has shear; that part lies off the diagonal and is
  // dropped.
  return {scaleAndShear(0, 0), scaleAndShear(1, 1), scaleAndShear(2, 2)};
}

void Transform::SetPosition(const Vector3& position) {
  // Only local values are stored, so the world position is converted through the parent. Under an
  // unrotated, unscaled parent at (10, 0, 0), a world position of (12, 0, 0) is stored as (2, 0,
  // 0).
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
  MarkWorldDirty();
}

void Transform::SetRotation(const Quaternion& rotation) {
  // World rotation is parent times local, so local is the inverse of the parent times world. The
  // order of the factors matters.
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->GetRotation()) * rotation : rotation).normalized();
  MarkWorldDirty();
}

Matrix4x4 Transform::GetLocalToWorldMatrix() const {
  UpdateWorldCache();
  return localToWorld_;
}

// The inverse is worked out anew on each call and not cached. Code that converts many points
// should fetch the matrix once.
Matrix4x4 Transform::GetWorldToLocalMatrix() const { return GetLocalToWorldMatrix().inverse(); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
  UpdateWorldCache();
  return localToWorld_.MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
  return GetWorldToLocalMatrix().MultiplyPoint3x4(point);
}

// Uses the rotation alone, so the length of the direction is kept whatever the scale.
// TransformVector applies scale as well; neither adds the position.
Vector3 Transform::TransformDirection(const Vector3& direction) const { return GetRotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
  return Quaternion::Inverse(GetRotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
  UpdateWorldCache();
  return localToWorld_.MultiplyVector(vector);
}

// --- Hierarchy -------------------------------------------------------------------------------------

Transform* Transform::GetRoot() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // Starts with this transform, so an object counts as a child of itself. SetParent relies on that
  // to refuse an object as its own parent. A null ancestor gives false.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::GetChild(std::size_t index) const {
  return index < children_.size() ? children_[index] : nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!sceneObject_) return 0;
  // Roots have a sibling list too, so the list comes from the world state and not from parent_.
  // The search is linear in the number of siblings.
  const auto& siblings = detail::WorldState::Of(sceneObject_->GetWorld()).SiblingsOf(const_cast<Transform&>(*this));
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i] == this) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  if (!sceneObject_) return;
  auto& state = detail::WorldState::Of(sceneObject_->GetWorld());
  auto& siblings = state.SiblingsOf(*this);
  const int last = static_cast<int>(siblings.size()) - 1;
  // Out-of-range positions are clamped: with four siblings, -3 becomes 0 and 99 becomes 3.
  const int target = index < 0 ? 0 : (index > last ? last : index);
  const int current = GetSiblingIndex();
  if (target == current) return;
  // The target is the position in the finished list. Moving A to 2 in A, B, C, D first leaves B,
  // C, D and then gives B, C, A, D.
  siblings.erase(siblings.begin() + current);
  siblings.insert(siblings.begin() + target, this);
  ++state.hierarchyVersion;
  detail::WorldState::Scope scope(state);
  state.NotifyChildrenChanged(parent_);
}

// Relies on the clamping in SetSiblingIndex, so the number of siblings need not be known here.
void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

// Works in a fixed order: check, run the "before" hooks, check again, move, refresh activity, run
// the "after" hooks. A refused move is logged and leaves the hierarchy as it was. Passing null
// makes the object a root.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (!sceneObject_ || newParent == parent_) return;
  SceneObject& self = *sceneObject_;
  if (self.destroying_) {
    Log::Error("SetParent of '" + self.GetName() + "' refused: it is being destroyed");
    return;
  }
  if (newParent) {
    // Linking to itself or a descendant would close a loop, and the walks that follow parent_ up
    // to a root would never end.
    if (newParent->IsChildOf(this)) {
      Log::Error("SetParent of '" + self.GetName() + "' under '" + newParent->GetName() +
                 "' refused: that is the object itself or one of its descendants");
      return;
    }
    if (newParent->sceneObject_->destroying_) {
      Log::Error("SetParent of '" + self.GetName() + "' under '" + newParent->GetName() +
                 "' refused: the new parent is being destroyed");
      return;
    }
    if (&newParent->sceneObject_->GetWorld() != &self.GetWorld()) {
      Log::Error("SetParent of '" + self.GetName() + "' refused: the new parent belongs to another World");
      return;
    }
  }
  auto& state = detail::WorldState::Of(self.GetWorld());
  detail::WorldState::Scope scope(state);

  // Remembered so that, after the hooks, a move made by one of them can be noticed.
  Transform* const parentBefore = parent_;
  std::vector<SceneObject*> subtree;
  detail::WorldState::CollectSubtree(self, subtree);
  std::vector<Component*> moved;
  // The full list of components is gathered before the first hook is called, as a hook may change
  // the very hierarchy being walked.
  for (SceneObject* object : subtree) detail::WorldState::CollectComponents(*object, moved);
  state.CallOnActive(moved, Moment::OnBeforeTransformParentChanged,
                     [](Component& c) { c.OnBeforeTransformParentChanged(); });
  // A hook that moved or destroyed the object voids this move.
  if (self.destroying_ || parent_ != parentBefore) return;
  // Repeated because the hooks have run since the first checks: one of them may have destroyed the
  // new parent or moved it under this object.
  if (newParent && (newParent->sceneObject_->destroying_ || newParent->IsChildOf(this))) {
    Log::Error("SetParent of '" + self.GetName() + "' refused: the hierarchy changed before the move");
    return;
  }
  ++state.hierarchyVersion;

  // The world pose must be read before parent_ changes. Once the object hangs under the new
  // parent, its former pose can no longer be worked out.
  const Vector3 worldPosition = GetPosition();
  const Quaternion worldRotation = GetRotation();
  const Vector3 worldScale = GetLossyScale();
  // Also read before the move, while the object still belongs to its old root.
  const int sceneHandle = state.SceneHandleOf(self);

  Transform* oldParent = parent_;
  // SiblingsOf picks the list that fits the current parent_. The removal must come before parent_
  // is switched and the insertion after it, or the object would stay in its old list. It becomes
  // the last sibling.
  std::erase(state.SiblingsOf(*this), this);
  parent_ = newParent;
  state.SiblingsOf(*this).push_back(this);
  if (!newParent) self.sceneHandle_ = sceneHandle;  // a new root stays in its former root's scene

  // When false, the local values stay as they are and the object jumps along with its new parent.
  if (worldPositionStays) {
    if (newParent) {
      const Vector3 parentScale = newParent->GetLossyScale();
      // Under an unrotated parent at (10, 0, 0) with scale 2, a world position of (12, 0, 0)
      // becomes local (1, 0, 0), and a world scale of 6 becomes 3. The scale is approximate when
      // shear is involved.
      localPosition_ = newParent->InverseTransformPoint(worldPosition);
      localRotation_ = (Quaternion::Inverse(newParent->GetRotation()) * worldRotation).normalized();
      localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                     SafeDivide(worldScale.z, parentScale.z)};
    } else {
      localPosition_ = worldPosition;
      localRotation_ = worldRotation;
      localScale_ = worldScale;
    }
  }
  // Needed even when the world pose is meant to stay: the caches below were computed through the
  // old parent, and the recomputed pose can differ slightly.
  MarkWorldDirty();

  // Moving between active and inactive parents can change whether the subtree is active. This is
  // settled before the "after" hooks, so they run against the new state.
  state.RefreshActivity(self);
  // Gathered again: an OnBeforeTransformParentChanged hook may have added or removed objects.
  subtree.clear();
  detail::WorldState::CollectSubtree(self, subtree);
  moved.clear();
  for (SceneObject* object : subtree) detail::WorldState::CollectComponents(*object, moved);
  state.CallOnActive(moved, Moment::OnTransformParentChanged, [](Component& c) { c.OnTransformParentChanged(); });
  // Both parents are told, the old one about the loss and the new one about the gain. Either may
  // be null when the object was or becomes a root.
  state.NotifyChildrenChanged(oldParent);
  state.NotifyChildrenChanged(newParent);
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  // Takes one name per round. An empty path returns this transform, and a step with no matching
  // child ends the loop with null.
  while (!path.empty() && current) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty steps are ignored, so "a//b", "/a/b" and "a/b/" all lead to the same place as "a/b".
    if (step.empty()) continue;
    const Transform* next = nullptr;
    for (const Transform* child : current->children_)
      if (child->GetName() == step) {
        // The first child with the name wins and there is no going back: if two children are
        // called "a" and only the second has a "b", "a/b" finds nothing.
        next = child;
        break;
      }
    current = next;
  }
  return const_cast<Transform*>(current);
}

// From scripts, SetParent keeps the world pose unless told otherwise, and GetChild gives null for
// a negative index before it could turn into a huge unsigned one. lossyScale, forward, up, right
// and childCount are read-only.
void RegisterTransform() {
  ClassBuilder<Transform>("Transform")
      .Base<Component>()
      .Property("position", &Transform::GetPosition, &Transform::SetPosition)
      .Property("localPosition", [](const Transform& t) { return t.GetLocalPosition(); }, &Transform::SetLocalPosition)
      .Property("rotation", &Transform::GetRotation, &Transform::SetRotation)
      .Property("localRotation", [](const Transform& t) { return t.GetLocalRotation(); }, &Transform::SetLocalRotation)
      .Property("localScale", [](const Transform& t) { return t.GetLocalScale(); }, &Transform::SetLocalScale)
      .Property("lossyScale", &Transform::GetLossyScale)
      .Property("eulerAngles", &Transform::GetEulerAngles, &Transform::SetEulerAngles)
      .Property("localEulerAngles", &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("forward", &Transform::Forward)
      .Property("up", &Transform::Up)
      .Property("right", &Transform::Right)
      .Property("parent", &Transform::GetParent, [](Transform& t, Transform* p) { t.SetParent(p); })
      .Property("childCount", [](const Transform& t) { return static_cast<int>(t.ChildCount()); })
      .Property("hasChanged", &Transform::HasChanged, &Transform::SetHasChanged)
      .Method("SetParent", [](Transform& t, Transform* p, std::optional<bool> stays) { t.SetParent(p, stays.value_or(true)); })
      .Method("GetChild", [](const Transform& t, int i) { return i < 0 ? nullptr : t.GetChild(static_cast<std::size_t>(i)); })
      .Method("Find", &Transform::Find)
      .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
      .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
      .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
      .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
      .Method("TransformPoint", &Transform::TransformPoint)
      .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
      .Method("TransformDirection", &Transform::TransformDirection)
      .Method("InverseTransformDirection", &Transform::InverseTransformDirection);
}

}  // namespace engine
