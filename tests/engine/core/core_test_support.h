#pragma once
// Shared pieces of the engine core tests: the shared temporary World, a log capture and a component
// that records its lifecycle moments.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "test_support/log_capture.h"
#include "test_support/temp_world.h"

namespace engine::test {

using vantor_test::LogCapture;

// The ordered list of moments seen by every Recorder of one test.
using Journal = std::vector<std::string>;

// A temporary World with frames of kStep seconds, a log capture and a journal (declared before the
// World, so that components writing to it during the World's teardown still find it).
class CoreTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.1;

  void Frame(int count = 1) { world.Frame(count); }

  LogCapture log;
  Journal journal;
  vantor_test::TempWorld world{{.prefix = "vantor-core-test-", .frameSeconds = kStep}};
};

// A component that writes "<name>.<Moment>" to a journal, and runs an optional action in any hook.
class Recorder : public Component {
 public:
  using Action = std::function<void(Recorder&)>;

  Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  const char* TypeName() const override { return "Recorder"; }

  // Runs once, at the named moment, then clears itself.
  void On(std::string moment, Action action) { actions_.push_back({std::move(moment), std::move(action)}); }
  void Throw(std::string moment) { throwAt_ = std::move(moment); }

  const std::string& Label() const { return label_; }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnBeforeTransformParentChanged() override { Note("OnBeforeTransformParentChanged"); }
  void OnTransformParentChanged() override { Note("OnTransformParentChanged"); }
  void OnTransformChildrenChanged() override { Note("OnTransformChildrenChanged"); }
  void OnRectTransformDimensionsChange() override { Note("OnRectTransformDimensionsChange"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)"); }
  void OnApplicationFocus(bool focused) override { Note(focused ? "OnApplicationFocus(true)" : "OnApplicationFocus(false)"); }
  void OnApplicationQuit() override { Note("OnApplicationQuit"); }

 private:
  void Note(const std::string& moment) {
    journal_.push_back(label_ + "." + moment);
    for (std::size_t i = 0; i < actions_.size(); ++i) {
      if (actions_[i].first != moment) continue;
      Action action = std::move(actions_[i].second);
      actions_.erase(actions_.begin() + static_cast<std::ptrdiff_t>(i));
      action(*this);
      break;
    }
    if (throwAt_ == moment) throw std::runtime_error(label_ + " failed in " + moment);
  }

  Journal& journal_;
  std::string label_;
  std::vector<std::pair<std::string, Action>> actions_;
  std::string throwAt_;
};

// A component with no hooks of its own (routines are hosted on it).
class Host : public Component {
 public:
  const char* TypeName() const override { return "Host"; }
};

// Entries of the journal that start with the prefix, in order.
inline Journal Only(const Journal& journal, std::string_view prefix) {
  Journal out;
  for (const auto& entry : journal)
    if (entry.rfind(prefix, 0) == 0) out.push_back(entry);
  return out;
}

}  // namespace engine::test
