#pragma once
// CurlHttpSender: an HttpSender on libcurl, sending one request at a time on its own worker thread.
// Completions wait in a locked queue until Poll() runs them on the main thread.
//
// Timeouts: 10 s to connect, 30 s in all. Destruction stops the worker (a transfer in progress is
// aborted) and drops every request and completion not yet run.
// Thread: Send, Poll and destruction on the main thread.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/http_sender.h"

namespace Vantor::Platform {

class CurlHttpSender final : public HttpSender {
 public:
  CurlHttpSender();
  ~CurlHttpSender() override;

  void Send(HttpSendRequest request, HttpSendDone done) override;
  std::size_t Poll() override;

 private:
  // The worker sees ids only: completions (which may hold main-thread objects) stay on the main thread.
  struct Job {
    std::uint64_t id = 0;
    HttpSendRequest request;
  };
  struct Finished {
    std::uint64_t id = 0;
    HttpSendResult result;
  };

  void Run();
  HttpSendResult Perform(const HttpSendRequest& request);

  std::map<std::uint64_t, HttpSendDone> pending_;  // main thread
  std::uint64_t nextId_ = 1;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::deque<Finished> finished_;
  std::atomic<bool> stopping_{false};  // also read by a transfer in progress, to abort it
  std::thread worker_;
};

}  // namespace Vantor::Platform
