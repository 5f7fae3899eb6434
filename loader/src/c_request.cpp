// The request's derived values are caches over relativeUrl, assetName, the URI group and index;
// each getter recomputes its value when it has been cleared. The pool's get action marks a request
// as pooled; its release action disposes it, which also raises the generation so that handles taken
// before read as null.
#include "loader/c_request.h"

#include "engine/core/log.h"
#include "foundation/files/cutils.h"
#include "loader/content_name.h"
#include "loader/string_hash.h"
#include "loader/uri_group.h"

namespace Vantor::Loader {

using Vantor::Utils::CUtils;

CRequest::CRequest() = default;
CRequest::~CRequest() = default;

Vantor::Utils::ObjectPool<CRequest>& CRequest::objectPool() {
  static Vantor::Utils::ObjectPool<CRequest> pool(
      [](CRequest& r) {
        r.pool_ = true;
        r.isDisposed_ = false;
      },
      [](CRequest& r) { r.Dispose(); });
  return pool;
}

CRequest* CRequest::Get() { return objectPool().Get(); }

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

void CRequest::Dispose() {
  overrideUrl_.clear();
  overrideHost_.clear();
  uriGroup_.reset();
  uri_.reset();
  group = nullptr;
  head = {};
  headers.clear();
  responseHeaders.clear();
  data = {};
  userData = {};
  error_.clear();
  assetType_ = nullptr;
  dependencies.clear();
  assetOperation.reset();
  OnEnd = nullptr;
  OnComplete = nullptr;
  url_.clear();
  relativeUrl_.clear();
  key_.clear();
  udKey_.clear();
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

void CRequest::ClearOverride() {
  uri_.reset();
  overrideUrl_.clear();
  overrideHost_.clear();
}

void CRequest::SetOverride(std::string url, std::string host) {
  uri_.reset();
  overrideUrl_ = std::move(url);
  overrideHost_ = std::move(host);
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

void CRequest::WriteURL(std::string& out) {
  out.clear();
  UriGroup* uris = UriGroup::GroupOf(this);
  if (!uris || index < 0 || index >= uris->count()) return;
  if (!CheckContentName(relativeUrl_, "request")) return;
  CUtils::PathCombineInto(out, uris->GetUri(index), relativeUrl_);
}

std::string CRequest::GetUDKeyURL(CRequest& req) {
  UriGroup* group = UriGroup::GroupOf(&req);
  if (group && group->count() > 0) return CUtils::PathCombine(group->GetUri(0), req.relativeUrl_);
  return req.relativeUrl_;
}

void CRequest::SetRelativeUrl(std::string_view value) {
  relativeUrl_.assign(value);
  keyHashCode_ = 0;
  url_.clear();
  uri_.reset();
  key_.clear();
  udKey_.clear();
  needUriGroup_ = CheckNeedUriGroup(relativeUrl_);
}

const std::string& CRequest::assetName() {
  if (assetName_.empty()) assetName_ = CUtils::GetAssetName(relativeUrl_);
  return assetName_;
}

const LoadType* CRequest::assetType() {
  if (!assetType_) assetType_ = &LoadType::ForAsset(engine::AssetType::Any);
  return assetType_;
}

const std::string& CRequest::key() {
  if (key_.empty()) key_.assign(CUtils::AssetBundleNameIn(relativeUrl_));
  return key_;
}

std::int32_t CRequest::keyHashCode() {
  if (keyHashCode_ == 0) keyHashCode_ = StringToHash(key());
  return keyHashCode_;
}

const std::string& CRequest::udAssetKey() {
  if (udAssetKey_.empty()) {
    const std::string& bundle = key();
    const std::string& asset = assetName();
    udAssetKey_.reserve(bundle.size() + 1 + asset.size());
    udAssetKey_.append(bundle).append(1, '+').append(asset);
  }
  return udAssetKey_;
}

const std::string& CRequest::url() {
  if (!overrideUrl_.empty()) return overrideUrl_;
  if (url_.empty()) {
    if (uriGroup_ || needUriGroup_) {
      WriteURL(url_);
    } else {
      url_.assign(relativeUrl_);
    }
    uri_.reset();
    overrideHost_.clear();
  }
  return url_;
}

const std::string& CRequest::udKey() {
  if (udKey_.empty()) udKey_ = CUtils::GetUDKey(url());
  return udKey_;
}

const ParsedUri& CRequest::uri() {
  if (!uri_) uri_ = std::make_unique<ParsedUri>(ParsedUri::Parse(url()));
  return *uri_;
}

void CRequest::SetKey(std::optional<std::string_view> value) {
  key_.clear();
  if (value) key();
}

void CRequest::SetKeyHashCode(std::int32_t value) {
  keyHashCode_ = 0;
  if (value != 0) keyHashCode();
}

void CRequest::SetUdAssetKey(std::optional<std::string_view> value) {
  udAssetKey_.clear();
  if (value) udAssetKey();
}

void CRequest::SetUdKey(std::optional<std::string_view> value) {
  udKey_.clear();
  if (value) udKey();
}

void CRequest::SetUrl(std::optional<std::string_view> value) {
  url_.clear();
  if (value) {
    ClearOverride();
    url();
  }
}

std::shared_ptr<CRequest> SharedRequest(CRequest* req) {
  if (!req) return nullptr;
  if (auto owned = req->weak_from_this().lock()) return owned;
  return std::shared_ptr<CRequest>(std::shared_ptr<CRequest>(), req);
}

bool SetRequestData(const RequestHandle& handle, engine::Variant value) {
  CRequest* req = handle.Get();
  if (!req) return false;
  req->data = std::move(value);
  return true;
}

}  // namespace Vantor::Loader
