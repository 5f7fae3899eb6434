// TickManager: one call per listed object per frame, in list order, with adds and removes during a pass.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "foundation/time/tick_manager.h"
#include "../test_support.h"

namespace {

using foundation_test::FoundationWorld;
using foundation_test::TempWorld;

struct Recorder : ITick {
  Recorder(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
  void Tick() override {
    log.push_back(name);
    if (onTick) onTick();
  }
  std::string name;
  std::vector<std::string>& log;
  std::function<void()> onTick;
};

TEST(TickManager, OrderAddsAndRemovesDuringAPass) {
  TempWorld world{FoundationWorld()};
  std::vector<std::string> log;
  Recorder a("a", log), b("b", log), c("c", log), d("d", log);
  TickManager::AddTick(&a);
  TickManager::AddTick(&b);
  TickManager::AddTick(&a);  // listed once
  TickManager::AddTick(&c);
  ASSERT_NE(TickManager::instance(), nullptr);
  EXPECT_EQ(TickManager::instance()->GetSceneObject()->GetName(), "TickManager");

  world.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));

  // Added during the pass: called in the same pass. Removing itself during the pass skips the next one.
  log.clear();
  a.onTick = [&] {
    TickManager::AddTick(&d);
    a.onTick = nullptr;
  };
  b.onTick = [&] {
    TickManager::RemoveTick(&b);
    b.onTick = nullptr;
  };
  world.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "d"}));  // c skipped this once
  log.clear();
  world.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"}));
}

TEST(TickManager, DestroyedEntriesLeaveTheListAndTheManagerComesBack) {
  std::vector<std::string> log;
  {
    TempWorld world{FoundationWorld()};
    Recorder a("a", log);
    {
      Recorder gone("gone", log);
      TickManager::AddTick(&gone);
    }  // an ITick takes itself off when destroyed
    TickManager::AddTick(&a);
    world.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));

    // Destroying the manager clears the list; the next AddTick makes a new manager.
    world.World().DestroyImmediate(TickManager::instance()->GetSceneObject());
    EXPECT_TRUE(TickManager::ticks().empty());
    TickManager::AddTick(&a);
    world.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
    TickManager::Clear();
    world.Frame();
    EXPECT_EQ(log.size(), 2u);
  }
  // The World is gone with its manager; the list is empty again.
  EXPECT_TRUE(TickManager::ticks().empty());
}

}  // namespace
