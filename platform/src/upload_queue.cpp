/*
 * Sends HTTP uploads one after another. SendUpload hands a call to the persistent queue, Add
 * starts it if nothing is on its way, and Update polls the running transfer, starts the next one
 * and then reports the result.
 */
#include "upload_queue.h"

#include <chrono>
#include <utility>

#include "engine/core/persistent_service.h"

namespace Vantor::Platform::detail {

namespace {

bool Succeeded(const Loader::HttpOutcome& outcome) {
  // Both conditions count: the transfer completed and a real status came. As UploadCall turns
  // redirects off, a 302 ends here as a success.
  return outcome.end == Loader::HttpEnd::Completed && outcome.head.status > 0 && outcome.head.status < 400;
}

}  // namespace

Loader::HttpCall UploadCall(std::string method, std::string url) {
  Loader::HttpCall call;
  call.method = std::move(method);
  call.url = std::move(url);
  call.maxRedirects = 0;
  call.keepConnection = false;
  call.timeouts.connect = std::chrono::seconds(10);
  call.timeouts.total = std::chrono::seconds(30);
  return call;
}

void SendUpload(Loader::HttpCall call, UploadDone done) {
  // A deployment without that service (an empty host) posts nothing, and nothing waits for an answer.
  const std::size_t scheme = call.url.find("://");
  const std::size_t host = scheme == std::string::npos ? 0 : scheme + 3;
  if (host >= call.url.size() || call.url[host] == ':' || call.url[host] == '/') return;
  static engine::PersistentService<UploadQueue> queue("PlatformHttpSender");
  queue.Get()->Add(std::move(call), std::move(done));
}

void UploadQueue::Add(Loader::HttpCall call, UploadDone done) {
  waiting_.push_back({std::move(call), std::move(done)});
  if (!current_) StartNext();
}

void UploadQueue::StartNext() {
  if (waiting_.empty()) return;
  Upload next = std::move(waiting_.front());
  waiting_.pop_front();
  current_ = Loader::HttpCore::Start(std::move(next.call));
  currentDone_ = std::move(next.done);
}

void UploadQueue::Update() {
  // A loop, since the upload just started may already be done.
  while (current_ && current_->IsDone()) {
    const bool succeeded = Succeeded(current_->Outcome());
    // Taken out first, because StartNext overwrites currentDone_.
    UploadDone done = std::move(currentDone_);
    current_.reset();
    // The next goes before this completion runs: what the completion sends queues behind it.
    StartNext();
    if (done) done(succeeded);
  }
}

void UploadQueue::OnDestroy() {
  Loader::HttpCore::Cancel(current_);
  current_.reset();
  currentDone_ = nullptr;
  waiting_.clear();
}

}  // namespace Vantor::Platform::detail
