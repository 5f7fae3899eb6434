#pragma once
// The engine log's lines go nowhere in a fuzz target: hostile inputs make every reader log, and the
// writing would dominate each run. Call at the top of each input; only the first call sets the sink.

#include <string_view>

#include "engine/core/log.h"

namespace vantor_fuzz {

inline void QuietLog() {
  static const bool quiet = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  static_cast<void>(quiet);
}

}  // namespace vantor_fuzz
