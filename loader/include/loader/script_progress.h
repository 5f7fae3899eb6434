#pragma once
// Progress callbacks that scripts give the loader, the groups and the manifest manager. A script
// function receives the progress record as a shared handle that does not own it: the reporter keeps
// the record, and scripts read it inside the callback. Read back, such a callback gives the script
// function it was made from. Used by the loader's and the downloads' script exports.

#include <functional>
#include <memory>

#include "loader/loading_event_arg.h"

namespace Vantor::Loader {

using ScriptProgress = std::function<void(std::shared_ptr<LoadingEventArg>)>;

struct ScriptProgressCall {
  ScriptProgress fn;
  void operator()(LoadingEventArg& e) const { fn(std::shared_ptr<LoadingEventArg>(std::shared_ptr<void>(), &e)); }
};

inline std::function<void(LoadingEventArg&)> ProgressFromScript(ScriptProgress fn) {
  if (!fn) return nullptr;
  return ScriptProgressCall{std::move(fn)};
}

inline ScriptProgress ProgressToScript(const std::function<void(LoadingEventArg&)>& fn) {
  const auto* call = fn.target<ScriptProgressCall>();
  return call ? call->fn : ScriptProgress{};
}

}  // namespace Vantor::Loader
