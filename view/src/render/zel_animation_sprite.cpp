// Frame animation and eight-way facing of Zel sprites (zel_animation_sprite.h).

#include "view/render/zel_animation_sprite.h"

#include <cmath>

#include "engine/core/type_builder.h"
#include "engine/math/random.h"
#include "exported_classes.h"
#include "view/render/zel_renderer.h"

namespace Vantor::View {

// Each direction covers 45 degrees centred on a multiple of 45. 350 / 45 is about 7.8, which
// rounds to 8 and wraps to 0; -90 first becomes 270 and gives 6.
int ZelDirectionOfAngle(float degrees) {
  while (degrees < 0.0f) degrees += 360.0f;
  while (degrees > 360.0f) degrees -= 360.0f;
  // nearbyint rounds halves to even in the default rounding mode: 22.5 gives 0, 112.5 gives 2.
  return static_cast<int>(std::nearbyint(degrees / 45.0f)) % 8;
}

ZelAnimationSprite::ZelAnimationSprite(const engine::Color& color) : ZelSprite(color) {}

// Only an animation with direction blocks can look different from another side, so others skip the
// lookup.
void ZelAnimationSprite::RenderCameraChanged() {
  if (info && info->isHaveDIr) UpdateDir();
}

// The frame counter is not reset, so the new animation carries on from the current frame; OnUpdate
// brings a counter past the new end back into range.
void ZelAnimationSprite::Play(Actions path) {
  actions = std::move(path);
  _PlayRefresh();
}

// Looks the path up again and takes over the block for the current direction. An unknown path
// keeps the animation already held; if there is none, start and length become -1 and OnUpdate
// stops on the non-positive length.
void ZelAnimationSprite::_PlayRefresh() {
  if (!atlas || !actions) return;
  if (auto found = atlas->GetAnimInfo(*actions)) {
    // The info object belongs to the atlas tree and is shared by the sprites that play it. SetDir
    // writes into it, so start and length are copied into this sprite straight afterwards.
    found->SetDir(direction);
    info = std::move(found);
  } else if (!info) {
    animationStartIndex = -1;
    _length = -1;
    return;
  }
  animationStartIndex = info->startIndex;
  _length = info->length;
  // A block of no frames has nothing to show (and nothing to wrap the counter by).
  isPlaying = _length > 0;
}

void ZelAnimationSprite::RandomFrame() { _frame = engine::Random::Default().Range(0.0f, static_cast<float>(_length)); }

// Seconds left in the current pass: with length 12, frame 3 and 10 fps it is 0.9.
float ZelAnimationSprite::GetRestTime() const {
  return (static_cast<float>(_length) - _frame) / static_cast<float>(_fps);
}

void ZelAnimationSprite::SetDir(const engine::Vector2& value) {
  // An unchanged direction returns early, which spares the path lookup when a figure sets the same
  // value again.
  if (value == _dir) return;
  _dir = value;
  UpdateDir();
}

// A forceDirection other than -1 wins and needs no renderer; otherwise the direction comes from
// the angle of _dir, and a sprite not yet added to a renderer stays as it is. Both ways end in a
// refresh, which also starts playback again if the block has frames.
void ZelAnimationSprite::UpdateDir() {
  if (forceDirection != -1) {
    direction = forceDirection;
  } else {
    if (!parentRenderer) return;
    // atan2 gives radians, turned into degrees here: _dir (0, 1) is 90 degrees, which with no
    // offset is direction 2.
    direction = ZelDirectionOfAngle(std::atan2(_dir.y, _dir.x) * 57.29578f + degreeOffset);
  }
  _PlayRefresh();
}

void ZelAnimationSprite::OnUpdate() {
  if (!isPlaying) return;
  // The length can be -1 after a failed lookup or be set by a script; stopping here keeps it out
  // of the remainder below.
  if (_length <= 0) {
    isPlaying = false;
    return;
  }
  _frame += static_cast<float>(DeltaTime()) * static_cast<float>(_fps);
  const float last = static_cast<float>(_length - 1);
  // A single pass ends on its last frame, which is still shown below: with length 8 it stops at 7.
  // A loop runs on to 8 before wrapping, so its last frame gets its full time, and 8.3 becomes
  // 0.3.
  if (_frame >= last && !_isLoop) {
    isPlaying = false;
    _frame = last;
  }
  // The remainder leaves a frame inside [0, length) as it is: only one outside it needs the division.
  if (_frame >= static_cast<float>(_length) || _frame < 0.0f) _frame = std::fmod(_frame, static_cast<float>(_length));
  // The fraction is dropped: start 40 and frame 2.7 show sprite 42.
  SetSpriteName(animationStartIndex + static_cast<int>(_frame));
}

void RegisterZelAnimationSprite() {
  engine::ClassBuilder<ZelAnimationSprite>("ZelAnimationSprite")
      .Base<ZelSprite>()
      .Constructor([](const engine::Color& c) { return std::make_shared<ZelAnimationSprite>(c); })
      .Method("Refresh", [](ZelAnimationSprite& s) { s.Refresh(); })
      .Method("Play", [](ZelAnimationSprite& s, const std::vector<std::string>& path) {
        s.Play(std::make_shared<std::vector<std::string>>(path));
      })
      .Method("Stop", [](ZelAnimationSprite& s) { s.Stop(); })
      .Method("RandomFrame", [](ZelAnimationSprite& s) { s.RandomFrame(); })
      .Method("OnUpdate", [](ZelAnimationSprite& s) { s.OnUpdate(); })
      .Method("GetRestTime", [](const ZelAnimationSprite& s) { return s.GetRestTime(); })
      .Method("RenderCameraChanged", [](ZelAnimationSprite& s) { s.RenderCameraChanged(); })
      .Field("forceDirection", &ZelAnimationSprite::forceDirection)
      .Field("degreeOffset", &ZelAnimationSprite::degreeOffset)
      // Scripts get a copy; a set array is shared by the C++ figures that hold it from then on.
      .Property("actions",
                [](const ZelAnimationSprite& s) { return s.actions ? *s.actions : std::vector<std::string>(); },
                [](ZelAnimationSprite& s, const std::vector<std::string>& path) {
                  // This only stores the path, which takes effect at the next refresh, such as a
                  // change of direction. Play stores it and refreshes at once.
                  s.actions = std::make_shared<std::vector<std::string>>(path);
                })
      .Property("isLoop", [](const ZelAnimationSprite& s) { return s.GetIsLoop(); },
                [](ZelAnimationSprite& s, bool v) { s.SetIsLoop(v); })
      .Property("frame", [](const ZelAnimationSprite& s) { return s.GetFrame(); },
                [](ZelAnimationSprite& s, float v) { s.SetFrame(v); })
      .Property("fps", [](const ZelAnimationSprite& s) { return s.GetFps(); },
                [](ZelAnimationSprite& s, int v) { s.SetFps(v); })
      .Property("length", [](const ZelAnimationSprite& s) { return s.GetLength(); },
                [](ZelAnimationSprite& s, int v) { s.SetLength(v); })
      .Property("dir", [](const ZelAnimationSprite& s) { return s.GetDir(); },
                [](ZelAnimationSprite& s, const engine::Vector2& v) { s.SetDir(v); })
      .Property("dir3", [](const ZelAnimationSprite& s) { return s.GetDir3(); },
                [](ZelAnimationSprite& s, const engine::Vector3& v) { s.SetDir3(v); });
}

}  // namespace Vantor::View
