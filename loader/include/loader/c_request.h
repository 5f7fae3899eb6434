#pragma once
// CRequest: the pooled content request. A caller takes one (Get / Create), sets its relative URL,
// asset name and type and its callbacks, and hands it to the loader, which derives its key, name hash
// and URL, runs it, stores the result in `data`, calls exactly one of OnComplete / OnEnd and gives it
// back to its pool (ReleaseToPool, which disposes it). Copy `data` inside the callback to keep it.
//
// Derived values (key, keyHashCode, assetName when empty, assetType when unset, udAssetKey, url,
// udKey, uri) are computed on first read and cached. Their setters take nullopt (0 for the hash) to
// clear the cached value and anything else to recompute it from its sources; they never store the
// value given. Setting relativeUrl clears key, keyHashCode, url, uri and udKey (not udAssetKey,
// assetName, index or the URI group).
//
// Generations: every Dispose raises `generation`. An operation that must write into a request later
// keeps a RequestHandle, which reads as null once the request has been disposed, so a late result
// never lands in a request that has been handed out again.
//
// Names: a relative name that would leave the content folders (a ".." part, a rooted name) gets no URL
// (the empty string) and an error line, so nothing opens it.
//
// Ownership: pooled requests belong to CRequest's pool (process-wide); a request made with the
// constructor belongs to its maker and is never pooled. Thread: main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_conv.h"
#include "engine/core/type_variant.h"
#include "foundation/collections/object_pool.h"
#include "loader/load_type.h"
#include "loader/parsed_uri.h"

namespace Vantor::Loader {

class UriGroup;
class ResourcesLoadOperation;
template <class T>
class GroupQueue;

class CRequest : public std::enable_shared_from_this<CRequest> {
 public:
  using Callback = std::function<void(CRequest* req)>;

  CRequest();
  virtual ~CRequest();
  CRequest(const CRequest&) = delete;
  CRequest& operator=(const CRequest&) = delete;

  // ---- pool ----
  static CRequest* Get();
  static CRequest* Create(std::string_view relativeUrl, std::string_view assetName, const LoadType* assetType,
                          Callback onComp, Callback onEnd, engine::Variant head, bool async);
  static void Release(CRequest* req);
  static Vantor::Utils::ObjectPool<CRequest>& objectPool();
  void ReleaseToPool();
  virtual void Dispose();

  void DispatchComplete();
  void DispatchEnd();
  void ClearOverride();

  static bool CheckNeedUriGroup(std::string_view url);
  static std::string GetURL(CRequest& req);
  static std::string GetUDKeyURL(CRequest& req);

  // ---- stored values ----
  const std::string& relativeUrl() const { return relativeUrl_; }
  // Both copy into the request's own buffer, which a pooled request keeps from one use to the next.
  void SetRelativeUrl(std::string_view value);
  const std::string& assetName() {
    if (assetName_.empty()) MakeAssetName();
    return assetName_;
  }
  void SetAssetName(std::string_view name) { assetName_.assign(name); }
  const LoadType* assetType();
  void SetAssetType(const LoadType* type) { assetType_ = type; }
  bool isShared() const { return isShared_; }
  void SetIsShared(bool value) { isShared_ = value; }
  const std::string& overrideUrl() const { return Read().overrideUrl; }
  const std::string& overrideHost() const { return Read().overrideHost; }
  // Set by the HTTP-DNS fallback.
  void SetOverride(std::string url, std::string host);
  const std::string& error() const { return Read().error; }
  void SetError(std::string error);
  const std::shared_ptr<UriGroup>& uris() const { return Read().uriGroup; }
  void SetUris(std::shared_ptr<UriGroup> uris);
  // The headers sent with an HTTP request and those of its answer (name -> value). The const forms
  // only read.
  using HeaderMap = std::map<std::string, std::string>;
  HeaderMap& headers() { return Extra().headers; }
  const HeaderMap& headers() const { return Read().headers; }
  HeaderMap& responseHeaders() { return Extra().responseHeaders; }
  const HeaderMap& responseHeaders() const { return Read().responseHeaders; }
  bool needUriGroup() const { return needUriGroup_; }
  bool pool() const { return pool_; }
  bool isDisposed() const { return isDisposed_; }
  std::uint32_t generation() const { return generation_; }

  // ---- derived values ----
  // Made on first read; the loader reads these for every request, so the made case stays inline.
  const std::string& key() {
    if (!keyIsName_ && key_.empty()) MakeKey();
    return keyIsName_ ? relativeUrl_ : key_;
  }
  const std::string& assetBundleName() { return key(); }
  std::int32_t keyHashCode() {
    if (keyHashCode_ == 0) keyHashCode_ = MakeKeyHashCode();
    return keyHashCode_;
  }
  const std::string& udAssetKey() {
    if (udAssetKey_.empty()) MakeUdAssetKey();
    return udAssetKey_;
  }
  // engine::TextHash of udAssetKey, made with it: the key is looked up in several tables per load.
  std::size_t udAssetKeyHash() {
    udAssetKey();
    return udAssetKeyHash_;
  }
  const std::string& url();
  const std::string& udKey();
  const ParsedUri& uri();
  void SetKey(std::optional<std::string_view> value);
  void SetKeyHashCode(std::int32_t value);
  void SetUdAssetKey(std::optional<std::string_view> value);
  void SetUdKey(std::optional<std::string_view> value);
  void SetUrl(std::optional<std::string_view> value);

