#pragma once
// HTTP operations: serve a request (CRequest) over HTTP on the loader's HTTP worker thread. The loader
// starts them at once (no group, queue or limit), advances them in its per-frame pass and completes
// the request; nothing here blocks the main thread.
//
// What is sent:
//   WebRequestOperation (the modern request): by the request's type an audio clip, a content bundle
//     or a texture is fetched with GET; for any other type the head decides: a form (WWWForm) is
//     POSTed, a string (text or bytes) is PUT, anything else is a GET. req.headers are sent in map
//     order; req.overrideHost, when set, is sent as the "host" header.
//   WWWRequestOperation (the older one-object download): the URL gets "file:///" in front when it
//     holds no "://" (so local files can be read); a form is POSTed, a string head is POSTed as the
//     body with req.headers; anything else is a GET with req.headers. The "host" override is sent in
//     every case, so a resend to an address found by HTTP-DNS reaches the right site.
// What comes back (req.data, and GetAsset() of an operation a caller waits on): by type an AudioClip, a Texture2D, a Bundle, the bytes
// (a string) for Typeof_Bytes, otherwise the text. req.responseHeaders receives the response headers
// (web operation). Pictures and sounds are decoded on the worker; the main thread only wraps them.
//
// Status rules (web operation): a transport error gives "url:{url},erro:{text}"; a status other than
// 200 and 0 gives "response error code = {code},url={url}"; both are logged as errors. The download
// operation reports the download's own error (transport error, or "404 Not Found" for a status of
// 400 or above) and logs "url:{url},erro:{error}". A texture or sound that cannot be decoded is an
// error too (no result, no completion hook).
// After a success the request's URI group completion hook receives the downloaded bytes (the web
// operation skips it for bundles).
//
// Lifecycle: made (pooled flag set when taken through Get(); the pool never gets them back, as the
// loader's release is empty) -> bound -> BeginDownload -> Update true while the transfer runs ->
// finished. The loader may Reset, bind again and begin again (next base, HTTP-DNS resend): the same
// operation then serves the request again, so its kind, method and body stay and a caller waiting
// on it sees the final outcome.
// Thread: main thread only.

#include <memory>
#include <string>

#include "engine/content/bundle.h"
#include "engine/core/type_variant.h"
#include "loader/resources_load_operation.h"

namespace Vantor::Loader {

class HttpTransfer;
struct HttpCall;

class HttpLoadOperation : public ResourcesLoadOperation {
 public:
  HttpLoadOperation* AsHttp() final { return this; }
  const engine::Variant& GetAsset() const { return m_Data; }
  void BeginDownload() {
    if (m_BeginDownload) m_BeginDownload();
  }
  void RegisterBeginDownLoad(std::function<void()> begin) { m_BeginDownload = std::move(begin); }
  void Reset() override;
  // True for the older one-object download (a resend keeps the kind).
  virtual bool IsWWW() const = 0;
  // Bytes of the answer's body received so far.
  std::uint64_t BytesReceived() const;

  bool isDone = false;
  std::string error;

 protected:
  HttpLoadOperation();
  bool Step();
  // Starts the transfer of the bound request; subclasses build the call.
  void Send(HttpCall call);
  // The result of the finished transfer by the request's type; false (error set) when it cannot be
  // made (an undecodable picture or sound).
  bool MakeResult(CRequest& req);
  virtual void Finish() = 0;
  void HandOver(CRequest& req);

  engine::Variant m_Data;
  std::function<void()> m_BeginDownload;
  std::shared_ptr<HttpTransfer> m_webrequest;
  std::shared_ptr<engine::BundleOpenRequest> m_bundleOpen;
};

class WebRequestOperation final : public HttpLoadOperation {
 public:
  WebRequestOperation();
  static std::shared_ptr<WebRequestOperation> Get();
  static void Release(const std::shared_ptr<WebRequestOperation>& op);
  bool IsWWW() const override { return false; }

 private:
  void Begin();
  void Finish() override;
};

class WWWRequestOperation final : public HttpLoadOperation {
 public:
  WWWRequestOperation();
  static std::shared_ptr<WWWRequestOperation> Get();
  static void Release(const std::shared_ptr<WWWRequestOperation>& op);
  bool IsWWW() const override { return true; }

 private:
  void Begin();
  void Finish() override;
};

}  // namespace Vantor::Loader
