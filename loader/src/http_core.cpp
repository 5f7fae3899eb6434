// The worker owns the multi handle and every easy handle. Calls, cancels and resumes reach it through
// locked lists and a curl_multi_wakeup; a finished transfer is published with a release store of its
// done flag (which Start's owners poll and Wait blocks on) after its stream, if any, has ended.

#include <curl/curl.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>

#include "http_exchange.h"
#include "http_stream.h"
#include "loader/http_core.h"

namespace Vantor::Loader::detail {

namespace {

constexpr std::chrono::milliseconds kIdlePoll{1000};

}  // namespace

struct HttpWorker {
  using Clock = HttpExchange::Clock;
  using Running = std::vector<std::unique_ptr<HttpExchange>>;

  std::mutex mutex;
  std::deque<std::unique_ptr<HttpExchange>> pending;
  std::vector<std::shared_ptr<HttpTransfer>> cancels;
  std::vector<std::shared_ptr<HttpTransfer>> resumes;
  bool stopping = false;
  CURLM* multi = nullptr;
  std::thread thread;

  HttpWorker() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi = curl_multi_init();
    thread = std::thread([this] { Run(); });
  }

  // Ends the thread; what still runs or waits ends as failed, and later calls fail at once.
  void Stop() {
    {
      std::lock_guard lock(mutex);
      if (stopping) return;
      stopping = true;
    }
    curl_multi_wakeup(multi);
    if (thread.joinable()) thread.join();
    std::deque<std::unique_ptr<HttpExchange>> left;
    {
      std::lock_guard lock(mutex);
      left.swap(pending);
    }
    for (auto& x : left) Stopped(*x);
  }

  // Queues a new exchange; false once the worker has stopped.
  bool Add(std::unique_ptr<HttpExchange>& exchange) {
    {
      std::lock_guard lock(mutex);
      if (stopping) return false;
      pending.push_back(std::move(exchange));
    }
    curl_multi_wakeup(multi);
    return true;
  }

  void Request(std::vector<std::shared_ptr<HttpTransfer>>& list, const std::shared_ptr<HttpTransfer>& transfer) {
    {
      std::lock_guard lock(mutex);
      if (stopping) return;
      list.push_back(transfer);
    }
    curl_multi_wakeup(multi);
  }

  static void Publish(HttpExchange& x) {
    HttpTransfer& t = *x.transfer;
    if (t.stream_) t.stream_->End();
    t.done_.store(true, std::memory_order_release);
    t.done_.notify_all();
  }

  static void Stopped(HttpExchange& x) {
    x.End(HttpEnd::Failed, "the HTTP client has stopped");
    Publish(x);
  }

  void Run() {
    Running running;
    while (true) {
      std::deque<std::unique_ptr<HttpExchange>> adds;
      std::vector<std::shared_ptr<HttpTransfer>> drops;
      std::vector<std::shared_ptr<HttpTransfer>> goes;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        adds.swap(pending);
        drops.swap(cancels);
        goes.swap(resumes);
      }
      for (auto& x : adds) {
        if (!x->Setup()) {
          Publish(*x);
          continue;
        }
        curl_multi_add_handle(multi, x->easy);
        running.push_back(std::move(x));
      }
      for (const auto& t : drops) {
        if (auto it = Position(running, t); it != running.end()) EndEarly(running, it, HttpEnd::Cancelled, "cancelled");
      }
      for (const auto& t : goes) {
        if (auto it = Position(running, t); it != running.end()) (*it)->Resume();
      }

      int stillRunning = 0;
      curl_multi_perform(multi, &stillRunning);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* self = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &self);
        auto it = std::find_if(running.begin(), running.end(), [&](const auto& x) { return x.get() == self; });
        if (it == running.end()) continue;
        (*it)->Finish(msg->data.result);
        Retire(running, it);
      }
      curl_multi_poll(multi, nullptr, 0, static_cast<int>(EndOverdue(running).count()), nullptr);
    }
    for (auto& x : running) {
      curl_multi_remove_handle(multi, x->easy);
      Stopped(*x);
    }
  }

  static Running::iterator Position(Running& running, const std::shared_ptr<HttpTransfer>& t) {
    return std::find_if(running.begin(), running.end(), [&](const auto& x) { return x->transfer == t; });
  }

  // Takes an exchange whose outcome is final off the multi handle and publishes it.
  void Retire(Running& running, Running::iterator it) {
    curl_multi_remove_handle(multi, (*it)->easy);
    Publish(**it);
    running.erase(it);
  }

  void EndEarly(Running& running, Running::iterator it, HttpEnd end, const char* why) {
    (*it)->End(end, why);
    Retire(running, it);
  }

  // Ends the exchanges whose own time-out ran out; how long the worker may sleep until the next one.
  std::chrono::milliseconds EndOverdue(Running& running) {
    const Clock::time_point now = Clock::now();
    Clock::time_point wake = now + kIdlePoll;
    for (std::size_t i = 0; i < running.size();) {
      const std::optional<Clock::time_point> deadline = running[i]->Deadline();
      if (deadline && *deadline <= now) {
        EndEarly(running, running.begin() + static_cast<std::ptrdiff_t>(i), HttpEnd::TimedOut, "the request timed out");
        continue;
      }
      if (deadline) wake = std::min(wake, *deadline);
      ++i;
    }
    // Rounded up, so the worker does not wake just before a deadline and sleep again at once.
    return std::chrono::ceil<std::chrono::milliseconds>(wake - now);
  }
};

namespace {

// The worker is never destroyed: download threads may still call in while the process exits. Its
// thread is stopped at exit, before libcurl's own libraries are torn down.
struct WorkerStopper {
  HttpWorker& worker;
  ~WorkerStopper() { worker.Stop(); }
};

HttpWorker& Worker() {
  static HttpWorker* worker = new HttpWorker();
  static WorkerStopper stopper{*worker};
  return *worker;
}

}  // namespace

}  // namespace Vantor::Loader::detail

namespace Vantor::Loader {

HttpTransfer::HttpTransfer() = default;
HttpTransfer::~HttpTransfer() = default;

std::shared_ptr<HttpTransfer> HttpCore::Launch(std::shared_ptr<HttpTransfer> transfer, HttpCall call) {
  auto exchange = std::make_unique<detail::HttpExchange>(transfer, std::move(call));
  if (!detail::Worker().Add(exchange)) detail::HttpWorker::Stopped(*exchange);
  return transfer;
}

std::shared_ptr<HttpTransfer> HttpCore::Start(HttpCall call) {
  return Launch(std::make_shared<HttpTransfer>(), std::move(call));
}

void HttpCore::Cancel(const std::shared_ptr<HttpTransfer>& transfer) {
  if (!transfer || transfer->IsDone()) return;
  transfer->cancelled_.store(true, std::memory_order_relaxed);
  detail::HttpWorker& worker = detail::Worker();
  worker.Request(worker.cancels, transfer);
}

void HttpCore::Resume(const std::shared_ptr<HttpTransfer>& transfer) {
  detail::HttpWorker& worker = detail::Worker();
  worker.Request(worker.resumes, transfer);
}

std::string HttpErrorText(const HttpOutcome& outcome) {
  if (!outcome.transportError.empty()) return outcome.transportError;
  if (outcome.head.status >= 400) {
    return outcome.head.statusText.empty() ? std::to_string(outcome.head.status) : outcome.head.statusText;
  }
  return {};
}

}  // namespace Vantor::Loader
