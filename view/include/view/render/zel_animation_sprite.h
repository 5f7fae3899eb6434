#pragma once
// ZelAnimationSprite: a Zel sprite that plays an animation of its atlas, picking one of up to eight
// direction blocks from its facing.
//
// `actions` is the action path, one segment per level of the atlas's animation tree. It is held by
// reference: figures given the same array see a segment written by one of them at their next refresh.
// A path the atlas does not hold keeps the animation played before (none: `animationStartIndex` and
// `_length` read -1 and nothing plays). A block of no frames never plays.
// Facing: direction = round-half-even((atan2(dir.y, dir.x) in degrees + degreeOffset) / 45) mod 8,
// unless `forceDirection` (0-7) is set.
// Thread: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "view/render/zel_sprite.h"

namespace Vantor::View {

class ZelAnimationSprite : public ZelSprite {
 public:
  using Actions = std::shared_ptr<std::vector<std::string>>;

  explicit ZelAnimationSprite(const engine::Color& color = engine::Color::white);

  void Refresh() override { _PlayRefresh(); }
  void RenderCameraChanged() override;
  // Advances by the frame's scaled time x fps and shows the frame.
  void OnUpdate() override;

  virtual bool GetIsLoop() const { return _isLoop; }
  virtual void SetIsLoop(bool value) { _isLoop = value; }
  virtual float GetFrame() const { return _frame; }
  virtual void SetFrame(float value) { _frame = value; }
  virtual int GetFps() const { return _fps; }
  virtual void SetFps(int value) { _fps = value; }
  virtual int GetLength() const { return _length; }
  virtual void SetLength(int value) { _length = value; }
  // Resolves `actions` in the atlas and starts playing; the frame counter is kept.
  virtual void _PlayRefresh();
  virtual void Stop() { isPlaying = false; }
  // A frame in [0, length], so that sprites started together run out of step.
  virtual void RandomFrame();
  // Seconds left: (length - frame) / fps.
  virtual float GetRestTime() const;
  virtual engine::Vector2 GetDir() const { return _dir; }
  // Ignored when closer than the vector equality to the stored facing.
  virtual void SetDir(const engine::Vector2& value);
  virtual engine::Vector3 GetDir3() const { return {_dir.x, 0.0f, _dir.y}; }
  virtual void SetDir3(const engine::Vector3& value) { SetDir({value.x, value.z}); }

  // Stores the array (shared, not copied) and refreshes.
  void Play(Actions path);
  void UpdateDir();

  int _length = -1;
  int _fps = 30;
  float _frame = 0.0f;
  bool _isLoop = false;
  bool isPlaying = false;
  int animationStartIndex = -1;
  int forceDirection = -1;
  engine::Vector2 _dir = engine::Vector2::zero;
  int direction = 0;
  std::shared_ptr<ZelAnimInfo> info;
  float degreeOffset = 0.0f;
  Actions actions;
};

// The direction (0-7) of a facing angle in degrees: [0, 360] in steps of 45, halves to even.
int ZelDirectionOfAngle(float degrees);

}  // namespace Vantor::View
