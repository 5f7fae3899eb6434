#include "loader/uri_group.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "foundation/bytes.h"
#include "foundation/files/cutils.h"
#include "foundation/files/file_helper.h"
#include "loader/c_request.h"
#include "loader/file_manifest.h"
#include "loader/http_dns.h"
#include "loader/manifest_manager.h"
#include "loader/content_name.h"
#include "loader/vantor_setting.h"

namespace Vantor::Loader {

using Vantor::Utils::CUtils;

namespace {
std::shared_ptr<UriGroup>& DefaultSlot() {
  static std::shared_ptr<UriGroup> group;
  return group;
}

bool ContainsNoCase(const std::string& text, std::string_view word) {
  return text.find(word) != std::string::npos;
}
}  // namespace

int UriGroup::Add(std::string uri) {
  uris_.push_back(std::move(uri));
  return count() - 1;
}

int UriGroup::Add(std::string uri, bool needCheckCrc) {
  int i = Add(std::move(uri));
  if (needCheckCrc) AddonCrcChecks(i, &Update::CrcCheck::CheckUriCrc);
  return i;
}

int UriGroup::Add(std::string uri, bool needCheckCrc, bool onWWWComp, bool onOverrideUrl) {
  int i = Add(std::move(uri), needCheckCrc);
  if (onWWWComp) AddonWWWCompletes(i, &UriGroup::SaveWWWFileToPersistent);
  if (onOverrideUrl) AddonOverrideUrls(i, &UriGroup::OverrideRequestUrlByCrc);
  return i;
}

int UriGroup::Add(std::string uri, WWWComplete onComplete, CrcCheck crcCheck) {
  int i = Add(std::move(uri));
  if (onComplete) AddonWWWCompletes(i, std::move(onComplete));
  if (crcCheck) AddonCrcChecks(i, std::move(crcCheck));
  return i;
}

int UriGroup::Add(std::string uri, WWWComplete onComplete, CrcCheck crcCheck, OverrideUrl overrideUrl) {
  int i = Add(std::move(uri), std::move(onComplete), std::move(crcCheck));
  if (overrideUrl) AddonOverrideUrls(i, std::move(overrideUrl));
  return i;
}

void UriGroup::AddonWWWCompletes(int index, WWWComplete hook) {
  if (!onWWWCompletes_) onWWWCompletes_ = std::make_unique<std::map<int, WWWComplete>>();
  (*onWWWCompletes_)[index] = std::move(hook);
}
void UriGroup::AddonCrcChecks(int index, CrcCheck check) {
  if (!onCrcChecks_) onCrcChecks_ = std::make_unique<std::map<int, CrcCheck>>();
  (*onCrcChecks_)[index] = std::move(check);
}
void UriGroup::AddonOverrideUrls(int index, OverrideUrl fn) {
  if (!onOverrideUrls_) onOverrideUrls_ = std::make_unique<std::map<int, OverrideUrl>>();
  (*onOverrideUrls_)[index] = std::move(fn);
}

const std::string& UriGroup::GetUri(int index) const {
  static const std::string none;
  return index >= 0 && index < count() ? uris_[static_cast<std::size_t>(index)] : none;
}

bool UriGroup::CheckUriCrc(CRequest* req) const {
  if (!onCrcChecks_) return true;
  auto it = onCrcChecks_->find(req->index);
  return it == onCrcChecks_->end() || !it->second || it->second(req);
}

void UriGroup::OnWWWComplete(CRequest* req, Vantor::ByteView bytes) const {
  if (!onWWWCompletes_) return;
  auto it = onWWWCompletes_->find(req->index);
  if (it != onWWWCompletes_->end() && it->second) it->second(req, bytes);
}

std::string UriGroup::OnOverrideUrl(CRequest* req) const {
  if (onOverrideUrls_) {
    auto it = onOverrideUrls_->find(req->index);
    if (it != onOverrideUrls_->end() && it->second) return it->second(req);
  }
  return req->url();
}

void UriGroup::Clear() {
  uris_.clear();
  onCrcChecks_.reset();
  onWWWCompletes_.reset();
  onOverrideUrls_.reset();
}

std::shared_ptr<UriGroup> UriGroup::uriList() {
  auto& group = DefaultSlot();
  if (!group) {
    group = std::make_shared<UriGroup>();
    group->Add(CUtils::realPersistentDataPath(), true);
    group->Add(CUtils::realUncompressStreamingAssetsPath());
  }
  return group;
}

void UriGroup::SetUriList(std::shared_ptr<UriGroup> group) { DefaultSlot() = std::move(group); }

UriGroup* UriGroup::GroupOf(CRequest* req) {
  if (!req->uris() && req->needUriGroup()) req->SetUris(uriList());
  return req->uris().get();
}

bool UriGroup::CheckRequestCurrentIndexCrc(CRequest* req) {
  UriGroup* group = GroupOf(req);
  return !group || group->CheckUriCrc(req);
}

bool UriGroup::CheckAndSetNextUriGroup(CRequest* req) {
  UriGroup* group = GroupOf(req);
  if (!group || req->index + 1 >= group->count()) return false;
  req->index += 1;
  req->dnsRetries = 0;
  req->SetUrl(std::string_view{});
  return true;
}

bool UriGroup::CheckResolveHost(CRequest* req) {
  const std::string& url = req->url();
  if (url.starts_with("https")) return false;
  std::string error = req->error();
  std::transform(error.begin(), error.end(), error.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  bool resolveFailure = (ContainsNoCase(error, "resolve") && ContainsNoCase(error, "host")) ||
                        ContainsNoCase(error, "nameresolutionfailure");
  if (!resolveFailure) return false;
  // Bounded: after kMaxResolveRetries resends on this base the request steps on or ends instead.
  if (req->dnsRetries >= HttpDns::kMaxResolveRetries) return false;
  ++req->dnsRetries;
  std::string host = req->uri().host;
  std::string newUrl = HttpDns::GetUrl(url);
  if (newUrl != url) req->SetOverride(std::move(newUrl), std::move(host));
  return true;
}

void UriGroup::CheckWWWComplete(CRequest* req, Vantor::ByteView downloaded) {
  if (UriGroup* group = GroupOf(req)) group->OnWWWComplete(req, downloaded);
}

void UriGroup::SaveWWWFileToPersistent(CRequest* req, Vantor::ByteView bytes) {
  if (!CheckContentName(req->key(), "persistent save")) return;
  Vantor::Utils::FileHelper::SavePersistentFile(bytes, req->key());
}

std::string UriGroup::OverrideRequestUrlByCrc(CRequest* req) {
  std::string url = req->url();
  if (!VantorSetting::appendCrcToFile) return url;
  auto info = ManifestManager::GetABInfo(req->key());
  auto setting = VantorSetting::instance();
  if (info && setting && info->crc32 != 0) {
    return CUtils::InsertAssetBundleName(url, "_" + std::to_string(info->crc32));
  }
  return url;
}

namespace {

// Downloaded bytes reach a script hook as a Lua string.
using ScriptWWWComplete = std::function<void(CRequest*, std::string)>;

UriGroup::WWWComplete WWWCompleteFromScript(ScriptWWWComplete fn) {
  if (!fn) return nullptr;
  return [fn = std::move(fn)](CRequest* req, Vantor::ByteView bytes) { fn(req, Vantor::ToText(bytes)); };
}

}  // namespace

void RegisterUriGroup() {
  engine::ClassBuilder<UriGroup>("Vantor.Loader.UriGroup")
      .Constructor([] { return std::make_shared<UriGroup>(); })
      .Method("Add", [](UriGroup& g, std::string uri) { return g.Add(std::move(uri)); })
      .Method("Add", [](UriGroup& g, std::string uri, bool crc) { return g.Add(std::move(uri), crc); })
      .Method("Add", [](UriGroup& g, std::string uri, bool crc, bool www, bool over) {
        return g.Add(std::move(uri), crc, www, over);
      })
      // With script hooks: a completion hook (request, bytes), a CRC check (request) -> bool and a URL
      // override (request) -> string; a nil one is not registered.
      .Method("Add", [](UriGroup& g, std::string uri, ScriptWWWComplete onComplete, UriGroup::CrcCheck crcCheck) {
        return g.Add(std::move(uri), WWWCompleteFromScript(std::move(onComplete)), std::move(crcCheck));
      })
      .Method("Add", [](UriGroup& g, std::string uri, ScriptWWWComplete onComplete, UriGroup::CrcCheck crcCheck,
                        UriGroup::OverrideUrl overrideUrl) {
        return g.Add(std::move(uri), WWWCompleteFromScript(std::move(onComplete)), std::move(crcCheck),
                     std::move(overrideUrl));
      })
      .Method("CheckUriCrc", [](const UriGroup& g, CRequest* r) { return r && g.CheckUriCrc(r); })
      .Method("GetUri", &UriGroup::GetUri)
      .Method("Clear", &UriGroup::Clear)
      .Property("count", &UriGroup::count)
      .StaticProperty("uriList", [] { return UriGroup::uriList(); },
                      [](std::shared_ptr<UriGroup> g) { UriGroup::SetUriList(std::move(g)); })
      .Static("CheckResolveHost", [](CRequest* r) { return r && UriGroup::CheckResolveHost(r); })
      .Static("CheckAndSetNextUriGroup", [](CRequest* r) { return r && UriGroup::CheckAndSetNextUriGroup(r); })
      .Static("CheckRequestCurrentIndexCrc", [](CRequest* r) { return !r || UriGroup::CheckRequestCurrentIndexCrc(r); })
      .Static("CheckWWWComplete", [](CRequest* r, const std::string& bytes) {
        if (r) UriGroup::CheckWWWComplete(r, Vantor::AsBytes(bytes));
      })
      .Static("SaveWWWFileToPersistent", [](CRequest* r, const std::string& bytes) {
        if (r) UriGroup::SaveWWWFileToPersistent(r, Vantor::AsBytes(bytes));
      })
      .Static("OverrideRequestUrlByCrc", [](CRequest* r) { return r ? UriGroup::OverrideRequestUrlByCrc(r) : std::string(); });
}

}  // namespace Vantor::Loader
