#pragma once
// engine::RectTransform: a Transform that places a UI rectangle inside its parent's rectangle.
//
// Model (the usual UI layout rules; all values in the parent's local units):
// - anchorMin / anchorMax: where the rectangle's corners are anchored, as fractions (0..1 per axis) of
//   the parent rectangle. Equal anchors pin a point; different anchors make the rectangle stretch with
//   its parent.
// - sizeDelta: the rectangle's size minus the span between its anchors (with equal anchors: its size).
// - pivot: the point of the rectangle, as fractions of its size, that sits at the anchored position.
// - anchoredPosition: the pivot's offset from the anchor reference point (the point between the two
//   anchors that the pivot selects).
// - GetRect(): the rectangle in its own local space: position -pivot * size, that size.
// The parent rectangle is the parent's GetRect() when the parent is a RectTransform, otherwise a
// rectangle of size zero at the parent's origin (so a root's size is its sizeDelta).
//
// Local position: x and y follow from the values above (z is kept). Moving the object through the
// Transform setters moves its anchored position with it; after a parent change the anchored position
// is read again from the local position the Transform kept.
//
// Resizing: when a setter changes the size of this rectangle or of any RectTransform below it, the
// changed object's components get OnRectTransformDimensionsChange; children's positions follow their
// parent's new rectangle.
//
// Defaults of a new rectangle: anchors (0.5, 0.5), pivot (0.5, 0.5), sizeDelta (100, 100),
// anchoredPosition (0, 0).
//
// Make one with RectTransform::CreateObject, or World::CreateObject(name, std::make_unique<RectTransform>()).
// Thread: main thread only.

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/matrix4x4.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/core/transform.h"

namespace engine {

class SceneObject;
class World;

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  RectTransform();
  ~RectTransform() override;
  std::unique_ptr<Transform> NewOfSameKind() const override;


  Vector2 GetAnchorMin() const { return anchorMin_; }
  Vector2 GetAnchorMax() const { return anchorMax_; }
  Vector2 GetPivot() const { return pivot_; }
  Vector2 GetSizeDelta() const { return sizeDelta_; }
  Vector2 GetAnchoredPosition() const;
  // anchoredPosition with the local z.
  Vector3 GetAnchoredPosition3D() const;
  // The lower-left and upper-right corners relative to the anchors.
  Vector2 GetOffsetMin() const;
  Vector2 GetOffsetMax() const;

  void SetAnchorMin(const Vector2& value);
  void SetAnchorMax(const Vector2& value);
  void SetPivot(const Vector2& value);
  void SetSizeDelta(const Vector2& value);
  void SetAnchoredPosition(const Vector2& value);
  void SetAnchoredPosition3D(const Vector3& value);
  // Moving one corner keeps the other where it is.
  void SetOffsetMin(const Vector2& value);
  void SetOffsetMax(const Vector2& value);
  // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Pins the rectangle to one edge of its parent along that edge's axis: both anchors on the edge,
  // `size` along the axis, and its near side `inset` units inside the edge (the pivot is kept).
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The rectangle in local space (see above).
  Rect GetRect() const;
  // Grows whenever any rectangle's layout values change (anchors, pivot, size, position): while it
  // and the World's hierarchy version stay, every GetRect() answer stays.
  static std::uint64_t LatestLayoutVersion() { return latestLayoutVersion_.load(std::memory_order_relaxed); }
  // GetWorldToLocalMatrix(), kept while the world placement stays (WorldVersion): the pixel grid of
  // every graphic's rebuild needs it.
  const Matrix4x4& GetCachedWorldToLocalMatrix() const;
  // Corners of GetRect() in local / world space: lower left, upper left, upper right, lower right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  // The transform as a RectTransform; null when it is plain (or null).
  static RectTransform* As(Transform* transform) {
    return transform && transform->IsRectTransform() ? static_cast<RectTransform*>(transform) : nullptr;
  }
  static const RectTransform* As(const Transform* transform) {
    return transform && transform->IsRectTransform() ? static_cast<const RectTransform*>(transform) : nullptr;
  }
  // The RectTransform of an object or of a component's object; null when its Transform is plain.
  static RectTransform* Of(const SceneObject* object);
  static RectTransform* Of(const Component* component);
  // The RectTransform at a '/'-separated path below `from` (Transform::Find); null when the path does not
  // exist or ends at a plain Transform.
  static RectTransform* Find(const Transform& from, std::string_view path);
  // A new UI object in `world`, under `parent` (keeping its local values) or as a root.
  static SceneObject* CreateObject(World& world, std::string name, Transform* parent = nullptr);

 protected:
  void OnTransformParentChanged() override;

 private:
  // The parent's rectangle (see above).
  Rect ParentRect() const;
  Vector2 Size(const Rect& parentRect) const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  // Takes in moves made through the Transform setters and parent changes since the last write.
  void Reconcile() const;
  // Writes the local position from the values, then raises resizes and lays out the children.
  void Apply();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  // Brought up to date by Reconcile().
  mutable Vector2 anchoredPosition_{0.0f, 0.0f};
  // The local x and y last written from the values, and the parent they were computed under (by
  // instance id, which is never reused).
  mutable Vector2 writtenLocal_{0.0f, 0.0f};
  mutable InstanceId writtenParent_ = 0;
  // The size last reported, to tell a resize from a move.
  Vector2 reportedSize_{100.0f, 100.0f};
  // GetRect() as last computed, and the layout and hierarchy versions it was computed under (see the
  // source): a rectangle asks its ancestors only after something that can change it.
  mutable Rect rect_;
  mutable std::uint64_t rectLayoutVersion_ = 0;
  mutable std::uint64_t rectHierarchyVersion_ = 0;
  mutable Matrix4x4 worldToLocal_;
  mutable std::uint64_t worldToLocalVersion_ = 0;
  mutable bool haveWorldToLocal_ = false;

  // RectTransformUtility::PixelAdjustRect's last answer for a canvas seen without a camera, and what
  // it depends on: the rectangle (its versions), the world placement and the canvas's pixel grid.
  friend class RectTransformUtility;
  struct PixelRectKey {
    std::uint64_t layoutVersion = 0;
    std::uint64_t hierarchyVersion = 0;
    std::uint64_t worldVersion = 0;
    InstanceId canvas = 0;
    float scaleFactor = 0.0f;
    int renderMode = -1;
    bool operator==(const PixelRectKey&) const = default;
  };
  mutable PixelRectKey pixelRectKey_;
  mutable Rect pixelRect_;
  // Starts at 1, so that a rectangle never computed (version 0) is never taken as cached.
  static inline std::atomic<std::uint64_t> latestLayoutVersion_{1};
};

}  // namespace engine
