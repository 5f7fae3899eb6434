#pragma once
// MeshAnimation: plays the named clips of a 3D model through its legacy clip player (`anim`), with the
// sprite animation's small play interface. The base of the 3D hero role.
//
// Contract
// - Play(action): the player stops, the clip of that name becomes its default clip and plays from its
//   start; `cur` is that clip's state (none when the player has no such clip, so GetRestTime is 0).
// - isLoop: its setter sets the player's wrap mode (Loop when true, Once when false) before storing the
//   flag; with no player yet only the flag is stored (content may set the flag before the player).
// - Enabling the object again while playing replays the default clip from its start.
// - EndOneLoop: a pass that is not looping ends playing. Clip events name it (engine Animation calls
//   it through the registry), so it is registered as a method.
// - Awake gathers the instance materials of the active skinned mesh renderers below the object.
// - A missing player (`anim`) fails Play, Stop and the replay with a clear error (a hook runner logs it).
// - The per-frame hook is empty here, so this class has no Update; a subclass adds its own.
// Thread: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace Vantor::View {

class MeshAnimation : public engine::Component {
 public:
  engine::Ref<engine::Animation> anim;

  virtual bool GetIsLoop() const { return isLoop_; }
  virtual void SetIsLoop(bool loop);
  virtual float GetFrame() const { return frame_; }
  virtual void SetFrame(float frame) { frame_ = frame; }
  virtual int GetFps() const { return fps_; }
  virtual void SetFps(int fps) { fps_ = fps; }
  virtual int GetLength() const { return length_; }
  virtual void SetLength(int length) { length_ = length; }

  virtual void Play(const std::string& action);
  virtual void Stop();
  virtual void EndOneLoop();
  virtual float GetRestTime() const;
  virtual void RandomFrame() {}

  // The created hook, public so that scripts may call it as they do.
  void Awake() override;

  bool IsPlaying() const { return isPlaying; }
  const std::vector<engine::Ref<engine::Material>>& Materials() const { return mat; }
  const std::shared_ptr<engine::AnimationState>& Current() const { return cur; }

 protected:
  void OnEnable() final;

  bool isPlaying = false;
  std::vector<engine::Ref<engine::Material>> mat;
  std::shared_ptr<engine::AnimationState> cur;

 private:
  engine::Animation& Player() const;

  int length_ = 0;
  int fps_ = 30;
  float frame_ = 0.0f;
  bool isLoop_ = true;
};

}  // namespace Vantor::View
