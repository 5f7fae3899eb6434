#pragma once
// HttpSender: the door through which the platform glue sends its two uploads (the pre-login statistics
// form post and the partner's role-information PUT). It stands where the loader's HTTP operation will
// stand; the default is CurlHttpSender (curl_http_sender.h).
//
// Contract
// - Send() never blocks the caller. The completion runs later on the main thread, from the per-frame
//   Poll() of the sender (HttpSender::Current() has a component call it every frame); it runs once,
//   with ok = true for an answer with a status below 400, else ok = false with the status (0 when no
//   answer came) and an error text.
// - A sender destroyed with requests in flight drops them: their completions never run.
// - HttpSender::Current() is the sender of the current World, kept on the scene object
//   "PlatformHttpSender" (kept across scene loads) and made with a CurlHttpSender on first use;
//   Install() puts another in its place.
// Thread: main thread only (the implementation's own threads stay inside it).

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"

namespace Vantor::Platform {

struct HttpSendRequest {
  std::string method = "POST";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  // Not empty: sent as an application/x-www-form-urlencoded body, fields in this order (body unused).
  std::vector<std::pair<std::string, std::string>> form;
  std::string body;
};

struct HttpSendResult {
  bool ok = false;
  long status = 0;
  std::string body;
  std::string error;
};

using HttpSendDone = std::function<void(const HttpSendResult& result)>;

class HttpSender {
 public:
  virtual ~HttpSender() = default;
  virtual void Send(HttpSendRequest request, HttpSendDone done) = 0;
  // Main thread, once per frame: runs the completions that are ready. Returns how many ran.
  virtual std::size_t Poll() = 0;

  static HttpSender& Current();
  static void Install(std::shared_ptr<HttpSender> sender);
};

// Keeps the current World's sender and polls it each frame.
class HttpSenderHost final : public engine::Component {
 public:
  const char* TypeName() const override { return "HttpSenderHost"; }
  std::shared_ptr<HttpSender> sender;

 protected:
  void Update() override;
};

// "a=1&b=x+y": the form body, names and values escaped for application/x-www-form-urlencoded.
std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& form);

}  // namespace Vantor::Platform
