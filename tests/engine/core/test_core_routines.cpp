// Routines: every wait, time scale 0, stopping (by handle, all, deactivate, destroy), exceptions.

#include <gmock/gmock.h>

#include "core_test_support.h"
#include "engine/core/routine.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes "<text>" into the journal when destroyed: shows that a stopped routine's locals are released.
struct Guard {
  // The journal is held by pointer and written in the destructor, so it must outlive the routine's
  // frame. A copy of a Guard would note its text a second time.
  Journal* journal;
  std::string text;
  ~Guard() { journal->push_back(text); }
};

class RoutineTest : public CoreTest {
 protected:
  // Leaves each test at frame 1 with an empty journal. A routine started in the test body
  // therefore notes "@1" for what runs at once and "@2" for what follows a one-frame wait.
  void SetUp() override {
    object = world->CreateObject("obj");
    host = object->AddComponent<Recorder>(journal, "host");
    Frame();  // host started; later frames journal only Update / LateUpdate around the routine pass
    journal.clear();
  }
  // Appends the current frame number, so an entry such as "r.step@2" checks both the order of
  // events and the frame they fall in.
  void Note(const std::string& text) {
    journal.push_back(text + "@" + std::to_string(world->GetTime().FrameCount()));
  }
  // Drops the entries that start with "host.", which the Recorder writes, and leaves those of the
  // routines. A routine's own text must not start that way or it would vanish here.
  Journal Routines() const {
    Journal out;
    for (const auto& e : journal)
      if (e.rfind("host.", 0) != 0) out.push_back(e);
    return out;
  }

  // The name is taken by value because a coroutine keeps its parameters in its own frame. A
  // reference to a temporary string would dangle after the first wait.
  Routine Steps(std::string name, int count) {
    Note(name + ".begin");
    for (int i = 0; i < count; ++i) {
      co_await NextFrame{};
      Note(name + ".step");
    }
    Note(name + ".end");
  }

  SceneObject* object = nullptr;
  Recorder* host = nullptr;
};

// Two steps take two frames, and the end is noted in the same resume as the last step: "r.step@3"
// then "r.end@3", both before that frame's LateUpdate.
TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenBetweenUpdateAndLateUpdate) {
  RoutineHandle h = host->StartRoutine(Steps("r", 2));
  EXPECT_THAT(journal, ElementsAre("r.begin@1"));
  EXPECT_TRUE(h.IsRunning());
  Frame(2);
  EXPECT_THAT(journal, ElementsAre("r.begin@1", "host.Update", "r.step@2", "host.LateUpdate", "host.Update", "r.step@3",
                                   "r.end@3", "host.LateUpdate"));
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, RoutineThatNeverWaitsEndsInsideStart) {
  // A coroutine lambda reads its captures through the lambda object, not from the coroutine frame.
  // The lambdas in these tests are named locals so that they outlive each resume.
  auto immediate = [this]() -> Routine {
    Note("once");
    co_return;
  };
  RoutineHandle h = host->StartRoutine(immediate());
  EXPECT_FALSE(h.IsRunning());
  EXPECT_THAT(journal, ElementsAre("once@1"));
}

TEST_F(RoutineTest, NextFrameStartedDuringUpdateWaitsForTheNextFrame) {
  // The routine begins in frame 2's Update, before that frame's routine pass, and still must not
  // step until frame 3. The single "r.begin" shows that the action runs for one Update only,
  // although two frames pass.
  host->On("Update", [&](Recorder& self) { self.StartRoutine(Steps("r", 1)); });
  Frame(2);
  EXPECT_THAT(Routines(), ElementsAre("r.begin@2", "r.step@3", "r.end@3"));
}

TEST_F(RoutineTest, WaitForSecondsUsesScaledTimeAndTimeScaleZeroHoldsIt) {
  auto timed = [this]() -> Routine {
    Note("begin");
    co_await WaitForSeconds{0.25f};
    Note("after 0.25s");
  };
  host->StartRoutine(timed());  // at t = 0.1 (frame 1)
  Frame(2);                     // t = 0.3: not yet (due at 0.35)
  EXPECT_THAT(Routines(), ElementsAre("begin@1"));
  world->GetTime().SetTimeScale(0.0f);
  // Ten frames pass with scaled time held at 0.3, which brings the frame count to 13. The wait
  // then ends in frame 14, when a doubled step takes time to 0.5, past 0.35.
  Frame(10);
  EXPECT_THAT(Routines(), ElementsAre("begin@1"));
  world->GetTime().SetTimeScale(2.0f);
  Frame();  // t = 0.5
  EXPECT_THAT(Routines(), ElementsAre("begin@1", "after 0.25s@14"));
}

