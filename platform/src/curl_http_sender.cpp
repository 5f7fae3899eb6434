// libcurl on one worker thread. The worker takes jobs in order, performs each with an easy handle and
// queues the result; Poll() on the main thread matches results to the completions it kept by id.

#include "platform/curl_http_sender.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <utility>

#include "engine/core/log.h"

namespace Vantor::Platform {

namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

// Aborts a transfer once the sender is stopping.
int CheckStop(void* stopping, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(stopping)->load() ? 1 : 0;
}

}  // namespace

CurlHttpSender::CurlHttpSender() {
  InitCurlOnce();
  worker_ = std::thread([this] { Run(); });
}

CurlHttpSender::~CurlHttpSender() {
  {
    std::lock_guard lock(mutex_);
    stopping_.store(true);
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void CurlHttpSender::Send(HttpSendRequest request, HttpSendDone done) {
  const std::uint64_t id = nextId_++;
  pending_.emplace(id, std::move(done));
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({id, std::move(request)});
  }
  wake_.notify_one();
}

std::size_t CurlHttpSender::Poll() {
  std::deque<Finished> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(finished_);
  }
  for (Finished& f : batch) {
    auto it = pending_.find(f.id);
    if (it == pending_.end()) continue;
    HttpSendDone done = std::move(it->second);
    pending_.erase(it);
    if (done) done(f.result);
  }
  return batch.size();
}

void CurlHttpSender::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    HttpSendResult result = Perform(job.request);
    lock.lock();
    finished_.push_back({job.id, std::move(result)});
  }
}

HttpSendResult CurlHttpSender::Perform(const HttpSendRequest& request) {
  HttpSendResult result;
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = "curl_easy_init failed";
    return result;
  }
  const std::string body = request.form.empty() ? request.body : EncodeForm(request.form);
  curl_slist* headers = nullptr;
  if (!request.form.empty()) headers = curl_slist_append(headers, "Content-Type: application/x-www-form-urlencoded");
  for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  // curl adds "Expect: 100-continue" to larger bodies; the peers answer at once.
  headers = curl_slist_append(headers, "Expect:");

  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  if (request.method != "GET" && request.method != "HEAD") {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
  }
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckStop);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &stopping_);

  const CURLcode code = curl_easy_perform(curl);
  if (code == CURLE_OK) {
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    result.ok = result.status > 0 && result.status < 400;
    if (!result.ok) result.error = "HTTP " + std::to_string(result.status);
  } else {
    result.error = error[0] ? error : curl_easy_strerror(code);
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return result;
}

}  // namespace Vantor::Platform
