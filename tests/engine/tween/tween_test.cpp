// Tweens: timing, eases and curves, kinds, cancelling and death with the owner; animation curves.

#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/content_value.h"
#include "engine/core/engine_types.h"
#include "engine/core/type_builder.h"
#include "engine/math/animation_curve.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "../world_test_support.h"

namespace ui_tween_test {
namespace {

using engine::AnimationCurve;
using engine::Ease;
using engine::Keyframe;
using engine::Tween;
using engine::Vector3;

// A component that also has an alpha, so a fade has something to drive. The tests read the public
// field to see what SetAlpha last wrote.
class Fader final : public engine::Component, public engine::AlphaTarget {
 public:
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
  float alpha = 1.0f;
};

// Each Frame() advances the world by 0.25 s, and the expected values below are counted in such
// steps. The target is made in a member initializer, so the base fixture must already have its
// world once it is constructed.
class TweenTest : public WorldTest {
 protected:
  engine::SceneObject* object_ = World().CreateObject("target");
};

TEST(TweenEase, CurvesKeepTheirEndsAndShape) {
  // The loop runs over each integer below Ease::Count, so an ease added before Count is checked
  // here with no change to the test.
  for (int e = 0; e < static_cast<int>(Ease::Count); ++e) {
    SCOPED_TRACE(e);
    // The ends are compared exactly, and t is clamped first: 2 counts as 1 and -1 as 0. The clamp
    // is on the input and not on the result, since the back eases below leave the range 0 to 1
    // midway.
    EXPECT_EQ(engine::EaseValue(static_cast<Ease>(e), 0.0f), 0.0f);
    EXPECT_EQ(engine::EaseValue(static_cast<Ease>(e), 1.0f), 1.0f);
    EXPECT_EQ(engine::EaseValue(static_cast<Ease>(e), 2.0f), 1.0f);
    EXPECT_EQ(engine::EaseValue(static_cast<Ease>(e), -1.0f), 0.0f);
  }
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Values worked by hand. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and its mirror at 0.75 is 1 -
  // 0.125 = 0.875. OutBounce at 0.5 falls in its second arc: 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75
  // = 0.765625.
  for (const Case& c : std::vector<Case>{{Ease::Linear, 0.3f, 0.3f},
                                         {Ease::InQuad, 0.5f, 0.25f},
                                         {Ease::OutQuad, 0.5f, 0.75f},
                                         {Ease::InOutQuad, 0.25f, 0.125f},
                                         {Ease::InOutQuad, 0.75f, 0.875f},
                                         {Ease::InCubic, 0.5f, 0.125f},
                                         {Ease::OutCubic, 0.5f, 0.875f},
                                         {Ease::InOutSine, 0.5f, 0.5f},
                                         {Ease::OutBounce, 0.5f, 0.765625f}}) {
    EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  }
  // Back eases overshoot, so a tweened value may pass below its start or beyond its end on the
  // way.
  EXPECT_LT(engine::EaseValue(Ease::InBack, 0.5f), 0.0f);
  EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.5f), 1.0f);
}

TEST_F(TweenTest, DelayThenStartThenValuesThenCompletion) {
  std::vector<std::string> events;
  Tween::Value(object_, 0.0f, 1.0f, 1.0f)
      .SetDelay(0.5f)
      .OnStart([&] { events.push_back("start"); })
      .OnUpdate([&](float v) { events.push_back(std::to_string(v).substr(0, 4)); })
      .OnComplete([&] { events.push_back("done"); });
  // A tween still waiting in its delay already counts as tweening.
  EXPECT_TRUE(Tween::IsTweening(object_));
  Frame();  // 0.25 s: still in the delay
  EXPECT_TRUE(events.empty());
  Frame(5);  // 0.5 .. 1.5 s
  // The frame that reaches 0.5 s uses up the delay exactly, so the tween starts there at progress
  // 0 and reports 0.00. Four more steps of 0.25 reach 1.00. The start callback comes before the
  // first update, and completion comes after the last update in the same frame.
  EXPECT_EQ(events, (std::vector<std::string>{"start", "0.00", "0.25", "0.50", "0.75", "1.00", "done"}));
  EXPECT_FALSE(Tween::IsTweening(object_));
  EXPECT_EQ(Tween::RunningCount(), 0u);
}

TEST_F(TweenTest, EasingShapesTheValueAndTheEndIsExact) {
  std::vector<float> values;
  // Half a second is two frames. The first is at progress 0.5, which gives 10 + 10 * 0.75 = 17.5.
  Tween::Value(object_, 10.0f, 20.0f, 0.5f).SetEase(Ease::OutQuad).OnUpdate([&](float v) { values.push_back(v); });
  Frame(2);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_FLOAT_EQ(values[0], 17.5f);  // OutQuad(0.5) = 0.75
  // An exact comparison on purpose: the last update must deliver the target itself, not a value
  // that rounding has left close to it.
  EXPECT_EQ(values[1], 20.0f);
}

