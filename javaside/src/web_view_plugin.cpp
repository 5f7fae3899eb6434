#include "javaside/web_view_plugin.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace javaside {

template <class H>
std::size_t WebViewPlugin::LiveCount(const std::vector<Slot<H>>& slots) {
  return static_cast<std::size_t>(std::count_if(slots.begin(), slots.end(), [](const Slot<H>& s) { return !s.removed; }));
}

template <class H>
void WebViewPlugin::Remove(std::vector<Slot<H>>& slots, Subscription id) {
  for (auto& s : slots)
    if (s.id == id) s.removed = true;
}

void WebViewPlugin::Load(std::string url) {
  url_ = std::move(url);
  html_.clear();
  ++loads_;
  ++pendingLoads_;
}

void WebViewPlugin::LoadHTMLString(std::string html, std::string baseUrl) {
  html_ = std::move(html);
  baseUrl_ = std::move(baseUrl);
  url_.clear();
  ++loads_;
  ++pendingLoads_;
}

void WebViewPlugin::Show(bool fade, Edge edge, float duration) {
  visible_ = true;
  transitions_.push_back({true, fade, edge, duration});
}

void WebViewPlugin::Hide(bool fade, Edge edge, float duration) {
  visible_ = false;
  transitions_.push_back({false, fade, edge, duration});
}

void WebViewPlugin::Close(const std::string&) {
  if (closed_) return;
  closed_ = true;
  visible_ = false;
  pendingLoads_ = 0;
  if (engine::SceneObject* object = GetSceneObject()) object->GetWorld().Destroy(this);
}

WebViewPlugin::Subscription WebViewPlugin::SubscribeShouldClose(CloseHandler handler) {
  closeHandlers_.push_back({nextId_, std::move(handler)});
  return nextId_++;
}

void WebViewPlugin::UnsubscribeShouldClose(Subscription id) { Remove(closeHandlers_, id); }

WebViewPlugin::Subscription WebViewPlugin::SubscribeLoadComplete(LoadHandler handler) {
  loadHandlers_.push_back({nextId_, std::move(handler)});
  return nextId_++;
}

void WebViewPlugin::UnsubscribeLoadComplete(Subscription id) { Remove(loadHandlers_, id); }

std::size_t WebViewPlugin::ShouldCloseHandlerCount() const { return LiveCount(closeHandlers_); }
std::size_t WebViewPlugin::LoadCompleteHandlerCount() const { return LiveCount(loadHandlers_); }

bool WebViewPlugin::RequestClose() {
  if (closed_) return false;
  bool mayClose = true;
  ++raising_;
  // By index, re-reading the size: a handler may subscribe more.
  for (std::size_t i = 0; i < closeHandlers_.size(); ++i) {
    if (closeHandlers_[i].removed) continue;
    CloseHandler handler = closeHandlers_[i].handler;
    mayClose = handler(*this) && mayClose;
  }
  --raising_;
  if (mayClose) Close("");
  return mayClose;
}

void WebViewPlugin::Update() {
  if (pendingLoads_ == 0 || closed_) return;
  const int finished = pendingLoads_;
  pendingLoads_ = 0;
  ++raising_;
  for (int load = 0; load < finished && !closed_; ++load) {
    for (std::size_t i = 0; i < loadHandlers_.size(); ++i) {
      if (loadHandlers_[i].removed) continue;
      LoadHandler handler = loadHandlers_[i].handler;
      handler(*this, false, kNoWebView);
    }
  }
  --raising_;
  if (raising_ == 0) {
    std::erase_if(loadHandlers_, [](const auto& s) { return s.removed; });
    std::erase_if(closeHandlers_, [](const auto& s) { return s.removed; });
  }
}

int WebViewPlugin::ScreenWidth() { return engine::World::Current().Facts().screenWidth; }
int WebViewPlugin::ScreenHeight() { return engine::World::Current().Facts().screenHeight; }

}  // namespace javaside
