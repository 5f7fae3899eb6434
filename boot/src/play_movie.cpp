/*
 * Plays a full-screen movie, then hands over to LoadingFirst by showing the logo, disabling itself
 * and enabling that component.
 */
#include "boot/play_movie.h"

#include "boot/loading_first.h"
#include "engine/core/device_display.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

void PlayMovie::Start() {
  engine::Log::Info("ShowMovieStatus");
  // Stops an earlier run, so two routines cannot both reach LoadGame.
  StopRoutine(movie_);
  movie_ = StartRoutine(PlayAndLoad());
}

engine::Routine PlayMovie::PlayAndLoad() {
  GetSceneObject()->GetWorld().System<engine::DeviceDisplay>().PlayFullScreenMovie(
      movieName, engine::Color::black, engine::FullScreenMovieControlMode::Hidden);
  // LoadGame runs once this wait for the end of the frame is over; nothing here asks whether the
  // movie has finished.
  co_await engine::WaitForEndOfFrame{};
  LoadGame();
}

void PlayMovie::LoadGame() {
  engine::Log::Info("LoadGame");
  if (engine::SceneObject* logo = _logo.Get()) logo->SetActive(true);
  SetEnabled(false);
  if (LoadingFirst* begin = _begin.Get()) begin->SetEnabled(true);
}

namespace Vantor::Boot {

void RegisterPlayMovie() {
  engine::ClassBuilder<PlayMovie>("PlayMovie")
      .Base<engine::Component>()
      .Field("movieName", &PlayMovie::movieName)
      .Field("_logo", &PlayMovie::_logo)
      .Field("_begin", &PlayMovie::_begin);
}

}  // namespace Vantor::Boot