TEST_F(TweenTest, MoveScaleAndFadeReadTheirStartWhenTheyBegin) {
  object_->GetTransform()->SetPosition({1, 0, 0});
  auto* fader = object_->AddComponent<Fader>();
  Tween::Move(object_, {3, 0, 0}, 0.5f).SetDelay(0.25f);
  Tween::Scale(object_, {2, 2, 2}, 0.5f);
  Tween::Fade(fader, 0.0f, 0.5f);
  // Moved during the delay: the move starts from here.
  object_->GetTransform()->SetPosition({2, 0, 0});
  Frame();
  // One frame is half of 0.5 s: the scale is halfway from 1 to 2 and the alpha halfway from 1 to
  // 0.
  EXPECT_EQ(object_->GetTransform()->GetLocalScale(), Vector3(1.5f, 1.5f, 1.5f));
  EXPECT_FLOAT_EQ(fader->alpha, 0.5f);
  // The delay ends exactly in this frame, so the move stands at progress 0. It reports x = 2, the
  // place the object was put during the delay; a start read at creation would give 1.
  EXPECT_EQ(object_->GetTransform()->GetPosition(), Vector3(2, 0, 0));
  Frame(2);
  EXPECT_EQ(object_->GetTransform()->GetPosition(), Vector3(3, 0, 0));
  EXPECT_EQ(object_->GetTransform()->GetLocalScale(), Vector3(2, 2, 2));
  EXPECT_EQ(fader->alpha, 0.0f);
}

TEST_F(TweenTest, CancelByObjectDropsOnlyThatObjectsTweensWithoutCompletion) {
  engine::SceneObject* other = World().CreateObject("other");
  int completedA = 0, completedB = 0;
  Tween::Value(object_, 0, 1, 0.5f).OnComplete([&] { ++completedA; });
  Tween::Value(object_, 0, 1, 0.5f).OnComplete([&] { ++completedA; });
  engine::TweenHandle b = Tween::Value(other, 0, 1, 0.5f).OnComplete([&] { ++completedB; });
  Frame();
  // Cancel returns how many tweens it dropped, so a second call on the same object finds none and
  // returns 0.
  EXPECT_EQ(Tween::Cancel(object_), 2u);
  EXPECT_EQ(Tween::Cancel(object_), 0u);
  // Three more frames pass the 0.5 s of all the tweens, so a cancelled tween that was still alive
  // would have completed by now.
  Frame(3);
  EXPECT_EQ(completedA, 0);
  EXPECT_EQ(completedB, 1);
  EXPECT_FALSE(b.IsRunning());
  b.SetDelay(3).Cancel();  // an ended tween's handle does nothing
}

TEST_F(TweenTest, ATweenDiesWithItsObject) {
  int updates = 0, completed = 0;
  Tween::Value(object_, 0, 1, 1.0f).OnUpdate([&](float) { ++updates; }).OnComplete([&] { ++completed; });
  Frame();
  EXPECT_EQ(updates, 1);
  // The tween is a quarter through when its owner goes. The five frames after this would have
  // finished it, so unchanged counters show that neither updates nor completion run for a dead
  // owner.
  World().DestroyImmediate(object_);
  Frame(5);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Tween::RunningCount(), 0u);
  // Without an owner no tween starts, yet the call still returns a handle that can be asked and
  // answers that it is not running.
  EXPECT_FALSE(Tween::Value(nullptr, 0, 1, 1).IsRunning());
}

TEST_F(TweenTest, TimeScaleHoldsScaledTweensOnly) {
  std::vector<float> scaled, unscaled;
  Tween::Value(object_, 0, 1, 1.0f).OnUpdate([&](float v) { scaled.push_back(v); });
  Tween::Value(object_, 0, 1, 1.0f).SetIgnoreTimeScale(true).OnUpdate([&](float v) { unscaled.push_back(v); });
  World().GetTime().SetTimeScale(0.0f);
  Frame(2);
  // At time scale 0 the scaled tween is still updated each frame, but with its value held at 0.
  // Ignoring the time scale lets the other move on by 0.25 per frame.
  EXPECT_EQ(scaled, (std::vector<float>{0.0f, 0.0f}));
  EXPECT_EQ(unscaled, (std::vector<float>{0.25f, 0.5f}));
}

