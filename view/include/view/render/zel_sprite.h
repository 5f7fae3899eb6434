#pragma once
// ZelSprite: one flat quad of a Zel batch (zel_renderer.h), showing one frame of its atlas.
//
// A sprite is a shared system object, not a component: it lives in the child list of one renderer,
// which turns it to the camera, calls Update() once a frame and copies `vertices`, `uv` and `colors`
// into its mesh. `parentRenderer` is a weak handle (set when added, never cleared); a sprite whose
// renderer died places itself in renderer space as if the renderer sat at the origin.
//
// Frames are copied out of the atlas by value (four corners, four texture coordinates), so showing a
// frame allocates nothing and a sprite never points into an atlas it no longer shows. A frame index
// outside the atlas, or a frame without four corners, logs "<atlas name>:<index>" and keeps the frame
// shown before. Until its first frame a sprite is a degenerate quad at the renderer's origin.
// Thread: main thread only.

#include <array>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "view/render/zel_atlas.h"
#include "view/render/zel_renderer.h"

namespace Vantor::View {

class ZelShadowSprite;

class ZelSprite : public std::enable_shared_from_this<ZelSprite> {
 public:
  using Corners = std::array<engine::Vector3, 4>;
  using Uvs = std::array<engine::Vector2, 4>;
  using Colors = std::array<engine::Color, 4>;

  // The unit square in corner order (top-left, top-right, bottom-right, bottom-left), and four whites.
  static const Uvs NORMAL_UV;
  static const Colors NORMAL_COLOR;

  ZelSprite();
  explicit ZelSprite(const engine::Color& color);
  // A fixed quad of `size` centred on `anchor` (z = 0), with the given texture coordinates and colours.
  ZelSprite(const engine::Vector2& size, const engine::Vector2& anchor, const Uvs& uvs, const Colors& cornerColors);
  virtual ~ZelSprite() = default;

  // Position in the renderer's space. Set: an infinite component is logged (and stored), marks dirty.
  virtual engine::Vector3 GetLocalPosition() const { return _localPosition; }
  virtual void SetLocalPosition(const engine::Vector3& value);
  // World position through the renderer's transform; set does not mark dirty.
  virtual engine::Vector3 GetPosition() const;
  virtual void SetPosition(const engine::Vector3& value);
  virtual void Refresh() {}
  // matrix = TRS(position, cameraQuaternion, scale); vertices = matrix x frame corners (zero when disabled).
  virtual void UpdateMatrix();
  // OnUpdate, then UpdateMatrix: the renderer's per-frame call.
  virtual void Update();
  virtual void RenderCameraChanged() {}
  virtual void OnUpdate() {}
  // Runs a routine on the renderer component; without a live renderer it is refused (logged) and an
  // empty handle comes back.
  virtual engine::RoutineHandle StartCoroutine(engine::Routine routine);
  // An empty or finished handle is ignored.
  virtual void StopCoroutine(const engine::RoutineHandle& handle);

  // No check, marks dirty.
  void SetPosition(float x, float y, float z);
  void SetColor(const engine::Color& c);
  void SetColorBlue(float b);
  void SetColorGreen(float g);
  // This sprite, its shadow, that shadow's shadow...
  void SetAlpha(float alpha);
  // Shows frame `name` of `atlas`; a negative index is ignored.
  void SetSpriteName(int name);
  // True when `orgMeshVertices` and `uv` hold frame `spriteName` of `of`, as SetSpriteName(spriteName) on
  // `of` would give them (so a sprite of the same atlas may copy them rather than look the frame up).
  bool ShowsFrameOf(const std::shared_ptr<ZelAtlas>& of) const {
    return of && spriteName == frameIndex_ && !frameAtlas_.owner_before(of) && !of.owner_before(frameAtlas_);
  }
  // Corners or texture coordinates set by hand: they no longer come from an atlas frame.
  void ForgetFrameSource() { frameAtlas_.reset(); }

  // Seconds of scaled time in this frame (0 without a live renderer).
  double DeltaTime() const {
    const ZelRenderer* renderer = parentRenderer.Get();
    return renderer ? renderer->FrameDelta() : 0.0;
  }

  engine::Ref<engine::Transform> sortTransform;
  engine::Ref<ZelRenderer> parentRenderer;
  float sortZ = 0.0f;
  bool isPositionDirty = false;
  engine::Vector3 _localPosition = engine::Vector3::zero;
  engine::Quaternion cameraQuaternion = engine::Quaternion::identity;
  engine::Vector3 scale = engine::Vector3::one;
  engine::Matrix4x4 matrix = engine::Matrix4x4::identity;
  Corners orgMeshVertices{};
  bool hasFrameCorners = false;  // orgMeshVertices holds a frame's (or the fixed quad's) corners
  Corners vertices{};
  Uvs uv{};
  Colors colors{};
  std::shared_ptr<ZelAtlas> atlas;
  int spriteName = 0;
  std::shared_ptr<ZelShadowSprite> shadow;
  bool enable = true;

 protected:
  void StoreLocalPositionChecked(const engine::Vector3& value);
  // Takes the frame a sprite of the same atlas resolved (see ShowsFrameOf).
  void CopyFrameOf(const ZelSprite& other);

 private:
  // Where `orgMeshVertices` and `uv` came from: frame `frameIndex_` of `frameAtlas_` (weak, so that an
  // atlas freed and another made at its address is never taken for it); empty when set otherwise.
  std::weak_ptr<const ZelAtlas> frameAtlas_;
  int frameIndex_ = -1;
};

}  // namespace Vantor::View
