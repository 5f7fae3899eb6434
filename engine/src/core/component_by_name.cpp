// Components by registered class name: the registry's class test (a dynamic_cast thunk, so a
// derived component answers for its base classes too) handed to SceneObject's predicate lookups.

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace {

// The component class named, or null (logged) when the name is unknown or not a component.
const ClassInfo* ComponentClass(std::string_view className, const char* operation) {
  // Both failures end in the same null, and the log line tells them apart. The operation text
  // names the lookup the caller asked for, as in "GetComponent: no registered class named 'Foo'".
  const ClassInfo* cls = TypeRegistry::Global().Find(className);
  if (!cls) {
    Log::Warning(std::string(operation) + ": no registered class named '" + std::string(className) + "'");
    return nullptr;
  }
  if (!cls->IsComponent()) {
    Log::Warning(std::string(operation) + ": '" + std::string(className) + "' is not a component class");
    return nullptr;
  }
  return cls;
}

// The pointer is captured by value, so the test can outlive this call, but the ClassInfo must
// outlive the test.
auto InstanceTest(const ClassInfo* cls) {
  return [cls](const Component& c) { return cls->IsInstance(c); };
}

}  // namespace

// A refused name returns before the object is searched. Null can therefore mean a bad name, which
// was logged, or simply no match, which is not logged here.
Component* GetComponentByName(const SceneObject& object, std::string_view className) {
  const ClassInfo* cls = ComponentClass(className, "GetComponent");
  return cls ? object.GetComponentIf(InstanceTest(cls)) : nullptr;
}

// The result is empty both for a bad name and for no match. The conditional needs the explicit
// vector type, since an empty brace list cannot be one of its branches.
std::vector<Component*> GetComponentsByName(const SceneObject& object, std::string_view className) {
  const ClassInfo* cls = ComponentClass(className, "GetComponents");
  return cls ? object.GetComponentsIf(InstanceTest(cls)) : std::vector<Component*>{};
}

// includeInactive is handed on unchanged; this wrapper adds only the name check. The parent lookup
// below has no such choice.
Component* GetComponentInChildrenByName(const SceneObject& object, std::string_view className,
                                        bool includeInactive) {
  const ClassInfo* cls = ComponentClass(className, "GetComponentInChildren");
  return cls ? object.GetComponentInChildrenIf(InstanceTest(cls), includeInactive) : nullptr;
}

std::vector<Component*> GetComponentsInChildrenByName(const SceneObject& object, std::string_view className,
                                                      bool includeInactive) {
  const ClassInfo* cls = ComponentClass(className, "GetComponentsInChildren");
  return cls ? object.GetComponentsInChildrenIf(InstanceTest(cls), includeInactive) : std::vector<Component*>{};
}

// Follows the same rule as the other single lookups: null for a bad name or when no match is
// found.
Component* GetComponentInParentByName(const SceneObject& object, std::string_view className) {
  const ClassInfo* cls = ComponentClass(className, "GetComponentInParent");
  return cls ? object.GetComponentInParentIf(InstanceTest(cls)) : nullptr;
}

Component* AddComponentByName(SceneObject& object, std::string_view className) {
  const ClassInfo* cls = ComponentClass(className, "AddComponent");
  if (!cls) return nullptr;
  // Being a component class is enough for the lookups but not for adding: the class must also
  // report that it can be added, so a name that GetComponentByName accepts may be refused here.
  if (!cls->CanAdd()) {
    Log::Warning("AddComponent: '" + std::string(className) + "' cannot be added by name");
    return nullptr;
  }
  // The result of AddTo is returned as it is, so a caller must be ready for whatever it gives, as
  // well as for null from the checks above.
  return cls->AddTo(object);
}

}  // namespace engine
