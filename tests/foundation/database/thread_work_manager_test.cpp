// ThreadWorkManager: the worker, the per-frame hand-back, failures in work items and what happens to
// queued work when the manager goes away.

#include "foundation/database/thread_work_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "engine/core/scene_object.h"
#include "foundation/database/sql_thread_work_items.h"
#include "foundation/database/sqlite.h"
#include "../test_support.h"
#include "worker_support.h"

namespace {

using namespace foundation_test;
using Vantor::ThreadWorkManager;

// Where an item's callbacks were dropped and where it was destroyed. Written on either thread, read
// after WaitForWorker or FinishRetiredWorkers, which order the two.
struct ReleaseRecord {
  // Counts the calls instead of setting a flag, so a second drop would be noticed. The thread ids
  // start as "no thread", which equals no running thread's id.
  int drops = 0;
  std::thread::id droppedOn;
  std::thread::id destroyedOn;
};

// Reports its own release into a record that the test shares. The record is held by shared_ptr
// because the destructor still writes to it and the test reads it after the item is gone.
class TrackedItem : public LambdaItem {
 public:
  TrackedItem(std::shared_ptr<ReleaseRecord> record, std::function<void()> onMain)
      : LambdaItem(nullptr, std::move(onMain)), record_(std::move(record)) {}
  ~TrackedItem() override { record_->destroyedOn = std::this_thread::get_id(); }
  void DropCallbacks() override {
    // The base class lets go of the callbacks first; the record is then written on the same
    // thread.
    LambdaItem::DropCallbacks();
    ++record_->drops;
    record_->droppedOn = std::this_thread::get_id();
  }

 private:
  std::shared_ptr<ReleaseRecord> record_;
};

// The work stores its thread id, and the marker item of WaitForWorker orders that write before the
// read below. The id is shared because the lambda lives on inside the item, which may be destroyed
// after this function returns.
std::thread::id WorkerThreadId(ThreadWorkManager& manager) {
  auto id = std::make_shared<std::thread::id>();
  manager.AddWork(std::make_unique<LambdaItem>([id] { *id = std::this_thread::get_id(); }, nullptr));
  WaitForWorker(manager);
  return *id;
}

class ThreadWorkManagerTest : public ::testing::Test {
 protected:
  // Gives LoadScene a target that builds nothing, so a manager found after the load can only come
  // from a call that asked for one.
  void SetUp() override { env.World().RegisterScene("next", [](engine::World&) {}); }

  // Keeps the path in file for Rows(), so a test can follow one database at a time; a second call
  // would redirect Rows() to the new one.
  std::shared_ptr<Vantor::SQLite> MakeDb(const std::string& name) {
    file = (env.Root() / name).string();
    auto db = std::make_shared<Vantor::SQLite>();
    db->InitConnection(file);
    db->SyncExecute("CREATE TABLE t(a)", {});
    return db;
  }
  std::string Rows() { return Shell("sqlite3 " + Quote(file) + " 'SELECT count(*) FROM t'"); }

  TempWorld env{FoundationWorld()};
  std::string file;
};

TEST_F(ThreadWorkManagerTest, InstanceLivesOnItsOwnObjectUntilTheNextSceneLoad) {
  ThreadWorkManager* first = ThreadWorkManager::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetSceneObject()->GetName(), "ThreadWorkManager");
  EXPECT_EQ(ThreadWorkManager::instance(), first);
  // The id is read now because the scene load destroys the object. Ids are compared rather than
  // pointers, since a new object may get the address of the old one.
  const engine::InstanceId firstId = first->GetInstanceID();
  env.World().LoadScene("next");
  // Current() only looks up the manager, while instance() makes one when there is none.
  EXPECT_EQ(ThreadWorkManager::Current(), nullptr);
  ThreadWorkManager* second = ThreadWorkManager::instance();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->GetInstanceID(), firstId);
}