TEST_F(RoutineTest, TimeScaleZeroStillRunsNextFrameWaits) {
  world->GetTime().SetTimeScale(0.0f);
  host->StartRoutine(Steps("r", 1));
  Frame();
  EXPECT_THAT(Routines(), ElementsAre("r.begin@1", "r.step@2", "r.end@2"));
}

// All start at t = 0.1 and frames advance by 0.1. "early" is due at 0.25 and wakes in frame 3 (t =
// 0.3), both ties are due at 0.35 and wake in frame 4, and "late" is due at 0.45 and wakes in
// frame 5. Equal wake times keep their start order, and a wait of zero still takes until the next
// frame.
TEST_F(RoutineTest, TimedWaitsWakeInWakeTimeOrder) {
  auto sleeper = [this](std::string name, float seconds) -> Routine {
    co_await WaitForSeconds{seconds};
    Note(name);
  };
  host->StartRoutine(sleeper("late", 0.35f));
  host->StartRoutine(sleeper("early", 0.15f));
  host->StartRoutine(sleeper("tie-first", 0.25f));
  host->StartRoutine(sleeper("tie-second", 0.25f));
  host->StartRoutine(sleeper("zero", 0.0f));
  Frame(4);
  EXPECT_THAT(Routines(), ElementsAre("zero@2", "early@3", "tie-first@4", "tie-second@4", "late@5"));
}

TEST_F(RoutineTest, WaitForEndOfFrameResumesAfterLateUpdate) {
  auto endOfFrame = [this]() -> Routine {
    co_await WaitForEndOfFrame{};
    Note("end1");
    co_await WaitForEndOfFrame{};  // begun during the end-of-frame pass: the next frame's end
    Note("end2");
  };
  host->On("Update", [&](Recorder& self) { self.StartRoutine(endOfFrame()); });
  Frame(2);
  EXPECT_THAT(journal, ElementsAre("host.Update", "host.LateUpdate", "end1@2", "host.Update", "host.LateUpdate",
                                   "end2@3"));
}

TEST_F(RoutineTest, WaitingForAnotherRoutineGoesOnRightAfterItsEnd) {
  auto outer = [this]() -> Routine {
    RoutineHandle inner = host->StartRoutine(Steps("inner", 2));
    // The outer routine resumes within the pass that ends the inner one, so "outer.after" carries
    // the same frame number as "inner.end".
    co_await inner;
    Note("outer.after");
    co_await inner;  // no longer running: goes on at once
    Note("outer.again");
  };
  host->StartRoutine(outer());
  Frame(2);
  EXPECT_THAT(Routines(), ElementsAre("inner.begin@1", "inner.step@2", "inner.step@3", "inner.end@3", "outer.after@3",
                                      "outer.again@3"));
}

TEST_F(RoutineTest, WaitingForAStoppedRoutineGoesOnInTheNextRoutinePass) {
  RoutineHandle inner = host->StartRoutine(Steps("inner", 100));
  // The handle is captured by copy, and the lambda itself stays alive in the test body while the
  // routine waits.
  auto outer = [this, inner]() -> Routine {
    co_await inner;
    Note("outer.after");
  };
  host->StartRoutine(outer());
  // The stop comes in frame 2's Update, ahead of the routine pass, so the waiting routine goes on
  // in that same frame. A stopped routine counts as ended for whoever waits on it.
  host->On("Update", [&](Recorder& self) { self.StopRoutine(inner); });
  Frame();
  EXPECT_THAT(Routines(), ElementsAre("inner.begin@1", "outer.after@2"));
}

