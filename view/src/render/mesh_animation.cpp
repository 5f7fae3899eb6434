/*
 * Plays one named clip at a time on an engine::Animation and keeps the playing state that scripts
 * read. Play selects and rewinds a state, Stop and EndOneLoop lower isPlaying, and OnEnable starts
 * the clip again if that flag is still up. Play, Stop and such a restart go through Player(),
 * which throws when no player is assigned.
 */
#include "view/render/mesh_animation.h"

#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "exported_classes.h"

namespace Vantor::View {

engine::Animation& MeshAnimation::Player() const {
  engine::Animation* player = anim.Get();
  if (!player) throw std::runtime_error("MeshAnimation on '" + GetSceneObject()->GetName() + "' has no clip player (anim)");
  return *player;
}

// Works without a player: the flag is stored either way, and EndOneLoop relies on it.
void MeshAnimation::SetIsLoop(bool loop) {
  if (engine::Animation* player = anim.Get()) player->SetWrapMode(loop ? engine::WrapMode::Loop : engine::WrapMode::Once);
  isLoop_ = loop;
}

void MeshAnimation::Awake() {
  // Cleared first so that a repeated Awake does not list the materials twice.
  mat.clear();
  for (engine::SkinnedMeshRenderer* renderer : GetSceneObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>())
    mat.emplace_back(renderer->GetMaterial());
}

void MeshAnimation::Play(const std::string& action) {
  engine::Animation& player = Player();
  player.Stop();
  isPlaying = true;
  // An unknown action gives a null state. The old clip is then stopped and nothing new starts, yet
  // isPlaying stays true and GetRestTime returns 0.
  cur = player.GetState(action);
  player.SetClip(cur ? cur->Clip() : nullptr);
  if (cur) {
    cur->SetTime(0.0f);
    player.Play(action);
  }
  frame_ = 0.0f;
}

void MeshAnimation::OnEnable() {
  if (!isPlaying) return;
  engine::Animation& player = Player();
  // Re-enabling starts the clip from its beginning, not from where it was when disabled.
  if (cur) cur->SetTime(0.0f);
  player.Play();
}

void MeshAnimation::Stop() {
  // Lowered before the player is touched, so the flag is down even if Player() throws.
  isPlaying = false;
  Player().Stop();
}

void MeshAnimation::EndOneLoop() {
  // A looping clip goes on after each pass, so only a one-shot counts as finished.
  if (!isLoop_) isPlaying = false;
}

// A clip 2.0 s long standing at 0.5 s has 1.5 s left; with no state selected the answer is 0.
float MeshAnimation::GetRestTime() const { return cur ? cur->GetLength() - cur->GetTime() : 0.0f; }

void RegisterMeshAnimation() {
  using M = MeshAnimation;
  engine::ClassBuilder<M>("MeshAnimation")
      .Base<engine::Component>()
      .Field("anim", &M::anim)
      .Property("isLoop", [](const M& m) { return m.GetIsLoop(); }, [](M& m, bool v) { m.SetIsLoop(v); })
      .Property("frame", [](const M& m) { return m.GetFrame(); }, [](M& m, float v) { m.SetFrame(v); })
      .Property("fps", [](const M& m) { return m.GetFps(); }, [](M& m, int v) { m.SetFps(v); })
      .Property("length", [](const M& m) { return m.GetLength(); }, [](M& m, int v) { m.SetLength(v); })
      .Method("Awake", [](M& m) { m.Awake(); })
      .Method("Play", [](M& m, const std::string& action) { m.Play(action); })
      .Method("Stop", [](M& m) { m.Stop(); })
      .Method("GetRestTime", [](const M& m) { return m.GetRestTime(); })
      .Method("RandomFrame", [](M& m) { m.RandomFrame(); })
      .Method("EndOneLoop", [](M& m) { m.EndOneLoop(); });
}

}  // namespace Vantor::View
