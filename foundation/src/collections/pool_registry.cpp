// Out-of-line parts of the pools: their error lines and the SuperObjectPool registry.

#include "engine/core/log.h"
#include "foundation/collections/object_pool.h"
#include "foundation/collections/super_object_pool.h"

namespace Vantor::Utils::detail {

void ReportPoolError(std::string_view message) { engine::Log::Error(message); }

}  // namespace Vantor::Utils::detail

namespace Vantor::Pool {

// The map is a function-local static, so it is built on the first call and exists even for a
// caller that runs during static initialisation.
std::unordered_map<std::type_index, SuperObjectPool::Entry>& SuperObjectPool::registry() {
  static std::unordered_map<std::type_index, Entry> pools;
  return pools;
}

// An entry whose make is empty counts as unknown, just like a missing one, and throws. The
// returned reference survives later insertions, but not the removal of its entry.
SuperObjectPool::Entry& SuperObjectPool::Known(std::type_index type) {
  auto found = registry().find(type);
  if (found == registry().end() || !found->second.make) {
    throw Collections::KeyNotFoundError(std::string("SuperObjectPool: no pool was created for the type ") +
                                        type.name());
  }
  return found->second;
}

}  // namespace Vantor::Pool
