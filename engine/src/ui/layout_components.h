#pragma once
// The components of one object that take part in layout, found without allocating: a rebuild looks at
// every rectangle of its root's subtree four times, and the fitters ask for sizes on every rebuild.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine::detail {

// A component as the layout interface I it implements.
template <class I>
struct LayoutPart {
  Component* component;
  I* part;
};

// Calls visit(const I&) for each active and enabled component of `object` that implements I, in the
// order they were added. It runs inside the object's own component walk, so `visit` only reads.
template <class I, class Visit>
void VisitActive(const SceneObject& object, Visit&& visit) {
  object.GetComponentIf([&visit](const Component& c) {
    if (c.IsActiveAndEnabled())
      if (const I* part = dynamic_cast<const I*>(&c)) visit(*part);
    return false;
  });
}

template <class I>
bool HasActive(const SceneObject& object) {
  return object.GetComponentIf([](const Component& c) {
    return c.IsActiveAndEnabled() && dynamic_cast<const I*>(&c) != nullptr;
  }) != nullptr;
}

// Appends the active and enabled components of `object` that implement I. The calls made on them
// afterwards may change the object's components, so they are collected first.
template <class I>
void CollectActive(const SceneObject& object, std::vector<LayoutPart<I>>& out) {
  object.GetComponentIf([&out](const Component& c) {
    // The object owns its components mutably; the predicate door only hands them out as const.
    auto* component = const_cast<Component*>(&c);
    if (component->IsActiveAndEnabled())
      if (I* part = dynamic_cast<I*>(component)) out.push_back({component, part});
    return false;
  });
}

// Still taking part when its turn comes (an earlier call may have disabled or destroyed it).
inline bool StillActive(const Component& component) { return component.IsAlive() && component.IsActiveAndEnabled(); }

}  // namespace engine::detail
