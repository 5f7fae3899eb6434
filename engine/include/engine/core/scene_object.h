#pragma once
// engine::SceneObject: a node of the scene graph with a Transform and a list of components.
//
// Contract
// - Ownership: the World owns every scene object (create with World::CreateObject, remove with
//   World::Destroy). The object owns its components. Hold it across frames through engine::Ref.
// - Activity: ActiveSelf() is the object's own flag; ActiveInHierarchy() is true when it and every
//   ancestor are active. Components run only while their object is active in the hierarchy.
// - Hierarchy lives on the Transform (parent, children with sibling order, Find by path).
// - Survival: a scene load destroys every root object of the loaded scenes unless it is marked to survive;
//   a marked root keeps its whole subtree. Marking a child object logs a warning and does nothing
//   (mark its root).
// - Pointers returned here are for immediate use; null means "none".
// - Thread: main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Transform;
class World;

class SceneObject final : public Object {
 public:
  ~SceneObject() override;

  World& GetWorld() const { return *world_; }
  // Names are part of the hierarchy's paths: a rename grows the World's hierarchy version.
  void SetName(std::string name) override;
  Transform* GetTransform() const { return transform_; }

  // Activation runs OnEnable / OnDisable (and Awake on first activation) on every component whose
  // active-and-enabled state changes, depth first in sibling order; deactivation also stops the
  // routines of every component that leaves the active hierarchy.
  void SetActive(bool active);
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }

  // Layer index in [0, 32); names live on the World. An index out of range logs an error and is ignored.
  int GetLayer() const { return layer_; }
  void SetLayer(int layer);
  // Default "Untagged".
  const std::string& GetTag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  void MarkSurviveSceneLoad();
  bool SurvivesSceneLoad() const;
  // Name of the scene this object's root belongs to.
  const std::string& GetSceneName() const;

  // Adds a component and runs its Awake / OnEnable as described in component.h. Returns it, or null
  // (logged) when the object is being destroyed. Adding a Transform is refused the same way.
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs T derived from engine::Component");
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }

  // Components in the order they were added (the Transform first). Destroyed ones are skipped.
  std::vector<Component*> GetComponents() const;
  // First component that satisfies the predicate, or null. The non-template door for lookup by type
  // registry entry or class name.
  Component* GetComponentIf(const std::function<bool(const Component&)>& predicate) const;
  std::vector<Component*> GetComponentsIf(const std::function<bool(const Component&)>& predicate) const;

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (c && !c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (c && !c->destroying_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its descendants depth first in sibling order; inactive objects are skipped
  // unless includeInactive.
  Component* GetComponentInChildrenIf(const std::function<bool(const Component&)>& predicate,
                                      bool includeInactive = false) const;
  std::vector<Component*> GetComponentsInChildrenIf(const std::function<bool(const Component&)>& predicate,
                                                    bool includeInactive = false) const;
  // This object first, then each ancestor.
  Component* GetComponentInParentIf(const std::function<bool(const Component&)>& predicate) const;

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(GetComponentInChildrenIf(IsA<T>, includeInactive));
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    return Downcast<T>(GetComponentsInChildrenIf(IsA<T>, includeInactive));
  }
  template <class T>
  T* GetComponentInParent() const {
    return static_cast<T*>(GetComponentInParentIf(IsA<T>));
  }

  // Calls OnRectTransformDimensionsChange on this object's active and enabled components (the UI
  // layout raises it when the object's rectangle changes size).
  void NotifyRectTransformDimensionsChange();

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class detail::WorldState;

  SceneObject(World& world, std::string name, std::unique_ptr<Transform> transform);

  template <class T>
  static bool IsA(const Component& c) {
    return dynamic_cast<const T*>(&c) != nullptr;
  }
  template <class T>
  static std::vector<T*> Downcast(const std::vector<Component*>& in) {
    std::vector<T*> out;
    out.reserve(in.size());
    for (Component* c : in) out.push_back(static_cast<T*>(c));
    return out;
  }

  World* world_;
  Transform* transform_;  // owned by components_[0]
  // Removed components leave a null slot until the World compacts the list outside any pass.
  std::vector<std::unique_ptr<Component>> components_;
  std::uint32_t objectSlot_ = 0xFFFFFFFFu;  // place in the World's object list
  int sceneHandle_ = 0;                     // meaningful on roots; children follow their root
  int layer_ = 0;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroying_ = false;
  bool hasNullComponentSlots_ = false;
};

}  // namespace engine
