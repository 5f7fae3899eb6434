// TEffectUtils' mesh effects. Each borrows one pooled list for the stream and grows it in place, with
// the room reserved before the passes, so a rebuild allocates nothing once the pool's lists have grown.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/transform.h"
#include "foundation/collections/object_pool.h"
#include "view/ui/detail_level.h"
#include "view/ui/t_effect_utils.h"

namespace Vantor::View {

namespace {

using engine::UIVertex;
using VertexPool = Utils::ListPool<UIVertex>;

constexpr float kStartMin = 2147483648.0f;
constexpr float kStartMax = -2147483648.0f;

// The builder's stream moved into a pooled list (without a copy when the builder holds a stream, as
// the previous effect leaves it), given back on scope exit. An effect that ends early (a throw) puts
// the stream back as it is.
class PooledStream {
 public:
  explicit PooledStream(engine::UIMeshBuilder& builder) : builder_(builder), list_(VertexPool::Get()) {
    builder.TakeUIVertexStream(*list_);
  }
  ~PooledStream() {
    if (!written_) {
      list_->resize(list_->size() / 3 * 3);  // whole triangles, so the hand-back cannot throw here
      builder_.SetUIVertexStream(*list_);
    }
    VertexPool::Release(list_);
  }
  PooledStream(const PooledStream&) = delete;
  PooledStream& operator=(const PooledStream&) = delete;

  std::vector<UIVertex>& List() { return *list_; }
  void WriteBack() {
    builder_.SetUIVertexStream(*list_);
    written_ = true;
  }

 private:
  engine::UIMeshBuilder& builder_;
  std::vector<UIVertex>* list_;
  bool written_ = false;
};

bool ActiveSelf(const engine::SceneObject* o) { return o && o->ActiveSelf(); }

// Squeezes one axis into its lower half and appends the copy mirrored about the largest squeezed
// value, in reverse order (a mirror flips the winding; walking backwards flips it back).
template <class Axis>
void FlipAlong(engine::UIMeshBuilder& builder, float size, float pivot, Axis axis) {
  PooledStream stream(builder);
  std::vector<UIVertex>& verts = stream.List();
  const std::size_t n = verts.size();
  verts.reserve(n * 2);
  float m = kStartMax;
  for (UIVertex& v : verts) {
    float& c = axis(v);
    c = (c - pivot * size) / 2.0f;
    m = std::max(m, c);
  }
  for (std::size_t i = n; i-- > 0;) {
    UIVertex copy = verts[i];
    axis(copy) = 2.0f * m - axis(copy);
    verts.push_back(copy);
  }
  stream.WriteBack();
}

}  // namespace

void TEffectUtils::ApplyShadowZeroAlloc(std::vector<UIVertex>& verts, const engine::Color32& color, int start, int end,
                                        float x, float y) {
  if (start < 0 || end < start || static_cast<std::size_t>(end) > verts.size())
    throw std::out_of_range("ApplyShadowZeroAlloc: range [" + std::to_string(start) + ", " + std::to_string(end) +
                            ") outside a stream of " + std::to_string(verts.size()));
  const std::size_t needed = verts.size() + static_cast<std::size_t>(end - start);
  if (verts.capacity() < needed) verts.reserve(needed);
  for (int i = start; i < end; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    verts.push_back(verts[at]);
    UIVertex& v = verts[at];
    v.position = {v.position.x + x, v.position.y + y, v.position.z};
    v.normal = {0.0f, 0.0f, 0.0f};
    const int alpha = static_cast<int>(v.color.a) * static_cast<int>(color.a) / 255;
    v.color = {color.r, color.g, color.b, static_cast<std::uint8_t>(std::max(1, alpha))};
  }
}

void TEffectUtils::ApplyShadow(engine::SceneObject* o, engine::UIMeshBuilder& builder, const engine::Color& color, float x,
                               float y) {
  if (!ActiveSelf(o)) return;
  PooledStream stream(builder);
  std::vector<UIVertex>& verts = stream.List();
  ApplyShadowZeroAlloc(verts, color, 0, static_cast<int>(verts.size()), x, y);
  stream.WriteBack();
}

void TEffectUtils::ApplyOutLine(engine::SceneObject* o, engine::UIMeshBuilder& builder, const engine::Color& color, float x,
                                float y) {
  if (!ActiveSelf(o)) return;
  struct Offset {
    float x, y;
  };
  const Offset passes[] = {{x, y}, {x, -y}, {-x, y}, {-x, -y}, {-x, 0}, {0, -y}, {x, 0}, {0, y}};
  const int passCount = CurrentDetailLevel() >= 2 ? 8 : 4;
  PooledStream stream(builder);
  std::vector<UIVertex>& verts = stream.List();
  const int n = static_cast<int>(verts.size());
  verts.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(passCount + 1));
  const engine::Color32 c = color;
  for (int pass = 0; pass < passCount; ++pass)
    ApplyShadowZeroAlloc(verts, c, pass * n, (pass + 1) * n, passes[pass].x, passes[pass].y);
  stream.WriteBack();
}

void TEffectUtils::ApplyGradientColor(engine::SceneObject* o, engine::UIMeshBuilder& builder, const engine::Color& color1,
                                      const engine::Color& color2) {
  if (!ActiveSelf(o)) return;
  PooledStream stream(builder);
  std::vector<UIVertex>& verts = stream.List();
  float minY = kStartMin;
  float maxY = kStartMax;
  for (const UIVertex& v : verts) {
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  const float height = maxY - minY;
  for (UIVertex& v : verts) {
    // Height 0 would divide 0 by 0: such a stream sits at the bottom and takes colour2.
    const float t = height > 0.0f ? (v.position.y - minY) / height : 0.0f;
    v.color = engine::Color::Lerp(color2, color1, t);
  }
  stream.WriteBack();
}

void TEffectUtils::AddFlipLR(engine::RectTransform* rect, engine::UIMeshBuilder& builder) {
  if (!rect || !ActiveSelf(rect->GetSceneObject())) return;
  FlipAlong(builder, rect->GetRect().width, rect->GetPivot().x, [](UIVertex& v) -> float& { return v.position.x; });
}

void TEffectUtils::AddFlipBT(engine::RectTransform* rect, engine::UIMeshBuilder& builder) {
  if (!rect || !ActiveSelf(rect->GetSceneObject())) return;
  FlipAlong(builder, rect->GetRect().height, rect->GetPivot().y, [](UIVertex& v) -> float& { return v.position.y; });
}

engine::Rect TEffectUtils::GetRect(const std::vector<UIVertex>& verts) {
  float minX = kStartMin, minY = kStartMin, maxX = kStartMax, maxY = kStartMax;
  for (const UIVertex& v : verts) {
    minX = std::min(minX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxX = std::max(maxX, v.position.x);
    maxY = std::max(maxY, v.position.y);
  }
  return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

void TEffectUtils::ApplyPicMask(engine::SceneObject* o, engine::UIMeshBuilder& builder) {
  if (!ActiveSelf(o)) return;
  PooledStream stream(builder);
  std::vector<UIVertex>& verts = stream.List();
  const engine::Rect bounds = GetRect(verts);
  for (UIVertex& v : verts) {
    v.color = engine::Color32{255, 255, 255, 255};
    v.normal = {(v.position.x - bounds.x) / bounds.width, (v.position.y - bounds.y) / bounds.height, 1.0f};
  }
  stream.WriteBack();
}

}  // namespace Vantor::View
