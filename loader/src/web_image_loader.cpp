#include "loader/web_image_loader.h"

#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/content/bundle_writer.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/crypto/cryptograph_helper.h"
#include "foundation/files/cutils.h"
#include "loader/cache_manager.h"
#include "loader/resources_loader.h"
#include "loader/uri_group.h"

namespace Vantor::Loader {

namespace {

constexpr std::size_t kMaxFileNameBytes = 255;

struct WebImageState {
  std::unordered_map<std::string, engine::Ref<engine::Texture2D>> cache;
  // Callbacks of loads under way, by key.
  std::unordered_map<std::string, std::vector<WebImageLoader::Callback>> pending;
};

WebImageState& State() {
  static WebImageState state;
  return state;
}

std::string CacheFolder() { return engine::World::Current().Facts().temporaryCachePath; }

engine::Texture2D* TextureOf(const engine::Variant& data) {
  if (data.GetKind() != engine::Variant::Kind::Object) return nullptr;
  return dynamic_cast<engine::Texture2D*>(data.AsObject().Get());
}

}  // namespace

WebImageLoader& WebImageLoader::instance() {
  static WebImageLoader loader;
  return loader;
}

std::string WebImageLoader::KeyOf(const std::string& url) { return Vantor::Utils::CUtils::GetUDKey(url); }

std::string WebImageLoader::DiskFileOf(const std::string& url) {
  std::string name = KeyOf(url);
  if (name.size() > kMaxFileNameBytes) {
    name = "h_" + Vantor::Cryptograph::CryptographHelper::Md5String(name);
  } else {
    for (char& c : name) {
      if (c == '/') c = '_';
    }
  }
  return (std::filesystem::path(CacheFolder()) / name).string();
}

void WebImageLoader::LoadImage(const std::string& url, Callback callBack) {
  WebImageState& s = State();
  const std::string key = KeyOf(url);
  if (auto it = s.cache.find(key); it != s.cache.end()) {
    if (engine::Texture2D* texture = it->second.Get()) {
      if (callBack) callBack(texture);
      return;
    }
  }
  auto [pending, first] = s.pending.try_emplace(key);
  pending->second.push_back(std::move(callBack));
  if (!first) return;
  std::error_code error;
  if (std::filesystem::is_regular_file(DiskFileOf(url), error)) {
    ReadDisk(url);
  } else {
    Download(url);
  }
}

void WebImageLoader::ReadDisk(const std::string& url) {
  const std::string key = KeyOf(url);
  CRequest* req = CRequest::Get();
  // A file URL, so that no content folder is put in front of the path.
  std::error_code error;
  req->SetRelativeUrl("file://" + std::filesystem::absolute(DiskFileOf(url), error).string());
  req->SetAssetType(&CacheManager::Typeof_Texture2D());
  req->OnComplete = [this, key](CRequest* done) { Deliver(key, TextureOf(done->data)); };
  req->OnEnd = [this, url](CRequest*) { Download(url); };
  ResourcesLoader::WWWRequest(req, false);
}

void WebImageLoader::Download(const std::string& url) {
  const std::string key = KeyOf(url);
  const std::string file = DiskFileOf(url);
  auto bases = std::make_shared<UriGroup>();
  bases->Add(url, [file](CRequest*, Vantor::ByteView bytes) {
    try {
      engine::WriteFileAtomically(file, bytes);
    } catch (const std::exception& e) {
      engine::Log::Warning(std::string("web image cache: ") + e.what());
    }
  }, nullptr);
  CRequest* req = CRequest::Get();
  req->SetRelativeUrl("");
  req->SetUris(std::move(bases));
  req->SetAssetType(&CacheManager::Typeof_Texture2D());
  req->OnComplete = [this, key](CRequest* done) { Deliver(key, TextureOf(done->data)); };
  // A failed download calls nothing back; the waiting callbacks are dropped.
  req->OnEnd = [key](CRequest*) { State().pending.erase(key); };
  ResourcesLoader::HttpRequest(req, false);
}

void WebImageLoader::Deliver(const std::string& key, engine::Texture2D* texture) {
  WebImageState& s = State();
  std::vector<Callback> callbacks;
  if (auto it = s.pending.find(key); it != s.pending.end()) {
    callbacks = std::move(it->second);
    s.pending.erase(it);
  }
  if (!texture) return;
  s.cache[key] = engine::Ref<engine::Texture2D>(texture);
  for (const Callback& cb : callbacks) {
    if (cb) cb(texture);
  }
}

void WebImageLoader::ClearMemory() {
  State().cache.clear();
  State().pending.clear();
}

}  // namespace Vantor::Loader