TEST_F(ThreadWorkManagerTest, AtMostOneHandBackPerFrameInOrder) {
  ThreadWorkManager& manager = *ThreadWorkManager::instance();
  std::vector<std::pair<int, std::int64_t>> handedBack;  // (item, frame)
  std::vector<int> worked;
  for (int i = 0; i < 5; ++i) {
    // The loop variable is captured by value, because both lambdas run after the loop has moved
    // on.
    manager.AddWork(std::make_unique<LambdaItem>([&worked, i] { worked.push_back(i); },
                                                 [&, i] { handedBack.emplace_back(i, env.World().GetTime().FrameCount()); }));
  }
  WaitForWorker(manager);
  // All five works have run before the first frame, so the worker does not wait for callbacks to
  // be handed back.
  EXPECT_EQ(worked, (std::vector<int>{0, 1, 2, 3, 4}));
  for (int frame = 1; frame <= 5; ++frame) {
    RunFrames(env.World(), 1);
    // Fatal, because back() needs an element. Exactly one more callback per frame is expected:
    // frame 1 brings item 0 and frame 5 brings item 4.
    ASSERT_EQ(handedBack.size(), static_cast<std::size_t>(frame));
    EXPECT_EQ(handedBack.back().first, frame - 1);
  }
}

// A large query result is freed by the worker that filled it, not in the frame; the script references
// of the callbacks are dropped on the main thread first.
TEST_F(ThreadWorkManagerTest, AnItemIsReleasedOnTheMainThreadAndDestroyedOnTheWorkerAfterItsCallback) {
  ThreadWorkManager& manager = *ThreadWorkManager::instance();
  const std::thread::id worker = WorkerThreadId(manager);
  auto record = std::make_shared<ReleaseRecord>();
  // The value -1 means the callback has not run. A 0 seen inside it proves that the callbacks are
  // dropped only after the call.
  int dropsSeenByCallback = -1;
  manager.AddWork(std::make_unique<TrackedItem>(record, [&] { dropsSeenByCallback = record->drops; }));
  WaitForWorker(manager);
  // The marker items queued earlier may take up frames of their own, so the number of frames is
  // bounded instead of fixed.
  for (int frame = 0; frame < 10 && dropsSeenByCallback < 0; ++frame) RunFrames(env.World(), 1);
  EXPECT_EQ(dropsSeenByCallback, 0);
  EXPECT_EQ(record->drops, 1);
  EXPECT_EQ(record->droppedOn, std::this_thread::get_id());
  WaitForWorker(manager);  // the worker destroys what was handed back before it runs the next work
  EXPECT_EQ(record->destroyedOn, worker);
}

TEST_F(ThreadWorkManagerTest, ACallbackThatDestroysItsManagerStillReleasesItsItem) {
  ThreadWorkManager& manager = *ThreadWorkManager::instance();
  auto record = std::make_shared<ReleaseRecord>();
  // The callback destroys the very manager that is calling it, so the item must still be released
  // once its manager is gone.
  manager.AddWork(std::make_unique<TrackedItem>(record, [&] { env.World().DestroyImmediate(manager.GetSceneObject()); }));
  WaitForWorker(manager);
  RunFrames(env.World(), 1);
  EXPECT_EQ(ThreadWorkManager::Current(), nullptr);
  // Ends the retired worker's part before the record is read, as its fields may be written on
  // either thread.
  ThreadWorkManager::FinishRetiredWorkers();
  EXPECT_EQ(record->drops, 1);
  EXPECT_EQ(record->destroyedOn, std::this_thread::get_id());  // its worker may have ended already
}

TEST_F(ThreadWorkManagerTest, AnExceptionInWorkIsCaughtReportedAndTheWorkerGoesOn) {
  ThreadWorkManager& manager = *ThreadWorkManager::instance();
  LogCapture log;
  std::vector<std::string> events;
  auto failing = std::make_unique<LambdaItem>([] { throw std::runtime_error("boom"); }, [&] { events.push_back("cb1"); });
  // AddWork takes over ownership, so this pointer holds only while the item lives. It is read
  // before any frame runs, since after its hand-back the item is destroyed.
  LambdaItem* failingItem = failing.get();
  manager.AddWork(std::move(failing));
  manager.AddWork(std::make_unique<LambdaItem>([&] { events.push_back("work2"); }, [&] { events.push_back("cb2"); }));
  WaitForWorker(manager);
  EXPECT_EQ(failingItem->failure, "boom");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "ThreadWorkManager: a work item failed: boom"), 1);
  RunFrames(env.World(), 3);
  // The failed item still gets its callback. "work2" comes first because the worker was finished
  // before the first frame; that wait also keeps the two threads from writing to events at the
  // same time.
  EXPECT_EQ(events, (std::vector<std::string>{"work2", "cb1", "cb2"}));
}

