#pragma once
// MapEnvBuildRenderer: one flat decoration (a picture of an Atlas, static or animated) that draws
// nothing itself: while enabled it is a piece of its atlas's environment batch (_MEBManager), which
// merges every piece of the atlas into one mesh in world coordinates.
//
// - Enabling restarts the animation, takes the static picture's UVs (also kept in dftUv) and sets the
//   four corner colours to in_color; disabling leaves the batch.
// - Every frame: an animated piece shows frame round((time - startTime) * fps) (halves to even), modulo
//   the frame count, or stops at the end with playOnce; a piece whose transform changed takes the sort
//   key position.z - position.x and asks for a rebuild; a still-playing animation asks for one too.
//   A static piece that does not move costs only the change test.
// - Corners: bottom-left, bottom-right, top-left, top-right, in every four-entry array.
// Scripts assigning a four-entry array with fewer entries are refused; content with a null picture, a
// texture of zero size or a frame of zero width leaves the UVs (and corners) as they were.
// Thread: main thread only.

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/sprite.h"
#include "view/render/atlas.h"

namespace Vantor::View {

// Authoring data only: which scene kind a piece was made for.
enum class EnvType { BigWorld = 0, MainCity = 1 };

class MapEnvBuildRenderer : public engine::Component {
 public:
  using Quad2 = std::array<engine::Vector2, 4>;
  using Quad3 = std::array<engine::Vector3, 4>;

  std::string spriteName;
  engine::Ref<Atlas> atlas;
  engine::Ref<engine::Sprite> sprite;
  engine::Color in_color{85.0f / 255.0f, 85.0f / 255.0f, 85.0f / 255.0f, 1.0f};
  std::string animationPreName;
  std::vector<engine::Ref<engine::Sprite>> animationSprites;
  float fps = 30.0f;
  EnvType envType = EnvType::BigWorld;
  Quad2 dftUv{};
  Quad3 dftVerts{engine::Vector3(-0.5f, -0.5f, 0.0f), engine::Vector3(0.5f, -0.5f, 0.0f),
                 engine::Vector3(-0.5f, 0.5f, 0.0f), engine::Vector3(0.5f, 0.5f, 0.0f)};
  Quad3 vertices{};
  Quad2 uv{};
  std::array<engine::Color, 4> colors{};
  float sortZ = 0.0f;
  unsigned int fixRatioWidth = 0;
  bool playOnce = false;
  float startTime = 0.0f;
  bool isPlaying = true;

  void SetColor(const engine::Color& c);
  // World corners: the local-to-world matrix applied to dftVerts.
  void UpdateInfo();

  // The picture's texture coordinates; false (uv untouched) for a null picture or a texture of zero
  // size.
  static bool GetSpriteUV(const engine::Sprite* s, Quad2& uvs);
  // With fixRatioWidth > 0 also the corners that put the picture's pivot at the origin, frame width /
  // fixRatioWidth wide; 0 (or a frame of zero width) keeps the corners.
  static bool GetSpriteUV(const engine::Sprite* s, Quad2& uvs, Quad3& corners, unsigned int fixRatioWidth);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool HasFrames() const { return !animationSprites.empty(); }
  void StepAnimation();
};

}  // namespace Vantor::View
