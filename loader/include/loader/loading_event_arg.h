#pragma once
// LoadingEventArg: the progress record of the loader, its groups and the downloads. It carries the
// platform's progress-changed pair (a whole percentage and a user state) plus the target, totals and a
// float progress that only the reporter sets.
//
// Thread: a plain value; whoever reports owns it (groups and the loader: main thread).

#include <cstdint>

#include "engine/core/type_variant.h"

namespace Vantor::Loader {

class LoadingEventArg {
 public:
  LoadingEventArg() = default;
  // percentage = bytesReceived * 100 / totalBytesToReceive (64-bit integer division), 0 when the
  // total is -1 (unknown) or 0.
  LoadingEventArg(std::int64_t bytesReceived, std::int64_t totalBytesToReceive, engine::Variant userState);

  int ProgressPercentage() const { return progressPercentage_; }
  const engine::Variant& UserState() const { return userState_; }

  const engine::Variant& target() const { return target_; }
  void SetTarget(engine::Variant target) { target_ = std::move(target); }
  std::int64_t total() const { return total_; }
  void SetTotal(std::int64_t total) { total_ = total; }
  std::int64_t current() const { return current_; }
  void SetCurrent(std::int64_t current) { current_ = current; }

  float progress = 0.0f;

 private:
  int progressPercentage_ = 0;
  engine::Variant userState_;
  engine::Variant target_;
  std::int64_t total_ = 0;
  std::int64_t current_ = 0;
};

}  // namespace Vantor::Loader
