// AnimationTool: the singleton's object and its scene-load rule, show / hide / destroy with alpha and
// scale, Scale from the current size, Wait and the global pause, reused tweens, and routines whose
// object, tween or argument is gone.

#include <gtest/gtest.h>

#include "anim_test_support.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "view/render/anim_alpha.h"
#include "view/render/anim_scale.h"
#include "view/render/anim_tool.h"

namespace anim_test {
namespace {

using Vantor::View::AlphaAnimation;
using Vantor::View::AnimationTool;
using Vantor::View::ScaleAnimation;

// Drives the static AnimationTool calls on a UI panel and reads back its image alpha, local scale
// and active state after fixed 0.25 s frames. A tween's first step shows its start again, so a run
// of 0.5 s needs three frames to reach its end. Calls that must outlast the panel or its tween are
// started as routines on a separate host object.
class AnimationToolTest : public AnimTest {
 protected:
  engine::SceneObject* Panel(const std::string& name = "panel") {
    engine::SceneObject* o = engine::RectTransform::CreateObject(World(), name);
    // Every call overwrites image_, so it refers to the newest panel; a test that makes two panels
    // can read just the second one's image through it.
    image_ = o->AddComponent<engine::Image>();
    return o;
  }
  engine::Vector3 ScaleOf(engine::SceneObject* o) { return o->GetTransform()->GetLocalScale(); }

