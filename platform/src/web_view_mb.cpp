/*
 * Shows a web view fitted to the UI panel this component sits on. Load, LoadHTMLString and Show
 * create the WebViewPlugin on first need and reuse it afterwards; the two loading methods also
 * subscribe to its events, which are passed on to the WebViewCloseAction and
 * WebViewOnLoadCompleteAction callbacks. Hide closes the view and lets go of it, so the next call
 * builds a new one, while pausing the application merely hides it until the return.
 */
#include "platform/web_view_mb.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/math/color.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/scene_object.h"
#include "exported_classes.h"
#include "javaside/web_view_plugin.h"
#include "platform/web_view_layout.h"

namespace Vantor::Platform {

using javaside::WebViewPlugin;

namespace {

constexpr WebViewPlugin::Edge kNoEdge = WebViewPlugin::Edge::None;
const engine::Color kTransparent{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace

// Returns false just when the component cannot be added. A missing UI rectangle still counts as
// created, but returns before the size, background and spinner settings are applied.
bool WebViewMB::CreateWebView(int root_width, int root_height) {
  engine::Log::Info("CreateWebView");
  WebViewPlugin* view = GetSceneObject()->AddComponent<WebViewPlugin>();
  if (!view) return false;
  webView_ = engine::Ref<WebViewPlugin>(view);

  const engine::RectTransform* root = engine::RectTransform::Find(*GetTransform()->GetRoot(), kUiRootPath);
  const engine::RectTransform* panel = engine::RectTransform::Of(this);
  if (!root || !panel) {
    engine::Log::Warning("WebViewMB on '" + GetName() + "': no UI rectangle (root \"" + kUiRootPath +
                         "\"), the view keeps its insets");
    return true;
  }
  const engine::Rect rootRect = root->GetRect();
  engine::Rect own = panel->GetRect();
  // Moves the rectangle by the panel's vertical offset before it is compared with the root. A
  // rectangle with y -300 and height 600, at offset 40, then spans -260 to 340.
  own.y += panel->GetAnchoredPosition().y;
  // A width or height of -1 means the panel's own size, cut to whole units: 720.6 becomes 720.
  // Other values are used as passed.
  const float refWidth = root_width == -1 ? std::trunc(own.width) : static_cast<float>(root_width);
  const float refHeight = root_height == -1 ? std::trunc(own.height) : static_cast<float>(root_height);
  const WebViewInsets insets = ComputeWebViewInsets(rootRect, own, refWidth, refHeight, WebViewPlugin::ScreenWidth(),
                                                    WebViewPlugin::ScreenHeight());
  // The axes are judged separately: a root_width of 0 leaves the left and right insets unscaled,
  // while top and bottom are still computed from root_height.
  if (!insets.horizontalScaled || !insets.verticalScaled)
    engine::Log::Warning("WebViewMB on '" + GetName() + "': reference size " + std::to_string(root_width) + "x" +
                         std::to_string(root_height) + " has no scale; insets of that axis are 0");
  engine::Log::Info(std::to_string(insets.top) + " " + std::to_string(insets.bottom) + " " + std::to_string(insets.left) +
                    " " + std::to_string(insets.right));
  view->SetSizeAdjust(AdjustSize);
  // The order here is top, left, bottom, right, unlike the log line above, which prints top,
  // bottom, left, right.
  view->SetInsets({insets.top, insets.left, insets.bottom, insets.right});
  view->SetBackgroundColor(kTransparent);
  view->SetShowSpinnerWhileLoading(false);
  return true;
}

// The callbacks are looked up when an event arrives, so they may be set or replaced after the
// subscription. The stored ids are what UnregisterHandlers needs to undo it.
void WebViewMB::RegisterHandlers(WebViewPlugin& view) {
  // The handlers hold a Ref instead of the bare pointer and check it on each event, so an event
  // that comes after this component is gone does nothing.
  engine::Ref<WebViewMB> self(this);
  closeSubscriptions_.push_back(view.SubscribeShouldClose([self](WebViewPlugin& v) {
    if (WebViewMB* mb = self.Get(); mb && mb->WebViewCloseAction) mb->WebViewCloseAction(&v);
    // The answer is true whether or not a callback is set; what the callback does has no say in
    // it.
    return true;
  }));
  loadSubscriptions_.push_back(view.SubscribeLoadComplete([self](WebViewPlugin& v, bool success, const std::string& error) {
    if (WebViewMB* mb = self.Get(); mb && mb->WebViewOnLoadCompleteAction) mb->WebViewOnLoadCompleteAction(&v, success, error);
  }));
}

// One registration of each goes, the latest first.
void WebViewMB::UnregisterHandlers(WebViewPlugin& view) {
  if (!closeSubscriptions_.empty()) {
    view.UnsubscribeShouldClose(closeSubscriptions_.back());
    closeSubscriptions_.pop_back();
  }
  if (!loadSubscriptions_.empty()) {
    view.UnsubscribeLoadComplete(loadSubscriptions_.back());
    loadSubscriptions_.pop_back();
  }
}

void WebViewMB::ShowView(WebViewPlugin& view) { view.Show(false, kNoEdge, kTransitionSeconds); }

// Sizes matter just when this call creates the view; with a view already held they are ignored.
// Loading does not make the view visible: that takes Show.
void WebViewMB::Load(const std::string& aUrl, int root_width, int root_height) {
  if (!webView_ && !CreateWebView(root_width, root_height)) return;
  WebViewPlugin* view = webView_.Get();
  if (!view) return;
  RegisterHandlers(*view);
  view->Load(aUrl);
}

void WebViewMB::LoadHTMLString(const std::string& htmlString, const std::string& baseUrl, int root_width,
                               int root_height) {
  if (!webView_ && !CreateWebView(root_width, root_height)) return;
  WebViewPlugin* view = webView_.Get();
  if (!view) return;
  // Subscribed before the load starts, so that its completion cannot be missed.
  RegisterHandlers(*view);
  view->LoadHTMLString(htmlString, baseUrl);
  // Unlike Load, HTML text is put on screen at once, without a separate call to Show.
  ShowView(*view);
  view->SetBackgroundColor(kTransparent);
}

// Subscribes to nothing: a view created here reports no events to the callbacks until Load or
// LoadHTMLString runs.
void WebViewMB::Show(int root_width, int root_height) {
  if (!webView_ && !CreateWebView(root_width, root_height)) return;
  if (WebViewPlugin* view = webView_.Get()) ShowView(*view);
}

// Does nothing without a view, so the call from OnDisable after an explicit Hide is harmless.
void WebViewMB::Hide() {
  WebViewPlugin* view = webView_.Get();
  if (!view) return;
  view->Hide(false, kNoEdge, kTransitionSeconds);
  view->Close("");
  // Comes after Close, so the handlers are still subscribed while the view is being hidden and
  // closed.
  UnregisterHandlers(*view);
  // With the reference empty, the next Load or Show creates a view again and works out the insets
  // from its own sizes.
  webView_.Reset();
  // The view that goes takes its registrations with it.
  closeSubscriptions_.clear();
  loadSubscriptions_.clear();
  engine::Log::Info("DestroyWebView");
}

void WebViewMB::OnDestory() {
  if (WebViewPlugin* view = webView_.Get()) UnregisterHandlers(*view);
}

void WebViewMB::OnDisable() { Hide(); }

// Keeps the view and its subscriptions, unlike Hide, so the page can be shown again on return
// without loading it anew.
void WebViewMB::OnApplicationPause(bool paused) {
  WebViewPlugin* view = webView_.Get();
  if (paused) {
    engine::Log::Info("进入后台");
    if (view) view->Hide(false, kNoEdge, kTransitionSeconds);
  } else {
    engine::Log::Info("进入前台");
    if (view) ShowView(*view);
  }
}

// The Java side's web view (a javaside class) is registered here: WebViewMB hands it to scripts.
void RegisterWebViewPlugin() {
  // Registered with nothing but its base, which lets scripts receive and pass on the view; no
  // members of its own are added here.
  engine::ClassBuilder<javaside::WebViewPlugin>("WebViewPlugin").Base<engine::Component>();
}

// The two callback properties keep a pair of values: the script function, which reading the
// property returns, and a C++ wrapper around it, which the event handlers call.
void RegisterWebViewMB() {
  using javaside::WebViewPlugin;
  engine::ClassBuilder<WebViewMB>("WebViewMB")
      .Base<engine::Component>()
      .Method("Load", &WebViewMB::Load)
      .Method("LoadHTMLString", &WebViewMB::LoadHTMLString)
      .Method("Show", &WebViewMB::Show)
      .Method("Hide", &WebViewMB::Hide)
      .Method("OnDestory", &WebViewMB::OnDestory)
      .Field("AdjustSize", &WebViewMB::AdjustSize)
      .Property("webView", &WebViewMB::webView, &WebViewMB::SetWebView)
      .Property(
          "WebViewCloseAction", [](const WebViewMB& mb) { return mb.closeActionScript; },
          [](WebViewMB& mb, std::shared_ptr<engine::ScriptCallable> fn) {
            mb.closeActionScript = fn;
            // Cleared first, so that assigning no function removes the callback.
            mb.WebViewCloseAction = nullptr;
            if (fn)
              mb.WebViewCloseAction = [fn](WebViewPlugin* view) {
                auto push = [view](engine::CallFrame& f) { engine::TypeConv<WebViewPlugin*>::Push(f, view); };
                auto ignore = [](engine::CallFrame&) {};
                fn->Call(push, ignore);
              };
          })
      .Property(
          "WebViewOnLoadCompleteAction", [](const WebViewMB& mb) { return mb.loadCompleteActionScript; },
          [](WebViewMB& mb, std::shared_ptr<engine::ScriptCallable> fn) {
            mb.loadCompleteActionScript = fn;
            mb.WebViewOnLoadCompleteAction = nullptr;
            if (fn)
              mb.WebViewOnLoadCompleteAction = [fn](WebViewPlugin* view, bool success, const std::string& error) {
                // Pushes the script's arguments in order: view, success, error text. It captures
                // by reference, so it must not be kept beyond this call.
                auto push = [&](engine::CallFrame& f) {
                  engine::TypeConv<WebViewPlugin*>::Push(f, view);
                  f.PushBool(success);
                  f.PushString(error);
                };
                auto ignore = [](engine::CallFrame&) {};
                fn->Call(push, ignore);
              };
          });
}

}  // namespace Vantor::Platform
