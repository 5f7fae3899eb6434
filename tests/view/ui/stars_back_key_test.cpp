// The star row against a template with its named references, and the back key with its quit dialog
// against the Java stand-in's call log, driven from Lua and by injected keys and taps.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "foundation/scripting/refer_game_objects.h"
#include "javaside/java_runtime.h"
#include "view/render/anim_scale.h"
#include "view/ui/keyboard_input_handler.h"
#include "view/ui/ui_slider_stars.h"
#include "view_ui_fixture.h"

namespace view_ui_test {
namespace {

using Vantor::ReferGameObjects;
using Vantor::View::KeyboardInputHandler;
using Vantor::View::ScaleAnimation;
using Vantor::View::UISliderStars;

class StarsTest : public ViewUiTest {
 protected:
  // A row with a star template: reference 1 the fill image (fill 0.3), then "img_start_front" and
  // "anim". The row is built inactive and activated, as a template's tree is.
  void MakeRow() {
    SceneObject* row = MakeRect(canvas_, "row", Vector2{300, 60})->GetSceneObject();
    row->SetActive(false);
    RectTransform* star = MakeRect(row->GetComponent<RectTransform>(), "star", Vector2{50, 50});
    star->SetLocalPosition(Vector3{-100, 5, 7});
    star->SetLocalScale(Vector3{2, 2, 2});
    auto* fill = MakeRect(star, "fill", Vector2{50, 50})->GetSceneObject()->AddComponent<engine::Image>();
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillAmount(0.3f);
    fill->SetColor(engine::Color(1, 0.5f, 0, 1));
    SceneObject* front = MakeRect(star, "front", Vector2{16, 16})->GetSceneObject();
    front->AddComponent<engine::Image>()->SetColor(engine::Color(1, 0.8f, 0, 1));
    auto* refer = star->GetSceneObject()->AddComponent<ReferGameObjects>();
    refer->names = {"fill", "img_start_front", "anim"};
    refer->monos = {engine::Ref<engine::Object>(fill), engine::Ref<engine::Object>(front),
                    engine::Ref<engine::Object>(front->AddComponent<ScaleAnimation>())};
    stars_ = row->AddComponent<UISliderStars>();
    stars_->starTemplate = engine::Ref<SceneObject>(star->GetSceneObject());
    row->SetActive(true);
    SetGlobal<UISliderStars*>("stars", stars_);
  }
  // Per star: front shown (1/0), fill, tween playing (*), e.g. "1:1 1:0.5* 0:1".
  std::string Row() {
    std::ostringstream out;
    for (const auto& ref : stars_->starList) {
      auto* front = static_cast<SceneObject*>(ref->Get("img_start_front"));
      out << (front->ActiveSelf() ? 1 : 0) << ":" << static_cast<engine::Image*>(ref->Get(1))->GetFillAmount()
          << (static_cast<ScaleAnimation*>(ref->Get("anim"))->isPlaying() ? "*" : "") << " ";
    }
    return out.str();
  }
  UISliderStars* stars_ = nullptr;
};

TEST_F(StarsTest, FillsUpToTheValueAndFlashesThePartStar) {
  MakeRow();
  EXPECT_FALSE(stars_->starTemplate->ActiveSelf());
  Run("stars:SetStarCount(0, 5)");
  EXPECT_EQ(Eval("stars.starTemplate.name .. ',' .. stars.curStar .. ',' .. stars.starList[1].sceneObject.name"), "star,0,star_0");
  struct Case {
    const char* call;
    const char* row;
  };
  const Case cases[] = {
      {"stars.autoFlash = false; stars:SetStarCount(2.5, 5)", "1:1 1:1 1:0.5 0:1 0:1 "},
      {"stars.autoFlash = true; stars:SetStarCount(2.5, 5)", "1:1 1:1 1:1* 0:1 0:1 "},
      {"stars.autoFlash = true; stars:SetStarCount(3, 5)", "1:1 1:1 1:1 1:0 0:1 "},  // front on, fill 0
      {"stars.autoFlash = false; stars:SetStarCount(9, 5)", "1:1 1:1 1:1 1:1 1:1 "},  // clamped to 5
      {"stars:SetStarCount(-1, 5)", "1:0 0:1 0:1 0:1 0:1 "},                       // clamped to 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    Run(c.call);
    EXPECT_EQ(Row(), c.row);
  }
  Run("stars.autoFlash = false; stars:SetStarCount(2.5, 5)");
  // Side by side for the picture (a row has no layout group of its own).
  for (std::size_t i = 0; i < stars_->starList.size(); ++i)
    stars_->starList[i]->GetTransform()->SetLocalPosition(Vector3{-120.0f + 60.0f * static_cast<float>(i), 0, 0});
  Frame();
  SavePicture("stars.png");
}

TEST_F(StarsTest, CountChangesMakeAndTearDownStars) {
  MakeRow();
  Run("stars:SetStarCount(1, 2)");
  ASSERT_EQ(stars_->starList.size(), 2u);
  engine::Transform* first = stars_->starList[0]->GetTransform();
  EXPECT_EQ(first->GetSceneObject()->GetName(), "star_0");
  EXPECT_EQ(first->GetLocalPosition(), (Vector3{-100, 5, 0}));
  EXPECT_EQ(first->GetLocalScale(), (Vector3{1, 1, 1}));
  engine::Ref<SceneObject> second(stars_->starList[1]->GetSceneObject());
  // Down to one: the second star goes at once.
  Run("stars:SetStarCount(1, 1)");
  EXPECT_FALSE(second);
  EXPECT_EQ(Eval("stars.starCount .. ',' .. #stars.starList"), "1,1");
  // Up to three: the new stars keep the template's fill until the next call.
  Run("stars:SetStarCount(0, 3)");
  EXPECT_EQ(Row(), "1:0 0:0.3 0:0.3 ");
  EXPECT_EQ(stars_->starList[2]->GetSceneObject()->GetName(), "star_2");
  EXPECT_TRUE(stars_->starList[2]->GetSceneObject()->ActiveSelf());
  Run("stars:Refresh()");
  EXPECT_EQ(Row(), "1:0 0:0.3 0:0.3 ");
  Run(R"lua(
    local ok, err = pcall(stars.SetStarCount, stars, 1, -2)
    assert(not ok and err:find("UISliderStars.SetStarCount: star count -2 is negative", 1, true), err)
  )lua");
  // Destroying the row tears down its stars and the template.
  engine::Ref<SceneObject> star(stars_->starList[0]->GetSceneObject());
  engine::Ref<SceneObject> templ(stars_->starTemplate.Get());
  World().Destroy(stars_);
  Frame();
  EXPECT_FALSE(star);
  EXPECT_FALSE(templ);
}

class BackKeyTest : public ViewUiTest {
 protected:
  BackKeyTest() : java_(std::make_unique<javaside::JavaRuntime>()) {}

