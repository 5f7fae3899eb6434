// Zel sprites: frames, placement and routines on the renderer (zel_sprite.h).

#include "view/render/zel_sprite.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/math/format.h"
#include "exported_classes.h"
#include "render/script_arrays.h"
#include "script/lua_coroutine.h"
#include "view/render/zel_renderer.h"
#include "view/render/zel_shadow_sprite.h"

namespace Vantor::View {

// Corners run left-top, right-top, right-bottom, left-bottom, the order in which the sized
// constructor fills orgMeshVertices. UVs, colours and vertices are matched by index, so all of
// them have to keep this order.
const ZelSprite::Uvs ZelSprite::NORMAL_UV = {engine::Vector2{0, 1}, engine::Vector2{1, 1}, engine::Vector2{1, 0},
                                             engine::Vector2{0, 0}};
const ZelSprite::Colors ZelSprite::NORMAL_COLOR = {engine::Color::white, engine::Color::white, engine::Color::white,
                                                   engine::Color::white};

ZelSprite::ZelSprite() : ZelSprite(engine::Color::white) {}

ZelSprite::ZelSprite(const engine::Color& color) { colors.fill(color); }

// Builds a quad without an atlas. The anchor is the centre of the quad, not a corner: size (2, 4)
// with anchor (1, 0) gives left 0, right 2, bottom -2 and top 2.
ZelSprite::ZelSprite(const engine::Vector2& size, const engine::Vector2& anchor, const Uvs& uvs, const Colors& cornerColors)
    : uv(uvs), colors(cornerColors) {
  const float left = anchor.x - size.x / 2;
  const float bottom = anchor.y - size.y / 2;
  const float right = left + size.x;
  const float top = bottom + size.y;
  orgMeshVertices = {engine::Vector3{left, top, 0}, engine::Vector3{right, top, 0}, engine::Vector3{right, bottom, 0},
                     engine::Vector3{left, bottom, 0}};
  // Until the first UpdateMatrix the placed corners equal the unplaced ones.
  vertices = orgMeshVertices;
  // Without this UpdateMatrix would collapse the quad to zero, as it does for a sprite that has no
  // frame yet.
  hasFrameCorners = true;
}

// An infinite coordinate is logged together with the whole vector and then stored all the same, so
// the log is the only sign of it. Marking the position dirty is left to the caller.
void ZelSprite::StoreLocalPositionChecked(const engine::Vector3& value) {
  if (std::isinf(value.x) || std::isinf(value.y) || std::isinf(value.z)) {
    engine::Log::Error("ZelSprite position is infinite: please report this to the developers at once");
    engine::Log::Error(engine::ToString(value));
  }
  _localPosition = value;
}

void ZelSprite::SetLocalPosition(const engine::Vector3& value) {
  StoreLocalPositionChecked(value);
  isPositionDirty = true;
}

// With no live renderer there is no transform to apply, so the local position doubles as the world
// one.
engine::Vector3 ZelSprite::GetPosition() const {
  const ZelRenderer* renderer = parentRenderer.Get();
  return renderer ? renderer->GetTransform()->TransformPoint(_localPosition) : _localPosition;
}

// Takes a world position and stores it in the renderer's local space, the inverse of GetPosition.
// Without a live renderer the value is stored unchanged.
void ZelSprite::SetPosition(const engine::Vector3& value) {
  const ZelRenderer* renderer = parentRenderer.Get();
  StoreLocalPositionChecked(renderer ? renderer->GetTransform()->InverseTransformPoint(value) : value);
}

// Takes local coordinates, unlike the Vector3 overload, which takes world ones. It writes the
// field directly, so the infinity check and its log are bypassed.
void ZelSprite::SetPosition(float x, float y, float z) {
  _localPosition = {x, y, z};
  isPositionDirty = true;
}

void ZelSprite::SetColor(const engine::Color& c) { colors.fill(c); }

void ZelSprite::SetColorBlue(float b) {
  for (auto& c : colors) c.b = b;
}

void ZelSprite::SetColorGreen(float g) {
  for (auto& c : colors) c.g = g;
}

// Walks the shadow chain so that a shadow fades together with its sprite. The other colour setters
// change this sprite alone.
void ZelSprite::SetAlpha(float alpha) {
  for (ZelSprite* s = this; s; s = s->shadow.get()) {
    for (auto& c : s->colors) c.a = alpha;
    if (s->shadow.get() == this) break;  // a sprite made its own shadow's shadow: stop the loop
  }
}

// A negative name means no change and is ignored silently. A missing atlas, an unknown frame or a
// frame without a quad is logged, and the sprite keeps showing its previous frame.
void ZelSprite::SetSpriteName(int name) {
  if (name < 0) return;
  if (!atlas) {
    const ZelRenderer* renderer = parentRenderer.Get();
    engine::Log::Error("ZelSprite atlas is null,  zelrenderer=" +
                       (renderer ? renderer->GetSceneObject()->GetName() : std::string("null")));
    return;
  }
  const ZelAtlasSpriteData* frame = atlas->GetData(name);
  if (!frame || !frame->HasQuad()) {
    engine::Log::Error(atlas->name + ":" + std::to_string(name));
    return;
  }
  // Nothing is written before all checks have passed, so name, UVs and corners always change
  // together. The placed vertices follow at the next UpdateMatrix.
  spriteName = name;
  for (std::size_t i = 0; i < 4; ++i) {
    uv[i] = frame->uvs[i];
    orgMeshVertices[i] = frame->vertices[i];
  }
  hasFrameCorners = true;
  // Scripts can write spriteName without loading a frame, so the frame that the corners really
  // came from is recorded separately.
  frameIndex_ = name;
  // Assigned only on a change of atlas: a weak handle's copy costs two atomic counts, every frame.
  if (frameAtlas_.owner_before(atlas) || atlas.owner_before(frameAtlas_)) frameAtlas_ = atlas;
}

// Gives the result of SetSpriteName without the atlas lookup, for a shadow whose parent has
// already resolved the frame. The placed vertices are not copied, because the shadow has its own
// scale and computes them in its own UpdateMatrix.
void ZelSprite::CopyFrameOf(const ZelSprite& other) {
  spriteName = other.spriteName;
  uv = other.uv;
  orgMeshVertices = other.orgMeshVertices;
  hasFrameCorners = true;
  frameIndex_ = other.frameIndex_;
  // Two handles share an owner when neither orders before the other. This compares them without
  // locking and skips the counted copy when nothing changed.
  if (frameAtlas_.owner_before(other.frameAtlas_) || other.frameAtlas_.owner_before(frameAtlas_)) {
    frameAtlas_ = other.frameAtlas_;
  }
}

// Turns the unplaced corners into the placed ones. Position, rotation and scale have to be set
// before this call to show in the same frame; a sprite without a live renderer is placed by a
// plain TRS matrix.
void ZelSprite::UpdateMatrix() {
  ZelRenderer* renderer = parentRenderer.Get();
  const engine::Matrix4x4 m = renderer ? renderer->SpriteTRS(_localPosition, cameraQuaternion, scale)
                                       : engine::Matrix4x4::TRS(_localPosition, cameraQuaternion, scale);
  matrix = m;
  if (enable && hasFrameCorners) {
    for (std::size_t i = 0; i < 4; ++i) vertices[i] = m.MultiplyPoint3x4(orgMeshVertices[i]);
  } else {
    vertices.fill(engine::Vector3::zero);  // a degenerate quad: the mesh layout stays
  }
  isPositionDirty = false;
}

// The hook runs first, so whatever it moves, scales or disables already counts in the vertices
// computed right after it.
void ZelSprite::Update() {
  OnUpdate();
  UpdateMatrix();
}

// The routine runs on the renderer, not on the sprite. Without a live renderer it is dropped
// unstarted and the caller gets an empty handle.
engine::RoutineHandle ZelSprite::StartCoroutine(engine::Routine routine) {
  ZelRenderer* renderer = parentRenderer.Get();
  if (!renderer) {
    engine::Log::Error("ZelSprite.StartCoroutine: the sprite has no live renderer to run the routine on");
    return {};
  }
  return renderer->StartRoutine(std::move(routine));
}

// Does nothing when the renderer is gone or the routine has already ended, so a late or repeated
// stop is harmless.
void ZelSprite::StopCoroutine(const engine::RoutineHandle& handle) {
  if (ZelRenderer* renderer = parentRenderer.Get(); renderer && handle.IsRunning()) renderer->StopRoutine(handle);
}

// Exposes the sprite to scripts. The fixed four-corner arrays go out as lists through AsList and
// come back through FirstFour, which is given the class and member name along with the list.
void RegisterZelSprite() {
  using engine::Color;
  using engine::Vector2;
  using engine::Vector3;
  engine::ClassBuilder<ZelSprite>("ZelSprite")
      .Constructor([] { return std::make_shared<ZelSprite>(); })
      .Constructor([](const Color& c) { return std::make_shared<ZelSprite>(c); })
      .Constructor([](const Vector2& size, const Vector2& anchor, const std::vector<Vector2>& uvs, const std::vector<Color>& cs) {
        return std::make_shared<ZelSprite>(size, anchor, FirstFour(uvs, "ZelSprite", "uv"), FirstFour(cs, "ZelSprite", "colors"));
      })
      .StaticProperty("NORMAL_UV", [] { return AsList(ZelSprite::NORMAL_UV); })
      .StaticProperty("NORMAL_COLOR", [] { return AsList(ZelSprite::NORMAL_COLOR); })
      .Method("SetPosition", [](ZelSprite& s, float x, float y, float z) { s.SetPosition(x, y, z); })
      .Method("SetAlpha", &ZelSprite::SetAlpha)
      .Method("SetColorBlue", &ZelSprite::SetColorBlue)
      .Method("SetColorGreen", &ZelSprite::SetColorGreen)
      .Method("Refresh", [](ZelSprite& s) { s.Refresh(); })
      .Method("SetSpriteName", &ZelSprite::SetSpriteName)
      .Method("SetColor", &ZelSprite::SetColor)
      .Method("UpdateMatrix", [](ZelSprite& s) { s.UpdateMatrix(); })
      .Method("Update", [](ZelSprite& s) { s.Update(); })
      .Method("RenderCameraChanged", [](ZelSprite& s) { s.RenderCameraChanged(); })
      .Method("OnUpdate", [](ZelSprite& s) { s.OnUpdate(); })
      .Method("StartCoroutine", [](ZelSprite& s, const script::LuaRef& routine) {
        return s.StartCoroutine(script::RunLuaCoroutine(routine));
      })
      .Method("StopCoroutine", [](ZelSprite& s, const std::optional<engine::RoutineHandle>& h) {
        // A script may pass no handle at all; that call is ignored.
        if (h) s.StopCoroutine(*h);
      })
      .Field("sortTransform", &ZelSprite::sortTransform)
      .Property("parentRenderer", [](const ZelSprite& s) { return s.parentRenderer; })
      .Field("sortZ", &ZelSprite::sortZ)
      .Field("isPositionDirty", &ZelSprite::isPositionDirty)
      .Field("cameraQuaternion", &ZelSprite::cameraQuaternion)
      .Field("scale", &ZelSprite::scale)
      .Field("matrix", &ZelSprite::matrix)
      .Property("orgMeshVertices", [](const ZelSprite& s) { return AsList(s.orgMeshVertices); },
                [](ZelSprite& s, const std::vector<Vector3>& v) {
                  s.orgMeshVertices = FirstFour(v, "ZelSprite", "orgMeshVertices");
                  // Lets a sprite that never loaded a frame be drawn from corners supplied by a
                  // script.
                  s.hasFrameCorners = true;
                  // Corners written by hand are no longer those of an atlas frame, so the record
                  // of their source is dropped and a shadow does not take them for a looked-up
                  // frame.
                  s.ForgetFrameSource();
                })
      .Property("vertices", [](const ZelSprite& s) { return AsList(s.vertices); },
                [](ZelSprite& s, const std::vector<Vector3>& v) { s.vertices = FirstFour(v, "ZelSprite", "vertices"); })
      .Property("uv", [](const ZelSprite& s) { return AsList(s.uv); },
                [](ZelSprite& s, const std::vector<Vector2>& v) {
                  s.uv = FirstFour(v, "ZelSprite", "uv");
                  // Same reason as for the corners. hasFrameCorners stays as it is, since UVs
                  // alone give nothing to place.
                  s.ForgetFrameSource();
                })
      .Property("colors", [](const ZelSprite& s) { return AsList(s.colors); },
                [](ZelSprite& s, const std::vector<Color>& v) { s.colors = FirstFour(v, "ZelSprite", "colors"); })
      .Field("atlas", &ZelSprite::atlas)
      .Field("spriteName", &ZelSprite::spriteName)
      .Property("shadow", [](const ZelSprite& s) { return std::static_pointer_cast<ZelSprite>(s.shadow); })
      .Field("enable", &ZelSprite::enable)
      .Property("localPosition", [](const ZelSprite& s) { return s.GetLocalPosition(); },
                [](ZelSprite& s, const Vector3& v) { s.SetLocalPosition(v); })
      .Property("position", [](const ZelSprite& s) { return s.GetPosition(); },
                [](ZelSprite& s, const Vector3& v) { s.SetPosition(v); });
}

}  // namespace Vantor::View
