#pragma once
// The platform's uploads (the pre-login statistics form posts and the partner's role-information PUT)
// on the loader's HTTP core. They go one at a time, in the order they were sent, so that the statistics
// server sees the reports in order; each completion runs on the main thread, from the per-frame check
// of the current World's queue (on the scene object "PlatformHttpSender", kept across scene loads).
// When that object goes (its World ends), the upload on its way is cancelled and the waiting ones are
// dropped: their completions never run.
//
// Thread: main thread only.

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "loader/http_core.h"

namespace Vantor::Platform::detail {

// succeeded: an answer came, with a status below 400.
using UploadDone = std::function<void(bool succeeded)>;

// A call as the platform sends it: redirects are not followed, 10 s to connect and 30 s in all, on a
// connection of its own.
Loader::HttpCall UploadCall(std::string method, std::string url);
// Queues call on the current World's queue. A URL with an empty host is dropped (done never runs).
void SendUpload(Loader::HttpCall call, UploadDone done);

class UploadQueue final : public engine::Component {
 public:
  const char* TypeName() const override { return "UploadQueue"; }
  void Add(Loader::HttpCall call, UploadDone done);

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  struct Upload {
    Loader::HttpCall call;
    UploadDone done;
  };
  void StartNext();

  std::deque<Upload> waiting_;
  std::shared_ptr<Loader::HttpTransfer> current_;
  UploadDone currentDone_;
};

}  // namespace Vantor::Platform::detail
