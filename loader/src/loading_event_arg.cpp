/*
 * Builds the progress record that load callbacks receive and registers it for scripts. The
 * percentage is worked out in the constructor from the two byte counts.
 */
#include "loader/loading_event_arg.h"

#include <utility>

#include "engine/core/type_builder.h"
#include "exported_classes.h"

namespace Vantor::Loader {

// userState is copied into userState_ and then moved into target_, so userState_ has to be
// declared before target_ in the class: members are initialised in declaration order.
LoadingEventArg::LoadingEventArg(std::int64_t bytesReceived, std::int64_t totalBytesToReceive,
                                 engine::Variant userState)
    : userState_(userState), target_(std::move(userState)), total_(totalBytesToReceive), current_(bytesReceived) {
  // A zero total would divide by zero; it reports 0 like an unknown one.
  if (totalBytesToReceive != -1 && totalBytesToReceive != 0) {
    // Multiplying first keeps the integer division useful: 50 of 200 bytes gives 5000 / 200 = 25,
    // and 2 of 3 gives 66.
    progressPercentage_ = static_cast<int>(bytesReceived * 100 / totalBytesToReceive);
  }
}

void RegisterLoadingEventArg() {
  engine::ClassBuilder<LoadingEventArg>("Vantor.Loader.LoadingEventArg")
      .Constructor<>()
      .Constructor<std::int64_t, std::int64_t, engine::Variant>()
      .Property("ProgressPercentage", &LoadingEventArg::ProgressPercentage)
      .Property("UserState", [](const LoadingEventArg& e) { return e.UserState(); })
      .Property("target", [](const LoadingEventArg& e) { return e.target(); },
                [](LoadingEventArg& e, engine::Variant v) { e.SetTarget(std::move(v)); })
      .Property("total", &LoadingEventArg::total, &LoadingEventArg::SetTotal)
      .Property("current", &LoadingEventArg::current, &LoadingEventArg::SetCurrent)
      .Field("progress", &LoadingEventArg::progress);
}

}  // namespace Vantor::Loader
