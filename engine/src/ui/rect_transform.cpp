// RectTransform keeps its layout values (anchors, pivot, sizeDelta, anchoredPosition) as the truth and
// writes the local position from them. The Transform setters stay non-virtual, so a move made through
// them is noticed lazily: the last written local x/y and the parent it was computed under are kept, and
// Reconcile() folds any difference back into the anchored position before the values are used.
// Resizes are found by comparing the size with the one last reported.
//
// GetRect() is asked for by every graphic's rebuild and climbs the ancestors, so it is cached. A
// rectangle depends on its own anchors, pivot and sizeDelta, its parent and the parent's rectangle: every
// change of layout values goes through Apply(), which moves the process-wide layout version on, and a
// change of parents moves the World's hierarchy version on. A cached rectangle made under both current
// versions is the one the values give.

#include "engine/ui/rect_transform.h"

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "core/exported_classes.h"

namespace engine {

namespace {

InstanceId IdOf(const Transform* t) { return t ? t->GetInstanceID() : 0; }

// Exact comparison: a layout value that changed by any amount must be written and reported.
bool SameExactly(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }

Vector2 LocalXY(const Transform& t) {
  const Vector3& p = t.GetLocalPosition();
  return {p.x, p.y};
}

}  // namespace

RectTransform::RectTransform() : Transform(RectTransformKind{}) {}
RectTransform::~RectTransform() = default;

std::unique_ptr<Transform> RectTransform::NewOfSameKind() const { return std::make_unique<RectTransform>(); }

Rect RectTransform::ParentRect() const {
  if (const RectTransform* parent = As(GetParent())) return parent->GetRect();
  return Rect::zero;
}

Vector2 RectTransform::Size(const Rect& parentRect) const {
  return Vector2::Scale(anchorMax_ - anchorMin_, parentRect.size()) + sizeDelta_;
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  const Vector2 span = anchorMax_ - anchorMin_;
  const Vector2 fraction = anchorMin_ + Vector2::Scale(span, pivot_);
  return parentRect.min() + Vector2::Scale(fraction, parentRect.size());
}

void RectTransform::Reconcile() const {
  const InstanceId parentId = IdOf(GetParent());
  const Vector2 local = LocalXY(*this);
  if (parentId != writtenParent_) {
    anchoredPosition_ = local - AnchorReference(ParentRect());
  } else if (!SameExactly(local, writtenLocal_)) {
    anchoredPosition_ += local - writtenLocal_;
  }
  writtenLocal_ = local;
  writtenParent_ = parentId;
}

void RectTransform::Apply() {
  latestLayoutVersion_.fetch_add(1, std::memory_order_relaxed);
  Reconcile();
  const Rect parentRect = ParentRect();
  const Vector2 xy = AnchorReference(parentRect) + anchoredPosition_;
  const Vector3& local = GetLocalPosition();
  if (!SameExactly(xy, {local.x, local.y})) SetLocalPosition({xy.x, xy.y, local.z});
  writtenLocal_ = xy;

  const Vector2 size = Size(parentRect);
  if (!SameExactly(size, reportedSize_)) {
    reportedSize_ = size;
    if (SceneObject* object = GetSceneObject()) object->NotifyRectTransformDimensionsChange();
  }
  // A resize hook may change the hierarchy: lay out the children as they are now.
  const std::vector<Transform*> children = Children();
  for (Transform* child : children)
    if (RectTransform* rect = As(child); rect && rect->IsAlive()) rect->Apply();
}

void RectTransform::OnTransformParentChanged() { Apply(); }

Vector2 RectTransform::GetAnchoredPosition() const {
  Reconcile();
  return anchoredPosition_;
}

Vector3 RectTransform::GetAnchoredPosition3D() const {
  const Vector2 p = GetAnchoredPosition();
  return {p.x, p.y, GetLocalPosition().z};
}

Vector2 RectTransform::GetOffsetMin() const {
  return GetAnchoredPosition() - Vector2::Scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::GetOffsetMax() const {
  return GetAnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

void RectTransform::SetAnchorMin(const Vector2& value) {
  Reconcile();
  anchorMin_ = value;
  Apply();
}

void RectTransform::SetAnchorMax(const Vector2& value) {
  Reconcile();
  anchorMax_ = value;
  Apply();
}

void RectTransform::SetPivot(const Vector2& value) {
  Reconcile();
  pivot_ = value;
  Apply();
}

void RectTransform::SetSizeDelta(const Vector2& value) {
  Reconcile();
  sizeDelta_ = value;
  Apply();
}

void RectTransform::SetAnchoredPosition(const Vector2& value) {
  Reconcile();
  anchoredPosition_ = value;
  Apply();
}

void RectTransform::SetAnchoredPosition3D(const Vector3& value) {
  Reconcile();
  anchoredPosition_ = {value.x, value.y};
  const Vector3& local = GetLocalPosition();
  if (local.z != value.z) {
    SetLocalPosition({local.x, local.y, value.z});
    writtenLocal_ = LocalXY(*this);
  }
  Apply();
}

void RectTransform::SetOffsetMin(const Vector2& value) {
  const Vector2 shift = value - GetOffsetMin();
  sizeDelta_ -= shift;
  anchoredPosition_ += Vector2::Scale(shift, Vector2::one - pivot_);
  Apply();
}

void RectTransform::SetOffsetMax(const Vector2& value) {
  const Vector2 shift = value - GetOffsetMax();
  sizeDelta_ += shift;
  anchoredPosition_ += Vector2::Scale(shift, pivot_);
  Apply();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Reconcile();
  const int i = static_cast<int>(axis);
  const Vector2 parentSize = ParentRect().size();
  sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  Reconcile();
  const int i = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
  const bool farEdge = edge == Edge::Top || edge == Edge::Right;
  anchorMin_[i] = anchorMax_[i] = farEdge ? 1.0f : 0.0f;
  sizeDelta_[i] = size;
  anchoredPosition_[i] = farEdge ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
  Apply();
}

Rect RectTransform::GetRect() const {
  const SceneObject* object = GetSceneObject();
  if (!object) {
    const Vector2 size = Size(ParentRect());
    return {-Vector2::Scale(pivot_, size), size};
  }
  const std::uint64_t layout = LatestLayoutVersion();
  const std::uint64_t hierarchy = object->GetWorld().HierarchyVersion();
  if (layout == rectLayoutVersion_ && hierarchy == rectHierarchyVersion_) return rect_;
  const Vector2 size = Size(ParentRect());
  rect_ = {-Vector2::Scale(pivot_, size), size};
  rectLayoutVersion_ = layout;
  rectHierarchyVersion_ = hierarchy;
  return rect_;
}

const Matrix4x4& RectTransform::GetCachedWorldToLocalMatrix() const {
  if (!haveWorldToLocal_ || worldToLocalVersion_ != WorldVersion()) {
    worldToLocal_ = GetWorldToLocalMatrix();
    worldToLocalVersion_ = WorldVersion();
    haveWorldToLocal_ = true;
  }
  return worldToLocal_;
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = GetRect();
  return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMax(), 0.0f},
          Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  for (Vector3& c : corners) c = TransformPoint(c);
  return corners;
}

RectTransform* RectTransform::Of(const SceneObject* object) {
  return object ? As(object->GetTransform()) : nullptr;
}

RectTransform* RectTransform::Of(const Component* component) {
  return component ? Of(component->GetSceneObject()) : nullptr;
}

RectTransform* RectTransform::Find(const Transform& from, std::string_view path) {
  return As(from.Find(path));
}

SceneObject* RectTransform::CreateObject(World& world, std::string name, Transform* parent) {
  SceneObject* object = world.CreateObject(std::move(name), std::make_unique<RectTransform>());
  if (object && parent) object->GetTransform()->SetParent(parent, false);
  return object;
}

void RegisterRectTransform() {
  ClassBuilder<RectTransform>("RectTransform")
      .Base<Transform>()
      .Property("anchorMin", &RectTransform::GetAnchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::GetAnchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::GetPivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::GetAnchoredPosition, &RectTransform::SetAnchoredPosition)
      .Property("anchoredPosition3D", &RectTransform::GetAnchoredPosition3D, &RectTransform::SetAnchoredPosition3D)
      .Property("offsetMin", &RectTransform::GetOffsetMin, &RectTransform::SetOffsetMin)
      .Property("offsetMax", &RectTransform::GetOffsetMax, &RectTransform::SetOffsetMax)
      .Property("rect", &RectTransform::GetRect)
      .Method("SetSizeWithCurrentAnchors", &RectTransform::SetSizeWithCurrentAnchors)
      .Method("SetInsetAndSizeFromParentEdge", &RectTransform::SetInsetAndSizeFromParentEdge)
      .Method("GetWorldCorners", [](const RectTransform& r) {
        const auto corners = r.GetWorldCorners();
        return std::vector<Vector3>(corners.begin(), corners.end());
      })
      // UI objects need a RectTransform from the start: SceneObject(name) makes a plain one.
      .Static("CreateObject", [](std::string name, Transform* parent) {
        return RectTransform::CreateObject(World::Current(), std::move(name), parent);
      })
      .Enum<RectTransform::Axis>("Axis", {{"Horizontal", RectTransform::Axis::Horizontal}, {"Vertical", RectTransform::Axis::Vertical}})
      .Enum<RectTransform::Edge>("Edge", {{"Left", RectTransform::Edge::Left}, {"Right", RectTransform::Edge::Right},
                                          {"Top", RectTransform::Edge::Top}, {"Bottom", RectTransform::Edge::Bottom}});
}

}  // namespace engine