TEST_F(TweenTest, CallbacksMayStartAndCancelTweens) {
  std::vector<std::string> events;
  // Declared ahead of the tween so that the callback can capture it by reference. The callback
  // first runs in Frame(), by which time the handle has been assigned.
  engine::TweenHandle self;
  self = Tween::Value(object_, 0, 1, 1.0f).OnUpdate([&](float v) {
    events.push_back("first " + std::to_string(v).substr(0, 4));
    if (v >= 0.5f) {
      // The tween cancels itself from inside its own callback, and the lines after this still use
      // the lambda's captures. The callback must therefore outlive the cancel until it returns.
      self.Cancel();
      // Lasts exactly one frame, so its single update is already the end value, 6.00.
      Tween::Value(object_, 5, 6, 0.25f).OnUpdate([&](float w) { events.push_back("second " + std::to_string(w).substr(0, 4)); });
    }
  });
  Frame(4);
  // The second tween is made in frame 2 and first steps in frame 3.
  EXPECT_EQ(events, (std::vector<std::string>{"first 0.25", "first 0.50", "second 6.00"}));
}

TEST_F(TweenTest, AFailingCallbackEndsOnlyItsTween) {
  int other = 0;
  // Created before the healthy tween on the same object, so the count below also shows that the
  // exception does not stop the others from being stepped in that frame.
  Tween::Value(object_, 0, 1, 1.0f).OnUpdate([](float) { throw std::runtime_error("boom"); });
  Tween::Value(object_, 0, 1, 1.0f).OnUpdate([&](float) { ++other; });
  Frame(2);
  EXPECT_EQ(other, 2);
  // The one left is the healthy tween, which is halfway through its second.
  EXPECT_EQ(Tween::RunningCount(), 1u);
  EXPECT_TRUE(log_.Contains("Exception in tween callback of 'target': boom"));
}

TEST_F(TweenTest, FadeNeedsAnAlpha) {
  // A transform is a component but no AlphaTarget. The fade is refused with a log entry and a
  // handle that is not running, and nothing is thrown.
  EXPECT_FALSE(Tween::Fade(object_->GetTransform(), 0.0f, 1.0f).IsRunning());
  EXPECT_TRUE(log_.Contains("has no alpha to fade"));
}

// Keys (0, 0, in 0, out 1.7) and (1, 1, in 0.3, out 0): the curve 1.7t - 0.7t^2.
AnimationCurve RisingCurve() { return AnimationCurve({Keyframe(0, 0, 0, 1.7f), Keyframe(1, 1, 0.3f, 0)}); }

TEST(AnimationCurveTest, HermiteSegmentsBetweenKeysClampedOutsideThem) {
  const AnimationCurve rising = RisingCurve();
  for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) EXPECT_NEAR(rising.Evaluate(t), 1.7f * t - 0.7f * t * t, 1e-6f) << t;
  // By hand: 1.7 * 0.5 - 0.7 * 0.25 = 0.85 - 0.175 = 0.675.
  EXPECT_NEAR(rising.Evaluate(0.5f), 0.675f, 1e-6f);
  // Outside the keys the curve holds its first or last value, and a curve without keys is 0
  // everywhere it is asked here.
  EXPECT_EQ(rising.Evaluate(-3), 0.0f);
  EXPECT_EQ(rising.Evaluate(7), 1.0f);
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  // Three keys: each segment takes its own two keys; an infinite tangent holds the left value.
  AnimationCurve stepped({Keyframe(0, 2), Keyframe(2, 4), Keyframe(1, 3, 0, std::numeric_limits<float>::infinity())});
  // The keys were given in the order 0, 2, 1, so the constructor has to sort them before segments
  // can be found.
  EXPECT_EQ(stepped.Keys()[1].time, 1.0f);
  EXPECT_EQ(stepped.Evaluate(0.5f), 2.5f);  // flat tangents: halfway between 2 and 3
  // The infinite out tangent belongs to the key at 1, so the segment from 1 to 2 stays at 3
  // instead of heading for 4.
  EXPECT_EQ(stepped.Evaluate(1.5f), 3.0f);
  EXPECT_NEAR(AnimationCurve::Linear(0, 10, 2, 20).Evaluate(0.5f), 12.5f, 1e-5f);
}

TEST(AnimationCurveTest, KeysStaySortedAndATimeTakenAgainIsReplaced) {
  AnimationCurve curve;
  // AddKey returns the index the key ends up at, not the order of adding: the key at time 0 goes
  // in front of the one at 1 and also gets 0.
  EXPECT_EQ(curve.AddKey(1, 10), 0);
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(0.5f, 7), 1);
  // The same time again overwrites the value 7 with 5 and adds no key, so the length stays 3.
  EXPECT_EQ(curve.AddKey(0.5f, 5), 1);
  EXPECT_EQ(curve.Length(), 3);
  EXPECT_EQ(curve.Evaluate(0.5f), 5.0f);
  curve.RemoveKey(1);
  // An index past the end is ignored. The curve is 5 at 0.5 both before and after the removal, so
  // the length is what shows that just one key went.
  curve.RemoveKey(9);
  EXPECT_EQ(curve.Length(), 2);
  EXPECT_EQ(curve.Evaluate(0.5f), 5.0f);  // flat ends: the smooth step from 0 to 10
}

