#pragma once
// WebViewMB: shows a web page or an HTML string in the native web view, laid over the game and fitted
// to this component's UI panel.
//
// The view (javaside::WebViewPlugin, the platform's web-view plug-in) is added to this object on the
// first Load, LoadHTMLString or Show ("CreateWebView"); its insets come from the panel's place inside
// the UI root "camera_2D/CanvasRoot" under the top of this object's hierarchy (web_view_layout.h), with
// root_width / root_height as the reference size (-1: the panel's own width / height). Without the UI
// root, or without UI rectangles, creation stops before the insets are set.
//
// - Load: creates the view when there is none; then registers the close and load-complete handlers and
//   starts loading (it does not show the view). Loading twice registers the handlers twice.
// - LoadHTMLString: the same with an HTML text and base address, then shows the view on a fully
//   transparent background.
// - Show: creates the view when there is none, then shows it.
// - Hide: hides the view, tells the plug-in it is done, removes one registration of each handler,
//   forgets the view and logs "DestroyWebView"; the next call makes a fresh view.
// - OnDestory (called by scripts): removes one registration of each handler.
// - The close handler calls WebViewCloseAction (when set) and always lets the view close; the
//   load-complete handler calls WebViewOnLoadCompleteAction (when set).
// - Disabling the component hides the view (as Hide). Pausing the app logs "进入后台" and hides a live
//   view without closing it; resuming logs "进入前台" and shows it again.
// Every show and hide goes without fade, with no slide edge and a duration of 0.4 s.
//
// Thread: main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/type_frame.h"
#include "javaside/web_view_plugin.h"

namespace Vantor::Platform {

class WebViewMB final : public engine::Component {
 public:
  static constexpr const char* kUiRootPath = "camera_2D/CanvasRoot";
  static constexpr float kTransitionSeconds = 0.4f;

  using CloseAction = std::function<void(javaside::WebViewPlugin* view)>;
  using LoadCompleteAction = std::function<void(javaside::WebViewPlugin* view, bool success, const std::string& error)>;


  void Load(const std::string& aUrl, int root_width, int root_height);
  void LoadHTMLString(const std::string& htmlString, const std::string& baseUrl, int root_width, int root_height);
  void Show(int root_width, int root_height);
  void Hide();
  void OnDestory();

  javaside::WebViewPlugin* webView() const { return webView_.Get(); }
  void SetWebView(javaside::WebViewPlugin* view) { webView_ = engine::Ref<javaside::WebViewPlugin>(view); }

  CloseAction WebViewCloseAction;
  LoadCompleteAction WebViewOnLoadCompleteAction;
  // The script functions behind the two actions when scripts set them, so scripts can read them back.
  std::shared_ptr<engine::ScriptCallable> closeActionScript;
  std::shared_ptr<engine::ScriptCallable> loadCompleteActionScript;
  bool AdjustSize = false;

 protected:
  void OnDisable() override;
  void OnApplicationPause(bool paused) override;

 private:
  // Adds and sets up the view; false when it cannot be added.
  bool CreateWebView(int root_width, int root_height);
  void RegisterHandlers(javaside::WebViewPlugin& view);
  void UnregisterHandlers(javaside::WebViewPlugin& view);
  void ShowView(javaside::WebViewPlugin& view);

  engine::Ref<javaside::WebViewPlugin> webView_;
  std::vector<javaside::WebViewPlugin::Subscription> closeSubscriptions_;
  std::vector<javaside::WebViewPlugin::Subscription> loadSubscriptions_;
};

}  // namespace Vantor::Platform
