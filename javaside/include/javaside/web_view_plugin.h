#pragma once
// javaside::WebViewPlugin: the web-view plug-in's view component, laid over the game by the platform.
//
// A desktop has no native web view: the component keeps everything it is told (size-adjust switch,
// insets in screen pixels, background, spinner, the page or HTML it should show, shows and hides), and
// a load ends in the next frame with failure ("no web view on this platform"), reported to the
// load-complete handlers. RequestClose() is the page's own close button: it asks the close handlers
// and, when none refuses, closes the view as Close() does. Close() (the plug-in's done operation)
// hides the view and destroys this component at the end of the frame.
//
// Handlers: each Subscribe adds one registration (the same function twice is called twice); events
// call them in registration order; a handler removed during an event is not called after that.
// Thread: main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"

namespace javaside {

class WebViewPlugin final : public engine::Component {
 public:
  // ORDER Edge: the numbers scripts see.
  enum class Edge { None = 0, Top = 1, Left = 2, Bottom = 3, Right = 4 };
  struct Insets {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    bool operator==(const Insets&) const = default;
  };
  struct Transition {
    bool show = false;
    bool fade = false;
    Edge edge = Edge::None;
    float duration = 0.0f;
  };
  using CloseHandler = std::function<bool(WebViewPlugin& view)>;
  using LoadHandler = std::function<void(WebViewPlugin& view, bool success, const std::string& error)>;
  using Subscription = std::uint64_t;

  static constexpr const char* kNoWebView = "no web view on this platform";


  void SetSizeAdjust(bool adjust) { sizeAdjust_ = adjust; }
  bool SizeAdjust() const { return sizeAdjust_; }
  void SetInsets(const Insets& insets) { insets_ = insets; }
  const Insets& GetInsets() const { return insets_; }
  void SetBackgroundColor(const engine::Color& color) { background_ = color; }
  const engine::Color& BackgroundColor() const { return background_; }
  void SetShowSpinnerWhileLoading(bool show) { spinner_ = show; }
  bool ShowsSpinner() const { return spinner_; }

  void Load(std::string url);
  void LoadHTMLString(std::string html, std::string baseUrl);
  void Show(bool fade, Edge edge, float duration);
  void Hide(bool fade, Edge edge, float duration);
  void Close(const std::string& reason);

  Subscription SubscribeShouldClose(CloseHandler handler);
  void UnsubscribeShouldClose(Subscription id);
  Subscription SubscribeLoadComplete(LoadHandler handler);
  void UnsubscribeLoadComplete(Subscription id);
  std::size_t ShouldCloseHandlerCount() const;
  std::size_t LoadCompleteHandlerCount() const;

  bool RequestClose();

  bool IsVisible() const { return visible_; }
  bool IsClosed() const { return closed_; }
  const std::string& Url() const { return url_; }
  const std::string& Html() const { return html_; }
  const std::string& BaseUrl() const { return baseUrl_; }
  int LoadCount() const { return loads_; }
  const std::vector<Transition>& Transitions() const { return transitions_; }

  // The screen size in pixels (the current World's facts).
  static int ScreenWidth();
  static int ScreenHeight();

 protected:
  void Update() override;

 private:
  template <class H>
  struct Slot {
    Subscription id;
    H handler;
    bool removed = false;
  };
  template <class H>
  static std::size_t LiveCount(const std::vector<Slot<H>>& slots);
  template <class H>
  static void Remove(std::vector<Slot<H>>& slots, Subscription id);

  bool sizeAdjust_ = false;
  Insets insets_;
  engine::Color background_{1.0f, 1.0f, 1.0f, 1.0f};
  bool spinner_ = true;
  std::string url_;
  std::string html_;
  std::string baseUrl_;
  int loads_ = 0;
  int pendingLoads_ = 0;
  bool visible_ = false;
  bool closed_ = false;
  std::vector<Transition> transitions_;
  Subscription nextId_ = 1;
  std::vector<Slot<CloseHandler>> closeHandlers_;
  std::vector<Slot<LoadHandler>> loadHandlers_;
  int raising_ = 0;
};

}  // namespace javaside
