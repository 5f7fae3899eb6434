// The typewriters and the rolling number on the virtual clock (frames of 0.25 s): steps and tags,
// rolling a too-high text, exactly 100 high, Finish, restarts, speed rounding with its log line,
// rolling numbers half-way and one frame late, and onFinish released on destroy and on teardown.

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "foundation/scripting/tgui_utils.h"
#include "text_fixture.h"
#include "view/text/t_type_writer_effect.h"
#include "view/text/text_rolling_anim.h"
#include "view/text/typewriter_effect.h"

namespace view_text_test {
namespace {

using Vantor::View::TextRollingAnim;
using Vantor::View::TTypeWriterEffect;
using Vantor::View::TypewriterEffect;

// Runs the typewriters against a clock that moves 0.25 s a frame, so the expected texts follow
// from counting frames. The finish callback is a Lua function that raises the global `finished`,
// which also covers the path from C++ into the script. `Shown` records one text per frame, and the
// rolling number's tests reuse it.
class TypewriterTest : public TextTest {
 protected:
  // The shown text after each of `frames` frames.
  std::vector<std::string> Shown(const TText* t, int frames) {
    std::vector<std::string> out;
    for (int i = 0; i < frames; ++i) {
      // The text is read after the frame, so entry i is what shows at (i + 1) * 0.25 s.
      Frame();
      out.push_back(t->GetText());
    }
    return out;
  }
  // Can be called again within a test: the count goes back to 0 and `tw` names the new component.
  // Text and speed travel as globals, so tags and quotes in the text need no escaping in the Lua
  // source.
  TypewriterEffect* MakeTypewriter(TText* t, const std::string& text, int speed) {
    auto* tw = t->GetSceneObject()->AddComponent<TypewriterEffect>();
    SetGlobal("tw", static_cast<engine::Component*>(tw));
    SetGlobal("text", text);
    SetGlobal("speed", speed);
    Run("finished = 0; tw.onFinish = function() finished = finished + 1 end; tw:SetFullText(text); tw.charsPerSecond = speed");
    return tw;
  }
  int Finished() { return std::stoi(Eval("finished")); }
};

// The typing time is spread over the characters: 3 s for "abc" is one letter a second, so letters
// appear with the 4th, 8th and 12th frame, at indices 3, 7 and 11.
TEST_F(TypewriterTest, TimedTypingOneStepAGapApartAndTagsInOneStep) {
  TText* t = MakeText("", {200, 40});
  auto* tw = t->GetSceneObject()->AddComponent<TTypeWriterEffect>();
  SetGlobal("tw", static_cast<engine::Component*>(tw));
  Run("finished = 0; tw.onFinish = function() finished = finished + 1 end; tw:Play('abc', 3)");
  const std::vector<std::string> shown = Shown(t, 12);
  EXPECT_EQ(shown[2], "");
  EXPECT_EQ(shown[3], "a");  // 1 s
  EXPECT_EQ(shown[7], "ab");
  EXPECT_EQ(shown[10], "ab");
  EXPECT_EQ(shown[11], "abc");
  EXPECT_EQ(Eval("finished"), "1");
  EXPECT_FALSE(tw->isPlaying);

  // Tags count in the length: ten characters in 2.5 s make 0.25 s a step. The first step already
  // takes the whole tagged part, so typing ends after two steps.
  Run("tw:Play('x<b>y</b>z', 2.5)");  // a step every 0.25 s
  EXPECT_EQ(Shown(t, 2), (std::vector<std::string>{"x<b>y</b>", "x<b>y</b>z"}));
  Run("tw:Play('a<b>c', 1.25)");  // no second ">": all of it, finished
  EXPECT_EQ(Shown(t, 1), (std::vector<std::string>{"a<b>c"}));
  EXPECT_EQ(Eval("finished"), "3");
  // Three frames are run to see that the callback doesn't come again after the first step.
  Run("tw:Play('', 4)");  // nothing to type: finished at the first step, once
  Frame(3);
  EXPECT_EQ(Eval("finished"), "4");
  // `Stop` shows the full text at once and counts as finishing.
  Run("tw:Play('abc', 30); tw:Stop()");
  EXPECT_EQ(t->GetText(), "abc");
  EXPECT_EQ(Eval("finished"), "5");
}

TEST_F(TypewriterTest, ShowingKeepsTheNewestLinesInAFixedParent) {
  engine::RectTransform* box = MakeRect(canvas_, "box", {200, 30});
  engine::RectTransform* rect = MakeRect(box, "text", {200, 30});
  auto* t = rect->GetSceneObject()->AddComponent<TText>();
  t->SetFont(font_.Get());
  t->SetFontSize(kFontSize);
  auto* tw = rect->GetSceneObject()->AddComponent<TTypeWriterEffect>();
  tw->Play("a\nb\nc", 0);  // three lines, 60 high in a parent of 30
  Frame(5);
  EXPECT_EQ(t->GetText(), "a\nb\nc");
  // The text is 30 higher than its parent and moves up by that plus 5, so y is 35 and the last
  // lines are the ones in view.
  EXPECT_FLOAT_EQ(rect->GetAnchoredPosition().y, 60 - 30 + 5);
}

TEST_F(TypewriterTest, TypesAtItsSpeedKeepingTheOpenTagClosed) {
  TText* t = MakeText("", {400, 40});
  // Four characters a second is one a frame. The opening tag costs no frame of its own, and its
  // closing tag is added to the shown text while the real one has not been reached.
  MakeTypewriter(t, "<color=#ff0000>ab</color>c", 4);
  EXPECT_EQ(Shown(t, 3), (std::vector<std::string>{"<color=#ff0000>a</color>", "<color=#ff0000>ab</color>",
                                                  "<color=#ff0000>ab</color>c"}));
  EXPECT_EQ(Finished(), 1);
  Frame(2);
  EXPECT_EQ(Finished(), 1);
  EXPECT_EQ(Eval("tw.isActive"), "false");
}

// The height that decides is the rect's, which the test sets by hand: above 100 the text rolls,
// below 100 it finishes. The "z" at the end shows that characters are dropped from the front.
TEST_F(TypewriterTest, ATooHighTextRollsTwentyCharactersAFrameAndFinishesOnceItFits) {
  TText* t = MakeText("", {400, 120});
  TypewriterEffect* tw = MakeTypewriter(t, std::string(60, 'a') + "z", 1000);
  Frame(2);  // one character, then the rest (the first roll had nothing to drop)
  EXPECT_EQ(tw->mCutOffset, 1);
  EXPECT_EQ(t->GetText().size(), 60u);
  Frame();
  // Twenty more are dropped: 61 characters less 21 leave 40.
  EXPECT_EQ(tw->mCutOffset, 21);
  EXPECT_EQ(t->GetText().size(), 40u);
  EXPECT_EQ(Finished(), 0);
  t->GetRectTransform()->SetSizeDelta({400, 100});  // exactly the limit: no roll, no finish
  Frame(2);
  EXPECT_EQ(tw->mCutOffset, 21);
  EXPECT_EQ(Finished(), 0);
  EXPECT_TRUE(tw->isActive());
  // Finishing keeps what had been cut: the same 40 characters remain, and the full text does not
  // come back.
  t->GetRectTransform()->SetSizeDelta({400, 99});
  Frame();
  EXPECT_EQ(Finished(), 1);
  EXPECT_EQ(t->GetText(), std::string(39, 'a') + "z");
}

// `Finish` doesn't end the typing. It calls the callback and raises the speed to 100, and the
// typing then reaches its own end and calls again, hence the count of 2.
TEST_F(TypewriterTest, FinishCallsAtOnceAndAgainAtTheEndRestartsTypeFromTheStart) {
  TText* t = MakeText("", {400, 40});
  TypewriterEffect* tw = MakeTypewriter(t, std::string(30, 'a'), 4);
  Frame(2);
  Run("tw:Finish()");
  EXPECT_EQ(Finished(), 1);
  EXPECT_EQ(tw->charsPerSecond, 100);
  // 28 letters are left, which need 0.28 s at 100 a second, more than one frame.
  Frame(3);  // the fast speed catches up from the slow one's next due time
  EXPECT_EQ(t->GetText().size(), 30u);
  EXPECT_EQ(Finished(), 2);

  Run("tw:Restart()");
  // A restart sets its own speed of 15, whatever was set before.
  EXPECT_EQ(tw->charsPerSecond, 15);
  EXPECT_EQ(t->GetText(), "a");  // one step at once
  Run("tw:ResetToBeginning()");   // Finish first (active), then the same restart
  EXPECT_EQ(Finished(), 3);
  EXPECT_EQ(t->GetText(), "a");
  // A speed of 0 would give no usable gap between letters, so it is raised to the lowest speed, 1.
  Run("tw.charsPerSecond = 0");  // raised to 1 while typing
  Frame(4);
  EXPECT_EQ(tw->charsPerSecond, 1);
}

// The speed is length / time: 5 / 2 = 2.5 becomes 2, and 7 / 2 = 3.5 becomes 4. Dividing by a time
// of 0 gives the largest int, and 0 / 0 gives 1. Length counts UTF-16 units, so the last text has
// 3.
TEST_F(TypewriterTest, SpeedFromATimeRoundsHalfToEvenAndIsLogged) {
  TText* t = MakeText("", {400, 40});
  TypewriterEffect* tw = MakeTypewriter(t, "", 4);
  // `line` ends in the speed, the length and the time, in that order.
  struct Case {
    const char* text;
    float time;
    int speed;
    const char* line;
  };
  const Case cases[] = {
      {"abcde", 2, 2, "===========!!!!!2,5,2"},
      {"abcdefg", 2, 4, "===========!!!!!4,7,2"},
      {"abc", 0.5f, 6, "===========!!!!!6,3,0.5"},
      {"abc", 0, INT_MAX, "===========!!!!!2147483647,3,0"},
      {"", 0, 1, "===========!!!!!1,0,0"},
      {"\xe4\xbd\xa0\xf0\x9f\x98\x80", 1, 3, "===========!!!!!3,3,1"},  // a CJK unit and a surrogate pair
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SetGlobal("text", std::string(c.text));
    SetGlobal("time", static_cast<double>(c.time));
    Run("tw:SetFullTextWithTime(text, time)");
    EXPECT_EQ(tw->charsPerSecond, c.speed);
    EXPECT_EQ(log_.Count(engine::LogLevel::Info, c.line), 1);
    EXPECT_EQ(tw->mFullText, c.text);
  }
}

// A set `onFinish` holds one reference in the script state. The count must return to its starting
// value by each of three ways: `Destroy_Object`, a script calling `OnDestroy`, and real
// destruction.
TEST_F(TypewriterTest, OnFinishIsReleasedOnDestroyAndOnTeardown) {
  const int before = lua_.Server().ReferenceCount();
  TText* t = MakeText("", {400, 40});
  TypewriterEffect* torn = MakeTypewriter(t, "abc", 4);
  EXPECT_EQ(lua_.Server().ReferenceCount(), before + 1);
  Vantor::TGUIUtils::Destroy_Object(torn);
  EXPECT_FALSE(torn->onFinish);
  EXPECT_EQ(lua_.Server().ReferenceCount(), before);
  // The text remains usable after this call, as the next typewriter is added to its object.
  Vantor::TGUIUtils::Destroy_Object(t);  // not a typewriter: no slot takes it

  TypewriterEffect* destroyed = MakeTypewriter(t, "abc", 4);
  EXPECT_EQ(lua_.Server().ReferenceCount(), before + 1);
  Run("tw:OnDestroy()");
  EXPECT_EQ(lua_.Server().ReferenceCount(), before);
  // Set again after `OnDestroy`, so that the real destruction below has a reference to release.
  Run("tw.onFinish = function() end");
  EXPECT_EQ(lua_.Server().ReferenceCount(), before + 1);
  World().Destroy(destroyed);
  Frame();
  EXPECT_EQ(lua_.Server().ReferenceCount(), before);
}

// The typewriter still advances its position when there is no text beside it. `Restart` then
// returns before changing anything: the speed stays 7 instead of becoming 15.
TEST_F(TypewriterTest, WithoutATextRestartDoesNothing) {
  auto* tw = World().CreateObject("bare")->AddComponent<TypewriterEffect>();
  tw->SetFullText("abc");
  tw->charsPerSecond = 7;
  Frame();
  EXPECT_EQ(tw->mCurrentOffset, 1);
  tw->Restart();
  EXPECT_EQ(tw->charsPerSecond, 7);
  EXPECT_EQ(tw->mCurrentOffset, 1);
}

class RollingTest : public TypewriterTest {
 protected:
  // Leaves `IsReady` unset, so `SetNumber` has no effect until a test turns it on.
  TextRollingAnim* MakeRolling(TText* t) {
    auto* anim = t->GetSceneObject()->AddComponent<TextRollingAnim>();
    SetGlobal("anim", static_cast<engine::Component*>(anim));
    SetGlobal("label", static_cast<engine::Component*>(t));
    Run("anim.Text = label; anim.AnimTime = 1; anim.CurNum = 100");
    return anim;
  }
};

TEST_F(RollingTest, CountsFromTheOldNumberReachingTheTargetOneFrameLate) {
  TText* t = MakeText("", {200, 40});
  TextRollingAnim* anim = MakeRolling(t);
  Run("anim:SetNumber(200)");  // not ready: nothing
  EXPECT_EQ(anim->CurNum, 100);
  EXPECT_EQ(Eval("anim:NeedPlayAnim(5)"), "true");
  Run("anim.IsReady = true; anim:SetNumber(200)");
  // The difference is old minus new: 100 - 200 = -100.
  EXPECT_EQ(anim->AddNum, -100);
  // Each frame shows the number of the previous frame's stamp.
  EXPECT_EQ(Shown(t, 6), (std::vector<std::string>{"100", "125", "150", "175", "200", "200"}));
  EXPECT_EQ(Eval("anim.IsAnimPlaying"), "false");
  // This variant also sets the duration. From 200 to 0 in 0.5 s, one frame is half the way, so 100
  // follows 200.
  Run("anim:SetNumber1(0, 0.5)");
  EXPECT_FLOAT_EQ(anim->AnimTime, 0.5f);
  EXPECT_EQ(Shown(t, 2), (std::vector<std::string>{"200", "100"}));
  // Stopping freezes the shown number where it is and doesn't jump to the target.
  Run("anim:Stop()");
  Frame(3);
  EXPECT_EQ(t->GetText(), "100");
  Run("anim.CurNum = 0");
  EXPECT_EQ(Eval("anim:NeedPlayAnim(5)"), "false");
}

TEST_F(RollingTest, FarApartNumbersCountWithoutOverflow) {
  TText* t = MakeText("", {200, 40});
  TextRollingAnim* anim = MakeRolling(t);
  anim->CurNum = INT_MIN;
  anim->IsReady = true;
  anim->SetNumber(INT_MAX);
  // The true difference, -(2^32 - 1), doesn't fit an int and is held at the lowest one. `NumberAt`
  // must work from the full distance all the same, or the half-way value below would not be 0.
  EXPECT_EQ(anim->AddNum, INT_MIN);
  EXPECT_EQ(anim->NumberAt(anim->StartAnimTime), INT_MIN);
  EXPECT_EQ(anim->NumberAt(anim->StartAnimTime + 0.5f), 0);  // -2^31 + (2^32 - 1) / 2, truncated
  EXPECT_EQ(anim->NumberAt(anim->StartAnimTime + 1), INT_MAX);
  World().Destroy(anim);
  Frame();
  // No frame ran before the one above, so the label was empty until then. It now holds the
  // starting number, the lowest int, with its sign and all its digits.
  EXPECT_EQ(Eval("label.text"), "-2147483648");
}

}  // namespace
}  // namespace view_text_test