TEST_F(RoutineTest, WaitObjectIsPolledOncePerFrameFromTheNextFrame) {
  int polls = 0;
  bool ready = false;
  auto waiter = [&]() -> Routine {
    co_await WaitUntil([&] {
      ++polls;
      return ready;
    });
    Note("ready");
    co_await WaitWhile([&] { return ready; });
    Note("not ready");
  };
  host->StartRoutine(waiter());
  // Starting the wait does not poll the condition. The first poll comes in frame 2, so three
  // frames make exactly three polls.
  EXPECT_EQ(polls, 0);
  Frame(3);
  EXPECT_EQ(polls, 3);
  ready = true;
  Frame();
  EXPECT_THAT(Routines(), ElementsAre("ready@5"));
  // The WaitWhile began in frame 5, and its first poll here in frame 6 still sees ready as true.
  // Clearing the flag afterwards lets frame 7 end the wait.
  Frame();
  ready = false;
  Frame();
  EXPECT_THAT(Routines(), ElementsAre("ready@5", "not ready@7"));
}

// A component that other routines can wait on.
class Download final : public Component, public WaitObject {
 public:
  bool done = false;
  // Polled while a routine waits on this component. Returning false ends the wait.
  bool KeepWaiting() override { return !done; }
};

TEST_F(RoutineTest, WaitingOnAComponentEndsWhenItFinishesOrIsDestroyed) {
  Download* finishing = world->CreateObject("finishing")->AddComponent<Download>();
  Download* doomed = world->CreateObject("doomed")->AddComponent<Download>();
  auto waitOn = [this](Download* download, std::string name) -> Routine {
    co_await *download;
    Note(name);
  };
  host->StartRoutine(waitOn(finishing, "finished"));
  host->StartRoutine(waitOn(doomed, "gone"));
  Frame();
  finishing->done = true;
  // The doomed component never sets done, so its wait can end only because the component is
  // destroyed. Both routines then go on in frame 3.
  world->DestroyImmediate(doomed->GetSceneObject());
  Frame();
  EXPECT_THAT(Routines(), ElementsAre("finished@3", "gone@3"));
}

TEST_F(RoutineTest, StopByHandleReleasesTheRoutinesLocals) {
  auto guarded = [this]() -> Routine {
    Guard guard{&journal, "released"};
    while (true) co_await NextFrame{};
  };
  RoutineHandle h = host->StartRoutine(guarded());
  Frame();
  EXPECT_TRUE(h.IsRunning());
  // The locals are released inside this call: the journal is checked before another frame runs.
  host->StopRoutine(h);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_THAT(Routines(), ElementsAre("released"));
  host->StopRoutine(h);  // twice: nothing
}

TEST_F(RoutineTest, StopRoutineOfAnotherComponentIsIgnored) {
  Host* other = object->AddComponent<Host>();
  RoutineHandle h = host->StartRoutine(Steps("r", 100));
  // A handle can be stopped only through the component that started it. Another component, even on
  // the same object, leaves the routine running and logs a message.
  other->StopRoutine(h);
  EXPECT_TRUE(h.IsRunning());
  EXPECT_TRUE(log.Contains("runs on another component"));
}

