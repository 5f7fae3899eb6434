// The web view: its layout arithmetic, its life with the plug-in's view, and its handlers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/core/scene_object.h"
#include "javaside/web_view_plugin.h"
#include "platform/web_view_layout.h"
#include "platform/web_view_mb.h"
#include "platform_test_support.h"

namespace platform_test {
namespace {

using engine::Rect;
using engine::RectTransform;
using javaside::WebViewPlugin;
using Vantor::Platform::ComputeWebViewInsets;
using Vantor::Platform::WebViewInsets;
using Vantor::Platform::WebViewMB;

// Checks the web view from its arithmetic up to its life cycle. The first tests call
// ComputeWebViewInsets directly with made-up rectangles. The others build a small UI tree with a
// panel in it, drive WebViewMB through loading, showing, hiding, pausing and disabling, and read
// the results from the plug-in's view. Much of this turns on two rules: each load registers one
// more pair of handlers, and Hide gives the view up, so the next Show starts with a new one.
TEST(WebViewLayout, InsetsScaleTheGapsToTheRootIntoScreenPixels) {
  const Rect root(-640, -360, 1280, 720);
  struct Case {
    const char* name;
    Rect own;
    float refWidth, refHeight;
    int top, bottom, left, right;
  };
  // Each gap is multiplied by screen size over reference size. For the centred half the left gap
  // is 320 and the factor 2560 / 1280 = 2, which gives 640. With the panel's own 640 as reference
  // the factor is 4, which gives 1280. Y grows upwards, so moving the panel up shrinks the top
  // inset. A gap of 0.1 becomes 0.2 and is cut to 0. A rectangle that sticks out by 60 gives 120,
  // not -120: the sign is dropped.
  const Case cases[] = {
      {"fills the root", root, 1280, 720, 0, 0, 0, 0},
      {"centred half", Rect(-320, -180, 640, 360), 1280, 720, 360, 360, 640, 640},
      {"moved up", Rect(-320, -80, 640, 360), 1280, 720, 160, 560, 640, 640},
      {"own size as reference", Rect(-320, -180, 640, 360), 640, 360, 720, 720, 1280, 1280},
      {"truncated toward zero", Rect(-639.9f, -359.9f, 1279.8f, 719.8f), 1280, 720, 0, 0, 0, 0},
      {"sticking out", Rect(-700, -400, 1400, 800), 1280, 720, 80, 80, 120, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WebViewInsets insets = ComputeWebViewInsets(root, c.own, c.refWidth, c.refHeight, 2560, 1440);
    EXPECT_EQ(insets.top, c.top);
    EXPECT_EQ(insets.bottom, c.bottom);
    EXPECT_EQ(insets.left, c.left);
    EXPECT_EQ(insets.right, c.right);
    EXPECT_TRUE(insets.horizontalScaled && insets.verticalScaled);
  }
}

// The axes are independent: a zero width leaves left and right at 0 with horizontalScaled false,
// while the top is still 180 * 2 = 360.
TEST(WebViewLayout, AZeroReferenceSizeNeverDivides) {
  const WebViewInsets insets = ComputeWebViewInsets(Rect(-640, -360, 1280, 720), Rect(-320, -180, 640, 360), 0, 720, 2560, 1440);
  EXPECT_FALSE(insets.horizontalScaled);
  EXPECT_EQ(insets.left, 0);
  EXPECT_EQ(insets.right, 0);
  EXPECT_EQ(insets.top, 360);
  // The rectangles lie apart here, so the zeros come from the missing references and not from gaps
  // that happen to be zero.
  const WebViewInsets both = ComputeWebViewInsets(Rect(0, 0, 1, 1), Rect(5, 5, 1, 1), 0, 0, 2560, 1440);
  EXPECT_EQ(both, WebViewInsets{});
  EXPECT_FALSE(both.verticalScaled);
}

class WebViewTest : public PlatformTest {
 protected:
  // Builds the tree the component measures against: a 1280 x 720 canvas with a 640 x 360 panel
  // centred in it, so the gaps are 320 at the sides and 180 above and below. The expected insets
  // below follow from these sizes. The actions only count and record, so tests can see how often
  // each one ran.
  WebViewTest() {
    engine::SceneObject* top = World().CreateObject("UIRoot");
    engine::SceneObject* camera = RectTransform::CreateObject(World(), "camera_2D", top->GetTransform());
    canvas_ = RectTransform::Of(RectTransform::CreateObject(World(), "CanvasRoot", camera->GetTransform()));
    canvas_->SetSizeDelta({1280, 720});
    panel_ = RectTransform::Of(RectTransform::CreateObject(World(), "panel", canvas_));
    panel_->SetSizeDelta({640, 360});
    mb_ = panel_->GetSceneObject()->AddComponent<WebViewMB>();
    mb_->WebViewCloseAction = [this](WebViewPlugin*) { ++closes_; };
    mb_->WebViewOnLoadCompleteAction = [this](WebViewPlugin*, bool success, const std::string& error) {
      loads_.push_back((success ? "ok " : "failed ") + error);
    };
  }
  // Needs a live view: it dereferences webView(), which is null after Hide().
  WebViewPlugin::Insets Insets() { return mb_->webView()->GetInsets(); }

  RectTransform* canvas_;
  RectTransform* panel_;
  WebViewMB* mb_;
  int closes_ = 0;
  std::vector<std::string> loads_;
};

TEST_F(WebViewTest, LoadMakesAFittedViewWithoutShowingIt) {
  // If the 50 to the right counted, the side insets would be 740 and 540 instead of 640 each. The
  // 100 upwards does count: (180 - 100) * 2 = 160 at the top and (180 + 100) * 2 = 560 at the
  // bottom.
  panel_->SetAnchoredPosition({50, 100});
  mb_->AdjustSize = true;
  mb_->Load("https://notice.example/today", 1280, 720);
  WebViewPlugin* view = mb_->webView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetSceneObject(), panel_->GetSceneObject());
  // Only the vertical offset of the panel moves its rectangle here.
  EXPECT_EQ(Insets(), (WebViewPlugin::Insets{160, 640, 560, 640}));
  EXPECT_TRUE(log_.Contains("CreateWebView"));
  // The log gives top, bottom, left, right, while WebViewPlugin::Insets lists top, left, bottom,
  // right.
  EXPECT_TRUE(log_.Contains("160 560 640 640"));
  EXPECT_TRUE(view->SizeAdjust());
  EXPECT_EQ(view->BackgroundColor().a, 0.0f);
  EXPECT_FALSE(view->ShowsSpinner());
  EXPECT_EQ(view->Url(), "https://notice.example/today");
  EXPECT_FALSE(view->IsVisible());
  // The result of the load is looked at only after a frame has run. Here it is a failure, and its
  // error text is handed on to the action.
  Frame();
  EXPECT_EQ(loads_, (std::vector<std::string>{"failed no web view on this platform"}));
}

TEST_F(WebViewTest, APanelFillingTheRootHasNoInsetsAndMinusOneMeansItsOwnSize) {
  panel_->SetAnchorMin({0, 0});
  panel_->SetAnchorMax({1, 1});
  panel_->SetSizeDelta({0, 0});
  mb_->Show(1280, 720);
  EXPECT_EQ(Insets(), (WebViewPlugin::Insets{0, 0, 0, 0}));
  EXPECT_TRUE(mb_->webView()->IsVisible());
  // Gives up the first view, so the next Show makes another one and measures the changed panel.
  mb_->Hide();

  panel_->SetAnchorMin({0.5f, 0.5f});
  panel_->SetAnchorMax({0.5f, 0.5f});
  panel_->SetSizeDelta({640, 360});
  // With -1 the panel's own 640 x 360 is the reference, so the factor is 4: 180 becomes 720 and
  // 320 becomes 1280.
  mb_->Show(-1, -1);
  EXPECT_EQ(Insets(), (WebViewPlugin::Insets{720, 1280, 720, 1280}));
}

TEST_F(WebViewTest, AZeroReferenceIsWarnedAboutAndLeavesThatAxisAtZero) {
  mb_->Show(0, 720);
  EXPECT_EQ(Insets(), (WebViewPlugin::Insets{360, 0, 360, 0}));
  EXPECT_TRUE(log_.Contains("has no scale"));
}

TEST_F(WebViewTest, LoadingTwiceRegistersTheHandlersTwiceAndHideRemovesOneOfEach) {
  mb_->Load("https://a.example", 1280, 720);
  mb_->Load("https://b.example", 1280, 720);
  // Kept in a local because webView() returns null after Hide(), while the old view can still be
  // inspected until the next frame.
  WebViewPlugin* view = mb_->webView();
  EXPECT_EQ(view->ShouldCloseHandlerCount(), 2u);
  EXPECT_EQ(view->LoadCompleteHandlerCount(), 2u);
  Frame();
  EXPECT_EQ(loads_.size(), 4u);  // two loads, each reported to two registrations

  mb_->Hide();
  EXPECT_EQ(mb_->webView(), nullptr);
  EXPECT_EQ(view->ShouldCloseHandlerCount(), 1u);
  EXPECT_EQ(view->LoadCompleteHandlerCount(), 1u);
  EXPECT_TRUE(view->IsClosed());
  EXPECT_TRUE(log_.Contains("DestroyWebView"));
  ASSERT_FALSE(view->Transitions().empty());
  const WebViewPlugin::Transition hide = view->Transitions().back();
  EXPECT_FALSE(hide.show);
  EXPECT_FALSE(hide.fade);
  EXPECT_EQ(hide.edge, WebViewPlugin::Edge::None);
  EXPECT_FLOAT_EQ(hide.duration, 0.4f);
  // The raw pointer dangles once the frame has destroyed the view. The Ref turns false instead, so
  // it can be tested afterwards.
  engine::Ref<WebViewPlugin> old(view);
  Frame();
  EXPECT_FALSE(old);  // the plug-in's done operation took its view away
}

TEST_F(WebViewTest, ThePagesCloseRequestReachesTheActionAndIsAllowed) {
  mb_->Load("https://a.example", 1280, 720);
  mb_->Load("https://a.example", 1280, 720);
  EXPECT_TRUE(mb_->webView()->RequestClose());
  // One request, but two loads have registered two handlers, so the action runs twice.
  EXPECT_EQ(closes_, 2);
}

TEST_F(WebViewTest, ShowAfterHideMakesAFreshViewWithFreshInsets) {
  mb_->Show(1280, 720);
  // The id is remembered instead of the pointer, as a new view could be given the address of the
  // destroyed one.
  const engine::InstanceId first = mb_->webView()->GetInstanceID();
  EXPECT_EQ(Insets().top, 360);
  mb_->Hide();
  Frame();
  // The panel is now as wide as the root, so the sides drop to 0, while the gaps of 180 above and
  // below still give 360.
  panel_->SetSizeDelta({1280, 360});
  mb_->Show(1280, 720);
  ASSERT_NE(mb_->webView(), nullptr);
  EXPECT_NE(mb_->webView()->GetInstanceID(), first);
  EXPECT_EQ(Insets(), (WebViewPlugin::Insets{360, 0, 360, 0}));
}

TEST_F(WebViewTest, HtmlIsShownOnATransparentBackground) {
  mb_->LoadHTMLString("<p>hello</p>", "https://base.example/", 1280, 720);
  WebViewPlugin* view = mb_->webView();
  EXPECT_EQ(view->Html(), "<p>hello</p>");
  EXPECT_EQ(view->BaseUrl(), "https://base.example/");
  // Unlike Load, this call shows the view by itself.
  EXPECT_TRUE(view->IsVisible());
  EXPECT_EQ(view->BackgroundColor().a, 0.0f);
  EXPECT_EQ(view->LoadCompleteHandlerCount(), 1u);
}

TEST_F(WebViewTest, DisablingHidesAndPauseOnlyHidesForAWhile) {
  mb_->Show(1280, 720);
  WebViewPlugin* view = mb_->webView();
  // A pause only makes the view invisible: it is not closed, and the same object is visible again
  // on resume. The two log texts mean entering the background and entering the foreground.
  // Disabling the component, by contrast, closes the view and drops the pointer.
  World().SendApplicationPause(true);
  EXPECT_TRUE(log_.Contains("进入后台"));
  EXPECT_FALSE(view->IsVisible());
  EXPECT_FALSE(view->IsClosed());
  World().SendApplicationPause(false);
  EXPECT_TRUE(log_.Contains("进入前台"));
  EXPECT_TRUE(view->IsVisible());

  mb_->SetEnabled(false);
  EXPECT_TRUE(view->IsClosed());
  EXPECT_EQ(mb_->webView(), nullptr);
}

TEST_F(WebViewTest, WithoutTheUiRootTheViewKeepsItsInsets) {
  // The fixture's UIRoot is still there. This object is made outside that tree and without
  // RectTransform::CreateObject, so there is no rectangle to measure and the insets keep their
  // defaults.
  auto* loose = World().CreateObject("loose")->AddComponent<WebViewMB>();
  loose->Show(1280, 720);
  ASSERT_NE(loose->webView(), nullptr);
  EXPECT_EQ(loose->webView()->GetInsets(), WebViewPlugin::Insets{});
  EXPECT_TRUE(log_.Contains("no UI rectangle"));
}

TEST_F(WebViewTest, OnDestoryRemovesOneRegistrationOfEach) {
  mb_->Load("https://a.example", 1280, 720);
  // Takes the handlers off but, unlike Hide(), leaves webView() set, which is why the counts can
  // still be read through it.
  mb_->OnDestory();
  EXPECT_EQ(mb_->webView()->ShouldCloseHandlerCount(), 0u);
  EXPECT_EQ(mb_->webView()->LoadCompleteHandlerCount(), 0u);
  mb_->OnDestory();  // nothing left: harmless
}

}  // namespace
}  // namespace platform_test