  // The handler with its dialog: a full-screen mask holding the sure and cancel buttons.
  KeyboardInputHandler* MakeHandler() {
    SceneObject* holder = World().CreateObject("keys");
    holder->SetActive(false);
    auto* handler = holder->AddComponent<KeyboardInputHandler>();
    engine::Image* mask = MakeTarget("mask", engine::Rect{0, 0, 1334, 750});
    engine::Image* sure = MakeTarget("sure", engine::Rect{400, 300, 200, 100}, mask);
    engine::Image* cancel = MakeTarget("cancel", engine::Rect{700, 300, 200, 100}, mask);
    handler->mask = engine::Ref<engine::Button>(mask->GetSceneObject()->AddComponent<engine::Button>());
    handler->sureBtn = engine::Ref<engine::Button>(sure->GetSceneObject()->AddComponent<engine::Button>());
    handler->cancelBtn = engine::Ref<engine::Button>(cancel->GetSceneObject()->AddComponent<engine::Button>());
    holder->SetActive(true);
    return handler;
  }
  std::size_t QuitCalls() const {
    return java_->Calls().To("com.morvane.vexo.qrtasdk.QRTASdkPlugin", "quitGame").size();
  }
  void Key() {
    engine::Input::PressKey(engine::KeyCode::Escape);
    RunInput();
  }
  void Click(const Vector2& at) {
    engine::Input::Tap(at);
    RunInput();
  }

  std::unique_ptr<javaside::JavaRuntime> java_;
};

TEST_F(BackKeyTest, BackAsksForTheConfirmationAndCancelCallsTheScriptOnce) {
  KeyboardInputHandler* handler = MakeHandler();
  Run(R"lua(
    cancelled = 0
    assert(KeyboardInputHandler.instance ~= nil)
    KeyboardInputHandler.QuitGame(function() cancelled = cancelled + 100 end)
    KeyboardInputHandler.QuitGame(function() cancelled = cancelled + 1 end)  -- replaces the first
  )lua");
  EXPECT_EQ(QuitCalls(), 2u);
  Run(R"lua(
    local h = KeyboardInputHandler.instance
    assert(h.mask.sceneObject.name == "mask" and h.sureBtn.sceneObject.name == "sure")
    assert(h.cancelBtn.sceneObject.name == "cancel" and h.renderCamera == nil and type(h.cancelCallback) == "function")
  )lua");
  Key();  // no EscapeKeyDown: the handler asks itself, without a callback
  EXPECT_EQ(QuitCalls(), 3u);
  EXPECT_FALSE(handler->cancelCallback.IsValid());
  Run("KeyboardInputHandler.QuitGame(function() cancelled = cancelled + 1 end)");
  Click(Vector2{800, 350});  // cancel
  EXPECT_EQ(Eval("cancelled"), "1");
  EXPECT_FALSE(handler->mask->GetSceneObject()->ActiveSelf());
  EXPECT_FALSE(World().QuitRequested());
  // A script's own answer to the back key.
  Run("pressed = 0; KeyboardInputHandler.instance.EscapeKeyDown = function() pressed = pressed + 1 end");
  Key();
  EXPECT_EQ(Eval("pressed"), "1");
  EXPECT_EQ(QuitCalls(), 4u);
}

TEST_F(BackKeyTest, ConfirmFinishesTheActivityAndQuitsWithZero) {
  MakeHandler();
  Run("KeyboardInputHandler.QuitGame(nil)");
  Click(Vector2{500, 350});  // sure
  EXPECT_EQ(java_->Calls().To("android.app.Activity", "finish", javaside::CallRecord::Kind::Instance).size(), 1u);
  EXPECT_TRUE(World().QuitRequested());
  EXPECT_EQ(World().ExitCode(), 0);
}

TEST_F(BackKeyTest, WithoutAHandlerTheCallIsMadeAndTheCallbackReleased) {
  const std::size_t before = lua_.Server().ReferenceCount();
  Run("KeyboardInputHandler.QuitGame(function() end)");
  EXPECT_EQ(QuitCalls(), 1u);
  EXPECT_EQ(lua_.Server().ReferenceCount(), before);
  // A handler that is destroyed gives up its callback and the instance slot.
  KeyboardInputHandler* handler = MakeHandler();
  Run("KeyboardInputHandler.QuitGame(function() end)");
  EXPECT_GT(lua_.Server().ReferenceCount(), before);
  World().Destroy(handler);
  Frame();
  EXPECT_EQ(lua_.Server().ReferenceCount(), before);
  EXPECT_EQ(Eval("KeyboardInputHandler.instance"), "nil");
}

}  // namespace
}  // namespace view_ui_test