TEST_F(RoutineTest, StopAllStopsOnlyThatComponentsRoutines) {
  Host* other = object->AddComponent<Host>();
  RoutineHandle a = host->StartRoutine(Steps("a", 100));
  RoutineHandle b = host->StartRoutine(Steps("b", 100));
  RoutineHandle c = other->StartRoutine(Steps("c", 100));
  host->StopAllRoutines();
  EXPECT_FALSE(a.IsRunning());
  EXPECT_FALSE(b.IsRunning());
  EXPECT_TRUE(c.IsRunning());
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
  // Captured by reference, since the handle exists only after StartRoutine returns. The body waits
  // one frame before reading it, so the assignment below has happened by then.
  RoutineHandle self;
  auto stopper = [&]() -> Routine {
    Guard guard{&journal, "released"};
    co_await NextFrame{};
    // A running coroutine can't be torn down in the middle of its own body, so the stop takes
    // effect at the next co_await. The Guard's entry therefore follows "after stop".
    host->StopRoutine(self);
    Note("after stop");
    co_await NextFrame{};
    Note("never");
  };
  self = host->StartRoutine(stopper());
  Frame(3);
  EXPECT_THAT(Routines(), ElementsAre("after stop@2", "released"));
  EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsRoutinesButDisablingTheComponentDoesNot) {
  RoutineHandle h = host->StartRoutine(Steps("r", 100));
  // Disabling the component silences its updates but not its routines, so the step in frame 2
  // still runs.
  host->SetEnabled(false);
  Frame();
  EXPECT_TRUE(h.IsRunning());
  EXPECT_THAT(Routines(), ElementsAre("r.begin@1", "r.step@2"));
  host->SetEnabled(true);
  object->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  // Activating the object again does not bring a stopped routine back. It would have to be started
  // anew.
  object->SetActive(true);
  Frame();
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, DeactivatingAnAncestorStopsRoutinesBelowIt) {
  SceneObject* parent = world->CreateObject("parent");
  object->GetTransform()->SetParent(parent->GetTransform());
  RoutineHandle h = host->StartRoutine(Steps("r", 100));
  parent->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, DestroyingTheHostStopsItsRoutinesAtTheEndOfTheFrame) {
  RoutineHandle h = host->StartRoutine(Steps("r", 100));
  // The deferred destroy leaves the host alive through frame 2, so the routine still takes its
  // step there and is stopped only afterwards.
  world->Destroy(host);
  Frame();
  EXPECT_FALSE(h.IsRunning());
  EXPECT_THAT(Routines(), ElementsAre("r.begin@1", "r.step@2"));
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnHostFinishesSafely) {
  auto suicidal = [this]() -> Routine {
    Guard guard{&journal, "released"};
    co_await NextFrame{};
    // The host is gone at once, so OnDisable and OnDestroy are journaled before the next note and
    // frame 2 has no LateUpdate. The code after this line touches only the fixture, not the
    // destroyed host.
    world->DestroyImmediate(object);
    Note("still running until the next wait");
    co_await NextFrame{};
    Note("never");
  };
  RoutineHandle h = host->StartRoutine(suicidal());
  Frame(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_THAT(journal, ElementsAre("host.Update", "host.OnDisable", "host.OnDestroy",
                                   "still running until the next wait@2", "released"));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
  auto faulty = [this]() -> Routine {
    Guard guard{&journal, "faulty released"};
    co_await NextFrame{};
    throw std::runtime_error("boom");
  };
  // Started first, so it throws ahead of "good" in frame 2's pass. The pass must carry on to the
  // other routine, which still takes all three steps and ends in frame 4.
  RoutineHandle bad = host->StartRoutine(faulty());
  RoutineHandle good = host->StartRoutine(Steps("good", 3));
  Frame(3);
  EXPECT_FALSE(bad.IsRunning());
  EXPECT_FALSE(good.IsRunning());
  EXPECT_THAT(Routines(), ElementsAre("good.begin@1", "faulty released", "good.step@2", "good.step@3", "good.step@4",
                                      "good.end@4"));
  EXPECT_TRUE(log.Contains("Error: Routine on 'obj' (Recorder) ended by an exception: boom"));
}

TEST_F(RoutineTest, AWaitObjectThatThrowsEndsItsRoutine) {
  auto waiter = [&]() -> Routine {
    // The exception comes from the poll, outside the coroutine's body, so the body is never
    // resumed and the log names the wait object as the source.
    co_await WaitUntil([]() -> bool { throw std::runtime_error("poll failed"); });
    Note("never");
  };
  RoutineHandle h = host->StartRoutine(waiter());
  Frame();
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.Contains("ended by an exception from its wait object: poll failed"));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  object->SetActive(false);
  // Calling Steps creates the coroutine suspended, and StartRoutine is what runs it. When the
  // start is refused, not even "r.begin" is noted and the returned handle reads as not running.
  RoutineHandle h = host->StartRoutine(Steps("r", 1));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_THAT(Routines(), IsEmpty());
  EXPECT_TRUE(log.Contains("Error: Routine couldn't be started on Recorder of 'obj': the object is inactive"));
}

TEST_F(RoutineTest, WaitingForItselfIsSkippedWithAnError) {
  RoutineHandle self;
  auto loop = [&]() -> Routine {
    co_await NextFrame{};
    // Waiting here would never end, so the wait is skipped and the body goes on in the same frame.
    co_await self;
    Note("went on");
  };
  self = host->StartRoutine(loop());
  Frame();
  EXPECT_THAT(Routines(), ElementsAre("went on@2"));
  EXPECT_TRUE(log.Contains("cannot wait for its own end"));
}

TEST_F(RoutineTest, HandleOutlivesTheWorld) {
  RoutineHandle h = host->StartRoutine(Steps("r", 100));
  // Ending the World stops the suspended routine, and the handle must still answer afterwards
  // without it.
  world.End();
  EXPECT_FALSE(h.IsRunning());
}

}  // namespace
}  // namespace engine::test
