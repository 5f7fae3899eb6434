// One environment piece (map_env_build_renderer.h).

#include "view/render/map_env_build_renderer.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "exported_classes.h"
#include "render/script_arrays.h"
#include "view/render/meb_manager.h"

namespace Vantor::View {

// Writes the corners in the order bottom-left, bottom-right, top-left, top-right, as fractions of
// the texture. A 128 by 64 frame at (64, 32) in a 256 by 128 texture runs from (0.25, 0.25) to
// (0.75, 0.75). On failure uvs is left untouched.
bool MapEnvBuildRenderer::GetSpriteUV(const engine::Sprite* s, Quad2& uvs) {
  const engine::Texture2D* texture = s ? s->GetTexture() : nullptr;
  // Width and height are divisors below, so an empty texture is refused here.
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return false;
  const engine::Rect& r = s->GetRect();
  const float w = static_cast<float>(texture->Width());
  const float h = static_cast<float>(texture->Height());
  const engine::Vector2 origin(r.x / w, r.y / h);
  uvs[0] = origin;
  uvs[1] = origin + engine::Vector2(r.width / w, 0.0f);
  uvs[2] = origin + engine::Vector2(0.0f, r.height / h);
  uvs[3] = origin + engine::Vector2(r.width / w, r.height / h);
  return true;
}

// Also sizes the quad, with fixRatioWidth as the number of pixels per unit, and shifts it so that
// the pivot lies at the origin. A 100 by 50 frame with pivot (0.5, 0) and fixRatioWidth 100 spans
// x from -0.5 to 0.5 and y from 0 to 0.5.
bool MapEnvBuildRenderer::GetSpriteUV(const engine::Sprite* s, Quad2& uvs, Quad3& corners, unsigned int fixRatioWidth) {
  if (!GetSpriteUV(s, uvs)) return false;
  const engine::Rect& r = s->GetRect();
  // A frame of zero width has no aspect to keep; its corners stay as a fixRatioWidth of 0 leaves them.
  if (fixRatioWidth == 0 || r.width <= 0.0f) return true;
  const float ratio = static_cast<float>(fixRatioWidth);
  const engine::Vector2 pivot(s->Pivot().x * r.width, s->Pivot().y * r.height);  // pixels from bottom-left
  const engine::Vector3 offset((r.width / 2 - pivot.x) / ratio, (r.height / 2 - pivot.y) / ratio, 0.0f);
  const float halfX = r.width / ratio * 0.5f;
  // The width cancels out, leaving half the height in units. Dividing by it is why a zero width
  // has to return earlier.
  const float halfY = r.width / ratio * (r.height / r.width) * 0.5f;
  corners[0] = engine::Vector3(-halfX, -halfY, 0.0f) + offset;
  corners[1] = engine::Vector3(halfX, -halfY, 0.0f) + offset;
  corners[2] = engine::Vector3(-halfX, halfY, 0.0f) + offset;
  corners[3] = engine::Vector3(halfX, halfY, 0.0f) + offset;
  return true;
}

void MapEnvBuildRenderer::OnEnable() {
  // Restarting the clock makes the animation begin at its first frame on each enable, even after a
  // playOnce run has ended.
  startTime = static_cast<float>(GetSceneObject()->GetWorld().GetTime().Time());
  isPlaying = true;
  // The result is ignored on purpose of the flow: without a usable sprite, uv keeps the values it
  // already has.
  GetSpriteUV(sprite.Get(), uv);
  dftUv = uv;
  colors.fill(in_color);
  MEBManager::AddSprite(this);
}

void MapEnvBuildRenderer::OnDisable() { MEBManager::RemoveSprite(this); }

void MapEnvBuildRenderer::SetColor(const engine::Color& c) {
  // Stored as well as spread over the corners, because OnEnable refills colors from in_color.
  in_color = c;
  colors.fill(c);
  MEBManager::UpdateSprite(this);
}

// Turns the local corners in dftVerts into vertices through the transform. StepAnimation can
// change dftVerts, so this has to run after it for a new frame's size to show.
void MapEnvBuildRenderer::UpdateInfo() {
  const engine::Transform* t = GetTransform();
  for (std::size_t i = 0; i < vertices.size(); ++i) vertices[i] = t->TransformPoint(dftVerts[i]);
}

// Needs at least one frame, since fmod by a count of 0 gives no valid index; Update checks
// HasFrames() before calling.
void MapEnvBuildRenderer::StepAnimation() {
  const double elapsed = GetSceneObject()->GetWorld().GetTime().Time() - startTime;
  // Halves round to even (the default rounding mode); content can give any fps, so a frame number
  // that is not a finite non-negative value counts as frame 0.
  double n = std::nearbyint(elapsed * static_cast<double>(fps));
  if (!std::isfinite(n) || n < 0.0) n = 0.0;
  const double count = static_cast<double>(animationSprites.size());
  // Ends without touching uv, so the last frame drawn remains. With 4 sprites this happens once n
  // reaches 4.
  if (playOnce && n >= count) {
    isPlaying = false;
    return;
  }
  // The remainder is taken while still a double, which keeps the cast in range however long the
  // piece has played. At 10 fps with 4 sprites, 0.63 seconds gives n = 6 and frame 2.
  const auto frame = static_cast<std::size_t>(std::fmod(n, count));
  GetSpriteUV(animationSprites[frame].Get(), uv, dftVerts, fixRatioWidth);
}

void MapEnvBuildRenderer::Update() {
  // Runs before the updates below, so the manager is told after uv and dftVerts hold the new
  // frame. If it ends a playOnce run, isPlaying is false by the next test and a still piece sends
  // nothing.
  if (HasFrames() && isPlaying) StepAnimation();
  engine::Transform* t = GetTransform();
  if (t->HasChanged()) {
    // Left set, the flag would make a piece that moved once look moved on every later Update.
    t->SetHasChanged(false);
    const engine::Vector3 position = t->GetPosition();
    // Depends on x and z only: position (3, 0, 10) gives 7, and height has no effect on the order.
    sortZ = position.z - position.x;
    MEBManager::UpdateSprite(this);
  } else if (HasFrames() && isPlaying) {
    MEBManager::UpdateSprite(this);
  }
}

void RegisterEnvType() {
  engine::EnumBuilder<EnvType>("EnvType").Value("BigWorld", EnvType::BigWorld).Value("MainCity", EnvType::MainCity);
}

void RegisterMapEnvBuildRenderer() {
  using T = MapEnvBuildRenderer;
  using engine::Color;
  using engine::Vector2;
  using engine::Vector3;
  // Content fills the fields (four-entry arrays checked as they arrive).
  engine::ClassBuilder<T>("MapEnvBuildRenderer")
      .Base<engine::Component>()
      .ContentField("spriteName", &T::spriteName)
      .ContentField("atlas", &T::atlas)
      .ContentField("sprite", &T::sprite)
      .ContentField("in_color", &T::in_color)
      .ContentField("animationPreName", &T::animationPreName)
      .ContentField("animationSprites", &T::animationSprites)
      .ContentField("fps", &T::fps)
      .ContentField("envType", &T::envType)
      .ContentProperty("dftUv", [](const T& p) { return AsList(p.dftUv); },
                       [](T& p, const std::vector<Vector2>& v) { p.dftUv = FirstFour(v, "MapEnvBuildRenderer", "dftUv"); })
      .ContentProperty("dftVerts", [](const T& p) { return AsList(p.dftVerts); },
                       [](T& p, const std::vector<Vector3>& v) {
                         p.dftVerts = FirstFour(v, "MapEnvBuildRenderer", "dftVerts");
                       })
      .ContentProperty("vertices", [](const T& p) { return AsList(p.vertices); },
                       [](T& p, const std::vector<Vector3>& v) {
                         p.vertices = FirstFour(v, "MapEnvBuildRenderer", "vertices");
                       })
      .ContentProperty("uv", [](const T& p) { return AsList(p.uv); },
                       [](T& p, const std::vector<Vector2>& v) { p.uv = FirstFour(v, "MapEnvBuildRenderer", "uv"); })
      .ContentProperty("colors", [](const T& p) { return AsList(p.colors); },
                       [](T& p, const std::vector<Color>& v) { p.colors = FirstFour(v, "MapEnvBuildRenderer", "colors"); })
      .ContentField("sortZ", &T::sortZ)
      .ContentField("fixRatioWidth", &T::fixRatioWidth)
      .ContentField("playOnce", &T::playOnce)
      .ContentField("startTime", &T::startTime)
      .ContentField("isPlaying", &T::isPlaying);
}

}  // namespace Vantor::View
