/*
 * Returns shared engine state to a known start: stored assets destroyed, audio unpaused, the log's
 * pending limit at its default.
 */
#include "engine/core/reset_for_tests.h"

#include "engine/audio/audio_source.h"
#include "engine/content/asset_store.h"
#include "engine/core/log.h"

namespace engine {

void ResetForTests() {
  AssetStore::Instance().DestroyAll();
  AudioListener::SetPause(false);
  Log::SetPendingLimit(Log::kDefaultPendingLimit);
}

}  // namespace engine
