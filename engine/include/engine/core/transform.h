#pragma once
// engine::Transform: placement of a scene object and its place in the hierarchy. Every scene object has
// exactly one, as its first component; it cannot be removed or disabled on its own.
//
// Contract
// - Local values are relative to the parent (the world for a root). World values are derived from the
//   chain of parents and cached; reading them after a change recomputes only what changed.
// - Rotations are unit quaternions; scales may be any non-zero values. World scale under a rotated,
//   non-uniformly scaled parent is the usual lossy approximation.
// - Hierarchy: children keep a sibling order (index 0 first). SetParent(nullptr) makes a root.
//   Moving an object under itself or one of its descendants, or under an object being destroyed, logs
//   an error and does nothing.
// - HasChanged(): set whenever the world placement of this transform may have changed (its own or an
//   ancestor's local values, or its parent); the caller clears it with SetHasChanged(false).
// - Pointers returned here are for immediate use. Thread: main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  // A new transform of this one's own class with default values: a copied object gets the same kind.
  virtual std::unique_ptr<Transform> NewOfSameKind() const;


  const Vector3& GetLocalPosition() const { return localPosition_; }
  const Quaternion& GetLocalRotation() const { return localRotation_; }
  const Vector3& GetLocalScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& position);
  void SetLocalRotation(const Quaternion& rotation);
  void SetLocalScale(const Vector3& scale);
  Vector3 GetLocalEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

  Vector3 GetPosition() const;
  Quaternion GetRotation() const;
  Vector3 GetLossyScale() const;
  void SetPosition(const Vector3& position);
  void SetRotation(const Quaternion& rotation);
  Vector3 GetEulerAngles() const { return GetRotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
  void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  Matrix4x4 GetLocalToWorldMatrix() const;
  Matrix4x4 GetWorldToLocalMatrix() const;
  Vector3 TransformPoint(const Vector3& point) const;
  Vector3 InverseTransformPoint(const Vector3& point) const;
  Vector3 TransformDirection(const Vector3& direction) const;  // rotation only
  Vector3 InverseTransformDirection(const Vector3& direction) const;
  Vector3 TransformVector(const Vector3& vector) const;  // rotation and scale
  Vector3 Forward() const { return GetRotation() * Vector3::forward; }
  Vector3 Up() const { return GetRotation() * Vector3::up; }
  Vector3 Right() const { return GetRotation() * Vector3::right; }

  bool HasChanged() const { return hasChanged_; }
  void SetHasChanged(bool changed) { hasChanged_ = changed; }
  // Changes (to a value never seen before in the process) whenever the world placement may have changed,
  // like HasChanged, but nobody clears it: caches of world-space data keep the value they were made under.
  std::uint64_t WorldVersion() const { return worldVersion_; }
  // The last world version handed out in the process: unchanged means no transform moved since.
  // Inline: per-graphic checks of the UI read it.
  static std::uint64_t LatestWorldVersion() { return lastWorldVersion_; }

  // Hierarchy.
  Transform* GetParent() const { return parent_; }
  // worldPositionStays: keep the world position, rotation and scale (the local values are recomputed);
  // otherwise keep the local values (the object moves with its new parent). The object becomes the last
  // child of the new parent. First OnBeforeTransformParentChanged on the subtree's active components
  // (a hook that destroys or moves the object voids this move). Then, in this order: the enable/disable
  // moments where the move changes the subtree's activity in the hierarchy, OnTransformParentChanged on
  // the moved subtree, and OnTransformChildrenChanged on the old and then the new parent. A new root
  // stays in its former root's scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* GetRoot();
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  std::size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(std::size_t index) const;  // null when out of range
  const std::vector<Transform*>& Children() const { return children_; }
  int GetSiblingIndex() const;
  // Clamped to the valid range. Runs OnTransformChildrenChanged on the parent when the order changes.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A descendant by a '/'-separated path of names relative to this transform ("a/b/c"); each step takes
  // the first child of that name in sibling order, inactive ones included. Null when not found; an empty
  // path answers this transform.
  Transform* Find(std::string_view path) const;

  // Whether this is a UI RectTransform: a tag, as UI code asks it of every ancestor (a cast costs more).
  bool IsRectTransform() const { return isRectTransform_; }

 protected:
  struct RectTransformKind {};
  explicit Transform(RectTransformKind) : isRectTransform_(true) {}

 private:
  friend class SceneObject;
  friend class World;
  friend class detail::WorldState;

  void MarkWorldDirty();
  void UpdateWorldCache() const;
  void AttachChild(Transform* child);
  void DetachChild(Transform* child);

  Vector3 localPosition_{0, 0, 0};
  Quaternion localRotation_{};
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  // World cache, valid while !worldDirty_.
  mutable Matrix4x4 localToWorld_ = Matrix4x4::identity;
  mutable Quaternion worldRotation_{};
  mutable bool worldDirty_ = true;
  bool hasChanged_ = true;
  const bool isRectTransform_ = false;
  std::uint64_t worldVersion_ = 0;
  // One counter for the process: a version is never handed out twice, even across Worlds.
  static inline std::uint64_t lastWorldVersion_ = 0;
};

}  // namespace engine
