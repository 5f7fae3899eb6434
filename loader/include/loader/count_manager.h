#pragma once
// Reference counts of cached bundles and their delayed unloading.
//
// CountMananger raises and lowers the counts: whoever keeps assets of a bundle raises its count and
// lowers it when done; the loader raises the counts of a bundle's direct dependencies. A count that
// falls to 0 schedules the bundle's unload after ABDelayUnloadManager::delaySecondTime (unscaled
// seconds) and lowers its dependencies' counts in turn. A scheduled bundle that is wanted again before
// its time (a request, a dependency count, or Add) loses its schedule and its dependencies get their
// counts back, so the counts stay consistent whatever the order.
//
// Cycles: a count walk stops at a count of 0 and a schedule is dropped before its dependencies are
// walked, so a cyclic index ends every walk.
//
// Thread: main thread only; time is the current World's unscaled time.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vantor::Loader {

class CacheData;

class CountMananger {
 public:
  static int Add(std::int32_t hash);
  static int Add(const std::string& key);
  static int Subtract(std::int32_t hash);
  static int Subtract(const std::string& key);
  static int WillAdd(std::int32_t hash);
};

class ABDelayUnloadManager {
 public:
  static float delaySecondTime;

  static void Add(std::int32_t hash);
  static bool CheckRemove(std::int32_t hash);
  static bool IsScheduled(std::int32_t hash);
  static void AddDependenciesReferCount(CacheData& cache);
  // Once per frame after all per-frame work: unloads every due bundle whose count is still 0; every
  // due schedule is dropped either way.
  static void Update();

  static std::unordered_map<std::int32_t, double>& removeDic();
  static double Now();
};

}  // namespace Vantor::Loader
