#pragma once
// WebDownload: the pooled download client of the background downloader and the expansion-file
// screen: a BreakpointWebClient with one time-out for both the response and every pause inside the
// body, and scratch fields for its current user.
//
// Pool: Get takes a client from a process-wide pool (clearing error and tryTimes); Release clears
// userData and the handlers, disposes the client (cancelling whatever it still runs) and puts it
// back. Pooled clients live for the process, so a pointer from Get never dangles, but it may be
// handed out again after its Release: do not touch a released client. Releasing from inside the
// client's own completion handler is allowed (the handler's thread then only unwinds).
//
// Threads: Get and Release on any thread (the pool is locked). The scratch fields belong to the
// current user, who keeps to one thread at a time with them.

#include <any>
#include <string>

#include "boot/breakpoint_web_client.h"

namespace Vantor::Update {

class WebDownload final : public BreakpointWebClient {
 public:
  static constexpr int kDefaultTimeout = 10000;

  WebDownload() = default;
  explicit WebDownload(int timeoutMs) : timeout(timeoutMs) {}

  static WebDownload* Get();
  static void Release(WebDownload* client);
  // Clients made by the pool so far, and those idle in it.
  static int PoolCountAll();
  static int PoolCountInactive();

  int timeout = kDefaultTimeout;  // milliseconds
  std::any userData;
  std::string error;
  int tryTimes = 0;

 protected:
  WebRequestSettings GetWebRequest(const std::string& address) const override;
};

}  // namespace Vantor::Update
