// The request's derived values are caches over relativeUrl, assetName, the URI group and index;
// each getter recomputes its value when it has been cleared. The pool's get action marks a request
// as pooled; its release action disposes it, which also raises the generation so that handles taken
// before read as null.
#include "loader/c_request.h"

#include <optional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/core/word_hash.h"
#include "exported_classes.h"
#include "foundation/files/cutils.h"
#include "loader/content_name.h"
#include "foundation/scripting/string_hash.h"
#include "loader/uri_group.h"

namespace Vantor::Loader {

using Vantor::Utils::CUtils;

CRequest::CRequest() = default;
CRequest::~CRequest() = default;

Vantor::Utils::ObjectPool<CRequest>& CRequest::objectPool() {
  // Taking a request sets pool_ and Dispose clears it on the way back, which makes a second
  // ReleaseToPool do nothing.
  static Vantor::Utils::ObjectPool<CRequest> pool(
      [](CRequest& r) {
        r.pool_ = true;
        r.isDisposed_ = false;
      },
      [](CRequest& r) { r.Dispose(); });
  return pool;
}

CRequest* CRequest::Get() { return objectPool().Get(); }

// Relies on the request arriving blank from Dispose, so most fields are written directly. The
// relative URL goes through its setter because that also works out needUriGroup_. A null assetType
// is allowed; assetType() fills it in later.
CRequest* CRequest::Create(std::string_view relativeUrl, std::string_view assetName, const LoadType* assetType,
                           Callback onComp, Callback onEnd, engine::Variant head, bool async) {
  CRequest* req = Get();
  req->SetRelativeUrl(relativeUrl);
  req->assetName_.assign(assetName);
  req->OnEnd = std::move(onEnd);
  req->OnComplete = std::move(onComp);
  req->assetType_ = assetType;
  req->head = std::move(head);
  req->async = async;
  return req;
}

void CRequest::Release(CRequest* req) { objectPool().Release(req); }

void CRequest::ReleaseToPool() {
  if (pool_) Release(this);
}

// Returns the object to its blank state. A field added to the class has to be reset here too, or
// its value carries over into the next use of a pooled request.
void CRequest::Dispose() {
  if (extrasInUse_) {
    extras_->Clear();
    extrasInUse_ = false;
  }
  group = nullptr;
  // Most requests carry no head or user data: a reset of an empty value is skipped.
  if (!head.IsNil()) head = {};
  if (!data.IsNil()) data = {};
  if (!userData.IsNil()) userData = {};
  assetType_ = nullptr;
  dependencies.clear();
  assetOperation.reset();
  OnEnd = nullptr;
  OnComplete = nullptr;
  relativeUrl_.clear();
  key_.clear();
  keyIsName_ = false;
  // The hash needs no reset: MakeUdAssetKey rewrites it together with the text.
  udAssetKey_.clear();
  assetName_.clear();
  priority = 0;
  index = 0;
  keyHashCode_ = 0;
  dnsRetries = 0;
  async = true;
  pool_ = false;
  isAdditive = false;
  isShared_ = false;
  needUriGroup_ = false;
  isDisposed_ = true;
  ++generation_;
}

void CRequest::DispatchComplete() {
  if (OnComplete) OnComplete(this);
}

void CRequest::DispatchEnd() {
  if (OnEnd) OnEnd(this);
}

// The parsed URI goes too, as it may have been parsed from the override.
void CRequest::ClearOverride() {
  if (!extrasInUse_) return;
  extras_->uri.reset();
  extras_->overrideUrl.clear();
  extras_->overrideHost.clear();
}

// uri() caches a parse of url(), and url() answers with the override first, so the old parse is
// dropped.
void CRequest::SetOverride(std::string url, std::string host) {
  Extras& extras = Extra();
  extras.uri.reset();
  extras.overrideUrl = std::move(url);
  extras.overrideHost = std::move(host);
}

// Clearing an error on a request without extras would otherwise allocate them for nothing.
void CRequest::SetError(std::string error) {
  if (error.empty() && !extrasInUse_) return;
  Extra().error = std::move(error);
}

void CRequest::SetUris(std::shared_ptr<UriGroup> uris) {
  if (!uris && !extrasInUse_) return;
  Extra().uriGroup = std::move(uris);
}

void CRequest::Extras::Clear() {
  headers.clear();
  responseHeaders.clear();
  udKey.clear();
  url.clear();
  uriGroup.reset();
  uri.reset();
  overrideUrl.clear();
  overrideHost.clear();
  error.clear();
}

// extrasInUse_, not the pointer, tells whether the contents count: Dispose empties the block but
// keeps it, so the next use needs no new allocation. Write new contents through this method, or
// Dispose may skip clearing them.
CRequest::Extras& CRequest::Extra() {
  if (!extras_) extras_ = std::make_unique<Extras>();
  extrasInUse_ = true;
  return *extras_;
}

const CRequest::Extras& CRequest::None() {
  static const Extras none;
  return none;
}

bool CRequest::CheckNeedUriGroup(std::string_view url) {
  if (url.empty() || url.starts_with("http") || url.find("://") != std::string_view::npos) return false;
  return !CUtils::StartsWithRealContentFolder(url);
}

std::string CRequest::GetURL(CRequest& req) {
  std::string url;
  req.WriteURL(url);
  return url;
}

// Leaves out empty when there is no group, the index is outside it or the name is refused. With
// two bases, indexes 0 and 1 can give a URL and 2 gives none.
void CRequest::WriteURL(std::string& out) {
  out.clear();
  UriGroup* uris = UriGroup::GroupOf(this);
  if (!uris || index < 0 || index >= uris->count()) return;
  if (!CheckContentName(relativeUrl_, "request")) return;
  CUtils::PathCombineInto(out, uris->GetUri(index), relativeUrl_);
}

// Uses the first base whatever index says, so the result stays the same when the request moves on
// to another base.
std::string CRequest::GetUDKeyURL(CRequest& req) {
  UriGroup* group = UriGroup::GroupOf(&req);
  if (group && group->count() > 0) return CUtils::PathCombine(group->GetUri(0), req.relativeUrl_);
  return req.relativeUrl_;
}

// Empties values cached from the old path, to be rebuilt when next asked for. needUriGroup_ is
// worked out at once instead, since url() reads it directly.
void CRequest::SetRelativeUrl(std::string_view value) {
  relativeUrl_.assign(value);
  keyHashCode_ = 0;
  if (extrasInUse_) {
    extras_->url.clear();
    extras_->uri.reset();
    extras_->udKey.clear();
  }
  key_.clear();
  keyIsName_ = false;
  needUriGroup_ = CheckNeedUriGroup(relativeUrl_);
}

void CRequest::MakeAssetName() { assetName_ = CUtils::GetAssetName(relativeUrl_); }

const LoadType* CRequest::assetType() {
  if (!assetType_) assetType_ = &LoadType::ForAsset(engine::AssetType::Any);
  return assetType_;
}

// When the name spans the whole relative URL no copy is made: key_ stays empty and keyIsName_ is
// set. An 8-character name in an 8-character URL sets the flag, while a 5-character name in it is
// copied.
void CRequest::MakeKey() {
  const std::string_view key = CUtils::AssetBundleNameIn(relativeUrl_);
  keyIsName_ = !key.empty() && key.size() == relativeUrl_.size();
  if (!keyIsName_) key_.assign(key);
}

std::int32_t CRequest::MakeKeyHashCode() { return Utils::StringToHash(key()); }

// Appends, so udAssetKey_ has to be empty on entry. Key "ui" and asset "icon" give "ui+icon", with
// 2 + 1 + 4 = 7 characters reserved. The hash is made here as well, so it matches the text.
void CRequest::MakeUdAssetKey() {
  const std::string& bundle = key();
  const std::string& asset = assetName();
  udAssetKey_.reserve(bundle.size() + 1 + asset.size());
  udAssetKey_.append(bundle).append(1, '+').append(asset);
  udAssetKeyHash_ = engine::TextHash{}(udAssetKey_);
}

// An override wins over the cached text, and the cached text over a rebuild. The result refers to
// a string inside the extras, so copy it before calling a setter or Dispose.
const std::string& CRequest::url() {
  Extras& extras = Extra();
  if (!extras.overrideUrl.empty()) return extras.overrideUrl;
  if (extras.url.empty()) {
    // Writing the URL may store the default base group into the extras, which stay where they are.
    if (extras.uriGroup || needUriGroup_) {
      // On failure the text stays empty, so the next call tries again.
      WriteURL(extras.url);
    } else {
      extras.url.assign(relativeUrl_);
    }
    extras.uri.reset();
    extras.overrideHost.clear();
  }
  return extras.url;
}

const std::string& CRequest::udKey() {
  Extras& extras = Extra();
  if (extras.udKey.empty()) extras.udKey = CUtils::GetUDKey(url());
  return extras.udKey;
}

const ParsedUri& CRequest::uri() {
  Extras& extras = Extra();
  // url() runs first and may itself reset extras.uri; the new parse is stored after that and so
  // survives.
  if (!extras.uri) extras.uri = std::make_unique<ParsedUri>(ParsedUri::Parse(url()));
  return *extras.uri;
}

// The given text is not stored. Null just clears the cache; a value clears it and recomputes at
// once, so passing "x" still leaves the key that relativeUrl yields.
void CRequest::SetKey(std::optional<std::string_view> value) {
  key_.clear();
  keyIsName_ = false;
  if (value) key();
}

// Zero stands for not computed. Passing 7 leaves the hash of key(), not 7.
void CRequest::SetKeyHashCode(std::int32_t value) {
  keyHashCode_ = 0;
  if (value != 0) keyHashCode();
}

void CRequest::SetUdAssetKey(std::optional<std::string_view> value) {
  udAssetKey_.clear();
  if (value) udAssetKey();
}

void CRequest::SetUdKey(std::optional<std::string_view> value) {
  if (extrasInUse_) extras_->udKey.clear();
  if (value) udKey();
}

void CRequest::SetUrl(std::optional<std::string_view> value) {
  if (extrasInUse_) extras_->url.clear();
  if (value) {
    // Without this, url() would return the override instead of rebuilding. A null value clears the
    // cached text but leaves the override in force.
    ClearOverride();
    url();
  }
}

// A request already held by a shared_ptr gets a further owner. Otherwise the result owns nothing:
// its use count is 0, it deletes nothing, and it does not keep the request from being disposed
// while still held.
std::shared_ptr<CRequest> SharedRequest(CRequest* req) {
  if (!req) return nullptr;
  if (auto owned = req->weak_from_this().lock()) return owned;
  return std::shared_ptr<CRequest>(std::shared_ptr<CRequest>(), req);
}

// False means the request behind the handle is gone and the value was discarded.
bool SetRequestData(const RequestHandle& handle, engine::Variant value) {
  CRequest* req = handle.Get();
  if (!req) return false;
  req->data = std::move(value);
  return true;
}

namespace {

// A missing header reads the same as one set to an empty value. Using find keeps a lookup from
// adding an entry.
std::string HeaderIn(const CRequest::HeaderMap& headers, const std::string& name) {
  auto it = headers.find(name);
  return it == headers.end() ? std::string() : it->second;
}

}  // namespace

void RegisterCRequest() {
  using Req = CRequest;
  // The constructor gives scripts a shared request of their own, while Get and Create hand out
  // pooled ones that go back through Release or ReleaseToPool.
  engine::ClassBuilder<CRequest>("Vantor.Loader.CRequest")
      .Constructor([] { return std::make_shared<CRequest>(); })
      .Static("Get", [] { return CRequest::Get(); })
      .Static("Create", [](const std::string& url, const std::string& asset, const LoadType* type,
                           CRequest::Callback onComp, CRequest::Callback onEnd, engine::Variant head,
                           std::optional<bool> async) {
        return CRequest::Create(url, asset, type, std::move(onComp), std::move(onEnd), std::move(head),
                                async.value_or(true));
      })
      .Static("Release", [](CRequest* r) { if (r && r->pool()) CRequest::Release(r); })
      .Static("CheckNeedUriGroup", [](const std::string& url) { return CRequest::CheckNeedUriGroup(url); })
      .Static("GetURL", [](CRequest* r) { return r ? CRequest::GetURL(*r) : std::string(); })
      .Static("GetUDKeyURL", [](CRequest* r) { return r ? CRequest::GetUDKeyURL(*r) : std::string(); })
      .Method("ReleaseToPool", [](Req& r) { r.ReleaseToPool(); })
      .Method("Dispose", [](Req& r) { r.Dispose(); })
      .Method("DispatchComplete", [](Req& r) { r.DispatchComplete(); })
      .Method("DispatchEnd", [](Req& r) { r.DispatchEnd(); })
      .Method("ClearOverride", [](Req& r) { r.ClearOverride(); })
      .Property("relativeUrl", [](const Req& r) { return r.relativeUrl(); },
                [](Req& r, const std::string& v) { r.SetRelativeUrl(v); })
      .Property("assetBundleName", [](Req& r) { return r.assetBundleName(); })
      .Property("assetName", [](Req& r) { return r.assetName(); }, [](Req& r, const std::string& v) { r.SetAssetName(v); })
      .Property("assetType", [](Req& r) { return r.assetType(); }, [](Req& r, const LoadType* t) { r.SetAssetType(t); })
      .Property("isShared", [](const Req& r) { return r.isShared(); })
      .Property("overrideUrl", [](const Req& r) { return r.overrideUrl(); })
      .Property("overrideHost", [](const Req& r) { return r.overrideHost(); })
      .Property("error", [](const Req& r) { return r.error(); })
      .Property("uri", [](Req& r) { return r.uri().text; })
      .Property("url", [](Req& r) { return r.url(); })
      .Property("key", [](Req& r) { return r.key(); })
      .Property("keyHashCode", [](Req& r) { return r.keyHashCode(); })
      .Property("udKey", [](Req& r) { return r.udKey(); },
                [](Req& r, std::optional<std::string> v) { r.SetUdKey(v ? std::optional<std::string_view>(*v) : std::nullopt); })
      .Property("udAssetKey", [](Req& r) { return r.udAssetKey(); },
                [](Req& r, std::optional<std::string> v) { r.SetUdAssetKey(v ? std::optional<std::string_view>(*v) : std::nullopt); })
      .Property("uris", [](const Req& r) { return r.uris(); }, [](Req& r, std::shared_ptr<UriGroup> g) { r.SetUris(std::move(g)); })
      .Field("head", &CRequest::head)
      .Field("data", &CRequest::data)
      .Field("userData", &CRequest::userData)
      .Field("OnEnd", &CRequest::OnEnd)
      .Field("OnComplete", &CRequest::OnComplete)
      .Field("async", &CRequest::async)
      .Field("priority", &CRequest::priority)
      .Field("index", &CRequest::index)
      .Field("isAdditive", &CRequest::isAdditive)
      .Method("GetHeader", [](const Req& r, const std::string& name) { return HeaderIn(r.headers(), name); })
      .Method("SetHeader", [](Req& r, const std::string& name, const std::string& value) { r.headers()[name] = value; })
      .Method("GetResponseHeader",
              [](const Req& r, const std::string& name) { return HeaderIn(r.responseHeaders(), name); });
}

}  // namespace Vantor::Loader
