#pragma once
// ABLoadTest: a developer component that exercises the loader. When started it creates the loader and
// loads the bundle index; once the index is in, it logs "TestLoadAB" and, three seconds later, loads
// `assetName` from the bundle named by the hashed file name of assetName + ".u3d" (with the timing
// mark "ResourcesLoad"); each completion writes the mark "complete" + asset name, instantiates the
// loaded template, destroys the instance and loads again 1.32 s later, for as long as the component
// lives (a failed load logs and ends the loop).
// Two routines that nothing starts are kept for manual runs (WebRequests, LoadUi), and an allocation
// exercise (AllocationTest).
// Thread: main thread only.

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Vantor::Loader {

class ABLoadTest final : public engine::Component {
 public:
  std::string assetName = "worldmap_small";
  // Fixed test addresses of WebRequests (empty: skipped).
  std::string testPageUrl;
  std::string testPictureUrl;
  std::string testBundleUrl;
  // Loads finished by the loop (diagnostics).
  int completedLoads = 0;

  engine::Routine WebRequests();
  engine::Routine LoadUi();
  // Fills and drops dictionaries, a hash table, arrays and a list of 6000 entries each; returns the
  // entries made.
  static int AllocationTest();

 protected:
  void Start() override;

 private:
  engine::Routine LoadLoop();
};

}  // namespace Vantor::Loader