  engine::Image* image_ = nullptr;
};

TEST_F(AnimationToolTest, TheSingletonLivesOnItsOwnObjectUntilTheNextSceneLoad) {
  AnimationTool* tool = AnimationTool::instance();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(tool->GetSceneObject()->GetName(), "AnimationTool");
  EXPECT_EQ(AnimationTool::instance(), tool);
  EXPECT_FALSE(tool->GetSceneObject()->SurvivesSceneLoad());
  // The Ref is taken before the load because the raw tool pointer can't be used afterwards, while
  // the Ref turns false once the component is gone.
  engine::Ref<AnimationTool> old(tool);
  World().RegisterScene("next", [](engine::World&) {});
  ASSERT_TRUE(World().LoadScene("next"));
  EXPECT_FALSE(old);
  EXPECT_NE(AnimationTool::instance(), nullptr);
  EXPECT_TRUE(AnimationTool::instance()->GetSceneObject()->IsAlive());
}

TEST_F(AnimationToolTest, ShowObjectWithAlphaActivatesAnInactiveObjectAndFadesItIn) {
  engine::SceneObject* panel = Panel();
  panel->SetActive(false);
  AnimationTool::ShowObjectWithAlpha(panel, 0.5f);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_FLOAT_EQ(image_->GetColor().a, 0.0f);
  // The two steps show 0 s and 0.25 s, so the fade is half way through its 0.5 s here; the next
  // step ends it and the fourth frame is slack.
  Frame(2);
  EXPECT_GT(image_->GetColor().a, 0.0f);
  EXPECT_LT(image_->GetColor().a, 1.0f);
  Frame(2);
  EXPECT_FLOAT_EQ(image_->GetColor().a, 1.0f);
  EXPECT_FALSE(panel->GetComponent<AlphaAnimation>()->isPlaying());
  EXPECT_EQ(log_.CountErrors(), 0u);
}

TEST_F(AnimationToolTest, HideObjectWithScaleShrinksHidesAndRestoresTheScale) {
  engine::SceneObject* panel = Panel();
  AnimationTool::HideObjectWithScale(panel, 0.3f, 1, 0);
  auto* scale = panel->GetComponent<ScaleAnimation>();
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(scale->from, engine::Vector3(1, 1, 1));
  // The scale arguments 1 and 0 go to x and y, while z stays 1 at both ends.
  EXPECT_EQ(scale->to, engine::Vector3(0, 0, 1));
  Frame(2);
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_LT(ScaleOf(panel).x, 1.0f);
  Frame();  // the step past 0.3 s shows (0, 0, 1), then the closing action runs
  EXPECT_FALSE(panel->ActiveSelf());
  // The scale is back at its starting size although the object is hidden, so activating it again
  // would not bring up a panel of zero size.
  EXPECT_EQ(ScaleOf(panel), engine::Vector3(1, 1, 1));
}

TEST_F(AnimationToolTest, DestroyObjectWithAlphaAndScaleDestroyTheObjectAtTheEnd) {
  engine::Ref<engine::SceneObject> faded(Panel("faded"));
  engine::Ref<engine::SceneObject> shrunk(Panel("shrunk"));
  AnimationTool::DestroyObjectWithAlpha(faded.Get(), 0.25f);
  AnimationTool::DestroyObjectWithScale(shrunk.Get(), 0.25f, 1, 0);
  // This step still shows the start. The next reaches 0.25 s, the full duration, and one more
  // frame leaves time for the destruction.
  Frame();
  EXPECT_TRUE(faded && shrunk);
  Frame(2);
  EXPECT_FALSE(faded);
  EXPECT_FALSE(shrunk);
}

TEST_F(AnimationToolTest, ScaleFromMinusOneStartsAtTheCurrentScaleX) {
  engine::SceneObject* panel = Panel();
  panel->GetTransform()->SetLocalScale(engine::Vector3(3, 3, 3));
  // The target comes before the start here, the reverse of HideObjectWithScale: 2 is the end and
  // -1 asks for the current x, 3. The z of 3 is replaced by 1 at once.
  AnimationTool::Scale(panel, 0.5f, 2, -1);
  EXPECT_EQ(ScaleOf(panel), engine::Vector3(3, 3, 1));
  Frame(3);
  EXPECT_EQ(ScaleOf(panel), engine::Vector3(2, 2, 1));
  EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(AnimationToolTest, AReusedTweenKeepsItsOwnSettings) {
  engine::SceneObject* panel = Panel();
  auto* alpha = panel->AddComponent<AlphaAnimation>();
  alpha->delay = 0.25f;
  alpha->animationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  // The tool finds the component already on the panel and overwrites from, to and duration, but
  // leaves delay and curve alone. At the third step t is 0.5, so the position is (0.5 - 0.25) /
  // 0.5 = 0.5 and the alpha 0.2 + 0.4 * 0.5 = 0.4.
  AnimationTool::Alpha(panel, 0.5f, 0.2f, 0.6f);
  EXPECT_EQ(panel->GetComponents<AlphaAnimation>().size(), 1u);
  EXPECT_FLOAT_EQ(alpha->delay, 0.25f);
  EXPECT_FLOAT_EQ(alpha->from, 0.2f);
  EXPECT_FLOAT_EQ(alpha->duration, 0.5f);
  Frame(3);  // delay, then half way on the linear curve
  EXPECT_FLOAT_EQ(image_->GetColor().a, 0.4f);
}

TEST_F(AnimationToolTest, WaitOfZeroEndsAtOnceAndAPausedWaitHolds) {
  auto* host = Add<StepRecorder>("host");
  EXPECT_FALSE(host->StartRoutine(AnimationTool::Wait(0)).IsRunning());
  EXPECT_EQ(AnimationTool::waitId, 1);

  engine::RoutineHandle wait = host->StartRoutine(AnimationTool::Wait(0.5f));
  engine::SceneObject* panel = Panel();
  AnimationTool::ShowObjectWithAlpha(panel, 1.0f);
  AnimationTool::isPaused = true;
  // Six frames are 1.5 s, three times the wait, so a wait that counted paused time would have
  // ended. The two frames after the pause supply the full 0.5 s.
  Frame(6);
  EXPECT_TRUE(wait.IsRunning());
  EXPECT_FLOAT_EQ(image_->GetColor().a, 0.0f);  // the tween obeys the pause too
  // isPaused is static and shared by waits and tweens, so it has to be cleared before either can
  // move on.
  AnimationTool::isPaused = false;
  Frame(2);
  EXPECT_FALSE(wait.IsRunning());
  EXPECT_GT(image_->GetColor().a, 0.0f);
}

TEST_F(AnimationToolTest, ADestroyedTweenEndsTheWaitAndTheClosingActionRunsOnTheLiveObject) {
  engine::SceneObject* panel = Panel();
  auto* host = Add<StepRecorder>("host");
  // The routine runs on the host, so it outlives the tween destroyed below and can still hide the
  // panel.
  engine::RoutineHandle hide = host->StartRoutine(AnimationTool::YieldHideObjectWithAlpha(engine::Ref(panel), 2.0f));
  Frame();
  World().Destroy(panel->GetComponent<AlphaAnimation>());
  Frame(2);
  EXPECT_FALSE(hide.IsRunning());
  EXPECT_FALSE(panel->ActiveSelf());

  engine::Ref<engine::SceneObject> gone(Panel("gone"));
  engine::RoutineHandle show = host->StartRoutine(AnimationTool::YieldShowObjectWithScale(gone, 2.0f, 0, 1));
  Frame();
  // Here the object itself goes, not just its tween: the routine must end without touching it and
  // without logging an error.
  World().Destroy(gone.Get());
  Frame(2);
  EXPECT_FALSE(show.IsRunning());
  EXPECT_EQ(log_.CountErrors(), 0u);
}

TEST_F(AnimationToolTest, ANullObjectFailsTheFirstStepWithAClearError) {
  AnimationTool::ShowObjectWithAlpha(nullptr, 1.0f);
  AnimationTool::Scale(nullptr, 1.0f, 1, -1);
  // Both errors are counted before any frame runs, so the null check happens during the call
  // itself. The message names the Yield routine, not the function that was called.
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error, "AnimationTool.YieldShowObjectWithAlpha: the object is null"), 1);
  EXPECT_EQ(log_.CountContaining(engine::LogLevel::Error, "AnimationTool.YieldScale: the object is null"), 1);
  Frame();
}

}  // namespace
}  // namespace anim_test
