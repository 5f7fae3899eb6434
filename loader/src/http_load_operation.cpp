// The two HTTP operations share the transfer, the bundle open and the making of results; they differ
// in how a request becomes a call (method, body, headers) and in their error texts.

#include "loader/http_load_operation.h"

#include "engine/audio/audio_clip.h"
#include "engine/content/asset.h"
#include "engine/content/asset_store.h"
#include "engine/render/texture.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "foundation/files/cutils.h"
#include "loader/http_core.h"
#include "loader/cache_manager.h"
#include "loader/uri_group.h"
#include "loader/www_form.h"
#include "operation_pool.h"

namespace Vantor::Loader {

using Vantor::Utils::CUtils;

namespace {

detail::OperationPool<WebRequestOperation>& WebPool() {
  static detail::OperationPool<WebRequestOperation> pool;
  return pool;
}

detail::OperationPool<WWWRequestOperation>& WWWPool() {
  static detail::OperationPool<WWWRequestOperation> pool;
  return pool;
}

bool Is(CRequest& req, engine::AssetType type) {
  const LoadType* t = req.assetType();
  return t->kind == LoadType::Kind::Asset && t->assetType == type;
}
bool IsBundle(CRequest& req) { return req.assetType()->kind == LoadType::Kind::AssetBundle; }

HttpDecode DecodeFor(CRequest& req) {
  if (Is(req, engine::AssetType::AudioClip)) return HttpDecode::AudioClip;
  if (Is(req, engine::AssetType::Texture)) return HttpDecode::Texture;
  return HttpDecode::None;
}

// A form as a call: multipart when it holds files, else urlencoded.
void PostForm(HttpCall& call, const WWWForm& form) {
  call.method = "POST";
  if (form.HasBinaryData()) {
    for (const WWWForm::Field& f : form.fields()) {
      call.multipart.push_back({f.name, f.value, f.isBinary ? f.fileName : std::string(), f.contentType});
    }
  } else {
    call.body = form.UrlEncoded();
    call.contentType = "application/x-www-form-urlencoded";
  }
}

void AddHeaders(HttpCall& call, const std::map<std::string, std::string>& headers) {
  for (const auto& [name, value] : headers) call.headers.emplace_back(name, value);
}

void AddHostOverride(HttpCall& call, CRequest& req) {
  if (req.overrideHost().empty()) return;
  std::erase_if(call.headers, [](const auto& h) {
    std::string lower = h.first;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == "host";
  });
  call.headers.emplace_back("host", req.overrideHost());
}

// The answer's headers as a request keeps them: by name, the last of a repeated name.
std::map<std::string, std::string> HeaderMap(const HttpHead& head) {
  std::map<std::string, std::string> map;
  for (const auto& [name, value] : head.headers) map[name] = value;
  return map;
}

template <class T>
engine::Variant AdoptAsset(std::unique_ptr<T> asset) {
  T* raw = engine::AssetStore::Instance().Adopt(std::move(asset));
  return engine::Variant(engine::Ref<engine::Object>(raw));
}

std::string ResultName(CRequest& req) {
  std::string name = req.assetName();
  return name.empty() ? std::string("download") : name;
}

}  // namespace

// ---- base ----

HttpLoadOperation::HttpLoadOperation() {
  m_OnUpdate = [this] { return Step(); };
  m_IsDone = [this] { return isDone; };
}

void HttpLoadOperation::Reset() {
  ResourcesLoadOperation::Reset();
  if (m_webrequest) HttpCore::Cancel(m_webrequest);
  m_webrequest.reset();
  m_bundleOpen.reset();
  m_Data = {};
  error.clear();
  isDone = false;
}

std::uint64_t HttpLoadOperation::BytesReceived() const { return m_webrequest ? m_webrequest->Received() : 0; }

void HttpLoadOperation::Send(HttpCall call) { m_webrequest = HttpCore::Start(std::move(call)); }

bool HttpLoadOperation::Step() {
  if (isDone) return false;
  if (m_webrequest && !m_webrequest->IsDone()) return true;
  CRequest* req = request();
  // A bundle is opened from the downloaded bytes on the content worker before the operation ends.
  if (m_webrequest && req && IsBundle(*req) && !m_bundleOpen) {
    HttpOutcome& out = m_webrequest->Outcome();
    if (out.transportError.empty() && (out.head.status == 200 || out.head.status == 0)) {
      m_bundleOpen = engine::Bundle::OpenBytesAsync(std::vector<std::uint8_t>(out.body.begin(), out.body.end()),
                                                    req->url(), req->priority);
      return true;
    }
  }
  if (m_bundleOpen && !m_bundleOpen->IsDone()) return true;
  Finish();
  isDone = true;
  return false;
}

bool HttpLoadOperation::MakeResult(CRequest& req) {
  HttpOutcome& out = m_webrequest->Outcome();
  if (IsBundle(req)) {
    engine::Bundle* bundle = m_bundleOpen ? m_bundleOpen->GetBundle() : nullptr;
    if (!bundle) {
      error = m_bundleOpen ? m_bundleOpen->Error() : std::string("no bundle");
      return false;
    }
    m_Data = engine::Variant(engine::Ref<engine::Object>(bundle));
  } else if (Is(req, engine::AssetType::Texture)) {
    if (!out.texture) {
      error = out.decodeError;
      return false;
    }
    m_Data = AdoptAsset(std::make_unique<engine::Texture2D>(ResultName(req), std::move(*out.texture)));
  } else if (Is(req, engine::AssetType::AudioClip)) {
    if (!out.audio) {
      error = out.decodeError;
      return false;
    }
    m_Data = AdoptAsset(std::make_unique<engine::AudioClip>(ResultName(req), std::move(*out.audio)));
  } else {
    // Text and bytes both travel as a string; the body is handed over, not copied.
    m_Data = engine::Variant(std::move(out.body));
    out.body.clear();
  }
  return true;
}

// The downloaded bytes for the completion hook: the result itself for text and bytes (the body was
// moved into it), else the body.
static Vantor::ByteView DownloadedBytes(const engine::Variant& data, const HttpOutcome& out) {
  if (data.GetKind() == engine::Variant::Kind::String) return Vantor::AsBytes(data.AsString());
  return Vantor::AsBytes(out.body);
}

// The result goes to the request. A pooled operation hands it over (nobody reads a pooled
// operation afterwards, and a large body is not copied); an operation a caller waits on keeps it too.
void HttpLoadOperation::HandOver(CRequest& req) {
  if (pool) {
    req.data = std::move(m_Data);
    m_Data = {};
  } else {
    req.data = m_Data;
  }
}

// ---- web ----

WebRequestOperation::WebRequestOperation() {
  m_BeginDownload = [this] { Begin(); };
}

std::shared_ptr<WebRequestOperation> WebRequestOperation::Get() { return WebPool().Get(); }
void WebRequestOperation::Release(const std::shared_ptr<WebRequestOperation>& op) { WebPool().Release(op); }

void WebRequestOperation::Begin() {
  m_Data = {};
  CRequest* req = request();
  if (!req) return;
  HttpCall call;
  call.url = req->url();
  call.decode = DecodeFor(*req);
  if (call.decode == HttpDecode::None && !IsBundle(*req)) {
    if (auto form = FormOfHead(req->head)) {
      PostForm(call, *form);
    } else if (req->head.GetKind() == engine::Variant::Kind::String) {
      call.method = "PUT";
      call.body = req->head.AsString();
    }
  }
  AddHeaders(call, req->headers());
  AddHostOverride(call, *req);
  Send(std::move(call));
}

void WebRequestOperation::Finish() {
  CRequest* req = request();
  if (!m_webrequest || !req) {
    error = "webrequest is null ,key=" + (req ? req->key() : std::string()) + ",url=" +
            (req ? req->url() : std::string()) + " ";
    m_webrequest.reset();
    return;
  }
  HttpOutcome& out = m_webrequest->Outcome();
  req->responseHeaders() = HeaderMap(out.head);
  if (!out.transportError.empty()) {
    error = "url:" + req->url() + ",erro:" + out.transportError;
    engine::Log::Error(error);
  } else if (out.head.status != 200 && out.head.status != 0) {
    error = "response error code = " + std::to_string(out.head.status) + ",url=" + req->url();
    engine::Log::Error(error);
  } else if (!MakeResult(*req)) {
    error = "url:" + req->url() + ",erro:" + error;
    engine::Log::Error(error);
  } else {
    if (!IsBundle(*req)) UriGroup::CheckWWWComplete(req, DownloadedBytes(m_Data, out));
    HandOver(*req);
  }
  m_webrequest.reset();
  m_bundleOpen.reset();
}

// ---- www ----

WWWRequestOperation::WWWRequestOperation() {
  m_BeginDownload = [this] { Begin(); };
}

std::shared_ptr<WWWRequestOperation> WWWRequestOperation::Get() { return WWWPool().Get(); }
void WWWRequestOperation::Release(const std::shared_ptr<WWWRequestOperation>& op) { WWWPool().Release(op); }

void WWWRequestOperation::Begin() {
  m_Data = {};
  CRequest* req = request();
  if (!req) return;
  HttpCall call;
  call.url = CUtils::CheckWWWUrl(req->url());
  call.allowFile = true;
  call.decode = DecodeFor(*req);
  if (auto form = FormOfHead(req->head)) {
    PostForm(call, *form);
  } else {
    if (req->head.GetKind() == engine::Variant::Kind::String) {
      call.method = "POST";
      call.body = req->head.AsString();
      call.contentType = "application/x-www-form-urlencoded";
    }
    AddHeaders(call, req->headers());
  }
  AddHostOverride(call, *req);
  Send(std::move(call));
}

void WWWRequestOperation::Finish() {
  CRequest* req = request();
  if (m_webrequest && req) {
    HttpOutcome& out = m_webrequest->Outcome();
    error = HttpErrorText(out);
    if (error.empty() && MakeResult(*req)) {
      UriGroup::CheckWWWComplete(req, DownloadedBytes(m_Data, out));
      HandOver(*req);
      m_webrequest.reset();
      m_bundleOpen.reset();
      return;
    }
  } else {
    error = "webrequest is null , " + (req ? req->key() : std::string()) + " ";
  }
  engine::Log::Error("url:" + (req ? req->url() : std::string()) + ",erro:" + error);
  m_webrequest.reset();
  m_bundleOpen.reset();
}

void RegisterHttpLoadOperation() {
  engine::ClassBuilder<HttpLoadOperation>("Vantor.Loader.HttpLoadOperation")
      .Base<ResourcesLoadOperation>()
      .Method("GetAsset", [](const HttpLoadOperation& op) { return op.GetAsset(); })
      .Property("error", [](const HttpLoadOperation& op) { return op.error; })
      .Property("isDone", [](const HttpLoadOperation& op) { return op.isDone; });
}

}  // namespace Vantor::Loader
