#include "loader/loading_event_arg.h"

namespace Vantor::Loader {

LoadingEventArg::LoadingEventArg(std::int64_t bytesReceived, std::int64_t totalBytesToReceive,
                                 engine::Variant userState)
    : userState_(userState), target_(std::move(userState)), total_(totalBytesToReceive), current_(bytesReceived) {
  // A zero total would divide by zero; it reports 0 like an unknown one.
  if (totalBytesToReceive != -1 && totalBytesToReceive != 0) {
    progressPercentage_ = static_cast<int>(bytesReceived * 100 / totalBytesToReceive);
  }
}

}  // namespace Vantor::Loader