TEST_F(ThreadWorkManagerTest, AnExceptionInADatabaseItemReachesItsErrorCallback) {
  auto db = MakeDb("throw.db");
  ThreadWorkManager& manager = *ThreadWorkManager::instance();
  std::vector<std::string> events;
  auto item = std::make_unique<Vantor::SQLThreadQueryWorkItem>();
  item->sqlite = db;
  // The item is filled by hand so that its work can throw an exception of its own instead of
  // failing on SQL. The outcome is the same as for a failed statement: the error callback, then
  // the success callback with the same argument.
  item->work = [](std::any&) { throw std::runtime_error("disk on fire"); };
  item->suc = [&](const std::vector<engine::Variant>&, const std::any&) { events.push_back("success"); };
  item->err = [&](const std::string& message, const std::any& arg) {
    events.push_back("error " + message + " " + std::any_cast<std::string>(arg));
  };
  // Must be a std::string and not a literal, because the error callback casts the argument to
  // exactly that type.
  item->returnArg = std::string("ctx");
  manager.AddWork(std::move(item));
  WaitForWorker(manager);
  RunFrames(env.World(), 2);
  EXPECT_EQ(events, (std::vector<std::string>{"error disk on fire ctx", "success"}));
}

TEST_F(ThreadWorkManagerTest, AnExceptionInACallbackIsLoggedAndTheNextFrameGoesOn) {
  ThreadWorkManager& manager = *ThreadWorkManager::instance();
  LogCapture log;
  bool second = false;
  manager.AddWork(std::make_unique<LambdaItem>(nullptr, [] { throw std::runtime_error("script error"); }));
  manager.AddWork(std::make_unique<LambdaItem>(nullptr, [&] { second = true; }));
  WaitForWorker(manager);
  // The first frame runs the callback that throws and the second frame the next item's, so the
  // exception must not leave RunFrame.
  RunFrames(env.World(), 2);
  EXPECT_TRUE(second);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "ThreadWorkManager: a work item's callback failed: script error"), 1);
}

TEST_F(ThreadWorkManagerTest, SceneChangeWithQueuedWritesLosesNoneOfThem) {
  auto db = MakeDb("scene.db");
  std::atomic<int> callbacks{0};
  std::vector<engine::Variant> seenByLaterQuery;
  {
    // The gate opens at the closing brace of this block. LoadScene has to return while the worker
    // is still held, so destroying the manager cannot wait for its queue.
    WorkerGate gate(*ThreadWorkManager::instance());  // the writes stay queued behind it
    for (int i = 0; i < 50; ++i)
      db->ASyncExecute([&](const std::any&) { ++callbacks; }, nullptr, {}, "INSERT INTO t VALUES(@a0)",
                       {engine::Variant(i)});
    env.World().LoadScene("next");  // destroys the manager with 50 writes queued
    // The next call makes a new manager; its work starts only after the old queue is done.
    db->ASyncQuery([&](const std::vector<engine::Variant>& result, const std::any&) { seenByLaterQuery = result; },
                   nullptr, {}, "SELECT count(*) FROM t", {});
  }
  // Has to come after the block: with the gate shut, the old worker could not finish its queue.
  ThreadWorkManager::FinishRetiredWorkers();
  EXPECT_EQ(Rows(), "50\n");
  for (int i = 0; i < 100 && seenByLaterQuery.empty(); ++i) {
    WaitForWorker(*ThreadWorkManager::instance());
    RunFrames(env.World(), 1);
  }
  // One column and one row give four entries: column count 1, row count 2 with the header, the
  // column name and the value, so the count is at index 3.
  ASSERT_EQ(seenByLaterQuery.size(), 4u);
  EXPECT_EQ(seenByLaterQuery[3].AsInteger(), 50);
  EXPECT_EQ(callbacks.load(), 0);  // only the callbacks of the old manager's items are dropped
}

TEST_F(ThreadWorkManagerTest, WorldTeardownWithQueuedWritesLosesNoneOfThem) {
  auto db = MakeDb("exit.db");
  {
    WorkerGate gate(*ThreadWorkManager::instance());
    for (int i = 0; i < 20; ++i)
      db->ASyncExecute(nullptr, nullptr, {}, "INSERT INTO t VALUES(@a0)", {engine::Variant(i)});
    // The gate is still shut, so the shutdown too must return without waiting for the 20 writes.
    // They run once the block ends, and the call after it waits for them.
    env.End();  // shutdown: the manager goes with every other object
  }
  ThreadWorkManager::FinishRetiredWorkers();
  EXPECT_EQ(Rows(), "20\n");
}

}  // namespace
