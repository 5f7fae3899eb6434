#pragma once
// Helpers of the worker and database tests: waiting for the worker without timing, and running
// frames of the test World.

#include <functional>
#include <future>
#include <memory>

#include "engine/core/world.h"
#include "foundation/database/thread_work_manager.h"

namespace foundation_test {

// A work item from two lambdas.
class LambdaItem : public Vantor::ThreadWorkItem {
 public:
  LambdaItem(std::function<void()> onWorker, std::function<void()> onMain) {
    work = [fn = std::move(onWorker)](std::any&) {
      if (fn) fn();
    };
    callBack = std::move(onMain);
  }
  std::string failure;
  void OnWorkFailed(const std::string& message) override { failure = message; }
};

// Returns once the worker has run the work of every item queued before this call (items run in
// order, so a marker item's work running means all earlier ones have run).
inline void WaitForWorker(Vantor::ThreadWorkManager& manager) {
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> ran = done->get_future();
  manager.AddWork(std::make_unique<LambdaItem>([done] { done->set_value(); }, nullptr));
  ran.wait();
}

// Holds the worker inside one item's work until Open() (or destruction).
class WorkerGate {
 public:
  explicit WorkerGate(Vantor::ThreadWorkManager& manager) {
    auto entered = std::make_shared<std::promise<void>>();
    std::future<void> inside = entered->get_future();
    auto gate = gate_;
    manager.AddWork(std::make_unique<LambdaItem>(
        [entered, gate] {
          entered->set_value();
          gate->get_future().wait();
        },
        nullptr));
    inside.wait();
  }
  ~WorkerGate() { Open(); }
  void Open() {
    if (!opened_) gate_->set_value();
    opened_ = true;
  }

 private:
  std::shared_ptr<std::promise<void>> gate_ = std::make_shared<std::promise<void>>();
  bool opened_ = false;
};

inline void RunFrames(engine::World& world, int frames) {
  for (int i = 0; i < frames; ++i) world.RunFrame(1.0 / 30.0);
}

}  // namespace foundation_test