// A component with a curve field, as a template or a data asset would set it.
class CurveHolder final : public engine::Component {
 public:
  AnimationCurve curve;
};

TEST(AnimationCurveTest, ACurveFieldReadsFromAContentValue) {
  engine::RegisterEngineTypes();
  // Registration outlasts the test body, so the check keeps a repeated run in the same process
  // from building the class twice.
  if (!engine::ClassOfOrNull<CurveHolder>())
    engine::ClassBuilder<CurveHolder>("Vantor.Test.CurveHolder").Field("curve", &CurveHolder::curve);
  auto key = [](double time, double value, double in, double out) {
    engine::ContentValue k;
    k.Set("time", time);
    k.Set("value", value);
    k.Set("inTangent", in);
    k.Set("outTangent", out);
    return k;
  };
  engine::ContentValue keys;
  // The later key is pushed first, so reading the content has to put the keys in time order.
  keys.Push(key(1, 1, 0.3, 0));
  keys.Push(key(0, 0, 0, 1.7));
  engine::ContentValue curve;
  curve.Set("keys", keys);
  CurveHolder holder;
  // The path a data asset takes: content becomes a variant, and SetMember converts that to the
  // type of the field. The names "keys", "time", "value", "inTangent" and "outTangent" are what
  // the conversion looks for.
  engine::SetMember(engine::ClassOf<CurveHolder>(), &holder, "curve", engine::VariantFromContent(curve));
  ASSERT_EQ(holder.curve.Length(), 2);
  EXPECT_NEAR(holder.curve.Evaluate(0.5f), 0.675f, 1e-6f);
  EXPECT_THROW(engine::SetMember(engine::ClassOf<CurveHolder>(), &holder, "curve", engine::Variant("flat")),
               engine::BindingError);
}

TEST_F(TweenTest, ACurveEasesTheTweenAndDecidesWhereItEnds) {
  std::vector<float> values;
  Tween::Value(object_, 0, 10, 1.0f).SetEase(RisingCurve()).OnUpdate([&](float v) { values.push_back(v); });
  // A curve that ends below its peak: the tween ends where the curve does.
  std::vector<float> punched;
  const AnimationCurve punch({Keyframe(0, 0), Keyframe(0.5f, 1), Keyframe(1, 0.5f)});
  Tween::Value(object_, 0, 10, 1.0f).SetEase(punch).OnUpdate([&](float v) { punched.push_back(v); });
  // One frame more than the tweens need: the four recorded values show that nothing is reported
  // after the end.
  Frame(5);
  ASSERT_EQ(values.size(), 4u);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const float t = 0.25f * static_cast<float>(i + 1);
    EXPECT_NEAR(values[i], 10 * (1.7f * t - 0.7f * t * t), 1e-4f) << t;
  }
  ASSERT_EQ(punched.size(), 4u);
  // Progress 0.5 meets the peak of 1, which is the full 10. At progress 1 the curve is 0.5, so the
  // tween finishes at 5 and does not jump to its target.
  EXPECT_NEAR(punched[1], 10.0f, 1e-5f);
  EXPECT_NEAR(punched[3], 5.0f, 1e-5f);
}

TEST_F(TweenTest, VectorValuesAndTheLocalYMoveLeaveEverythingElseAlone) {
  std::vector<Vector3> seen;
  Tween::Value(object_, Vector3(0, 0, 0), Vector3(4, 8, -4), 1.0f).OnUpdateVector([&](const Vector3& v) {
    seen.push_back(v);
  });
  object_->GetTransform()->SetLocalPosition({1, 2, 3});
  Tween::MoveLocalY(object_, 6, 0.5f).SetDelay(0.25f);
  // This frame uses up the delay, so the y move starts from the y it finds now, 2.
  Frame();
  // Others move x and z meanwhile: the y move keeps what they set.
  object_->GetTransform()->SetLocalPosition({5, 2, 7});
  Frame();
  // Halfway from 2 to 6 is 4. The x and z just set survive because the tween writes y alone.
  EXPECT_EQ(object_->GetTransform()->GetLocalPosition(), Vector3(5, 4, 7));
  Frame(2);
  EXPECT_EQ(object_->GetTransform()->GetLocalPosition(), Vector3(5, 6, 7));
  EXPECT_EQ(seen, (std::vector<Vector3>{{1, 2, -1}, {2, 4, -2}, {3, 6, -3}, {4, 8, -4}}));
}

}  // namespace
}  // namespace ui_tween_test