  // ---- plain fields (scripts reach all but group, dependencies, assetOperation) ----
  engine::Variant head;
  engine::Variant data;
  engine::Variant userData;
  Callback OnEnd;
  Callback OnComplete;
  bool async = true;
  std::int32_t priority = 0;
  std::int32_t index = 0;
  bool isAdditive = false;
  GroupQueue<CRequest*>* group = nullptr;
  std::vector<std::int32_t> dependencies;
  std::shared_ptr<ResourcesLoadOperation> assetOperation;
  // Resends after name-resolution failures on the current base (bounded by HttpDns).
  int dnsRetries = 0;

 private:
  // GetURL into out (its buffer reused).
  void WriteURL(std::string& out);
  void MakeAssetName();
  void MakeKey();
  std::int32_t MakeKeyHashCode();
  void MakeUdAssetKey();

  // What only some requests use: HTTP, URL overrides, failures, and the URL and base group of a request
  // that opens a bundle. Kept apart and made on first use, it stays with the pooled request and is read
  // and cleared again only after a use has written it, so that a request answered from the cache or
  // joined to a running load never touches it (a queue of thousands outgrows the cache, and each line
  // read back costs a miss).
  struct Extras {
    HeaderMap headers;
    HeaderMap responseHeaders;
    std::string udKey;
    std::string url;
    std::shared_ptr<UriGroup> uriGroup;
    std::unique_ptr<ParsedUri> uri;  // parsed on first use (HTTP requests)
    std::string overrideUrl;
    std::string overrideHost;
    std::string error;
    // Empties every field; the texts keep their buffers for the next use.
    void Clear();
  };
  // The extras to read: an empty set, never written, unless this use wrote them.
  const Extras& Read() const { return extrasInUse_ ? *extras_ : None(); }
  static const Extras& None();
  // The extras, made when first needed and marked as written.
  Extras& Extra();

  std::string relativeUrl_;
  // The bundle key, unless it is the whole relative name (the usual case: no platform folder, no
  // query), which then serves as the key itself rather than a copy whose buffer is one more line to
  // read back.
  std::string key_;
  bool keyIsName_ = false;
  std::string udAssetKey_;
  std::size_t udAssetKeyHash_ = 0;
  std::int32_t keyHashCode_ = 0;
  std::string assetName_;
  const LoadType* assetType_ = nullptr;
  std::unique_ptr<Extras> extras_;
  bool extrasInUse_ = false;
  bool isShared_ = false;
  bool pool_ = false;
  bool isDisposed_ = false;
  bool needUriGroup_ = false;
  std::uint32_t generation_ = 0;
};

// A request as a late operation holds it: reads as null once the request has been disposed (and so
// possibly handed out again).
class RequestHandle {
 public:
  RequestHandle() = default;
  explicit RequestHandle(CRequest* req) : req_(req), generation_(req ? req->generation() : 0) {}
  CRequest* Get() const { return req_ && !req_->isDisposed() && req_->generation() == generation_ ? req_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  CRequest* req_ = nullptr;
  std::uint32_t generation_ = 0;
};

// Stores `value` as the request's data unless it has been disposed since the handle was taken.
// Returns whether it did.
bool SetRequestData(const RequestHandle& req, engine::Variant value);

// The request as scripts hold it: the owner's shared pointer for a request made with the constructor
// and held by a shared_ptr (a script's), else a non-owning one (pooled requests live in their pool for
// the process, so the pointer never dangles; a script must still not use one after its release).
std::shared_ptr<CRequest> SharedRequest(CRequest* req);

}  // namespace Vantor::Loader

// Requests cross to scripts as registered shared instances (see SharedRequest).
template <>
struct engine::TypeConv<Vantor::Loader::CRequest*> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Instance, &ClassOfOrNull<Vantor::Loader::CRequest>, true, false}; }
  static Vantor::Loader::CRequest* Read(CallFrame& f, int i) {
    return static_cast<Vantor::Loader::CRequest*>(f.ToInstance(i, ClassOf<Vantor::Loader::CRequest>(), true));
  }
  static void Push(CallFrame& f, Vantor::Loader::CRequest* v) {
    if (!v) return f.PushNil();
    f.PushShared(ClassOf<Vantor::Loader::CRequest>(), Vantor::Loader::SharedRequest(v));
  }
};
