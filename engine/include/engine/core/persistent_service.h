#pragma once
// engine::PersistentService<T>: the one component of class T that a system reaches from anywhere, living
// on a scene object of its own name and made on first use ("PrefabPool", "PLua", "TickManager", "KorNet").
//
//   TickManager* TickManager::instance() {
//     static engine::PersistentService<TickManager> service("TickManager");
//     return service.Get();
//   }
//
// Contract
// - Which World: Get() answers in World::Current() (asserted), GetIfWorld() answers null when no World
//   is current, Get(world) in the World given. A component of another World is never handed out.
// - Making: Get() hands out the live component; when there is none it adds a T to the service's object,
//   making that object first when it does not live (a root of the active scene with the service's name,
//   marked to survive scene loads unless the options say Destroy). T's Awake and OnEnable run inside the
//   call, then the options' onMade. With shareNamedObject, an active object of that name that the World
//   already has (World::FindObject) becomes the service's object instead of a second one.
// - Lifetime: the service holds handles (engine::Ref) and owns nothing. Once the component is destroyed
//   (by script, by a scene load, or with its World) Existing() reads null; the next Get() makes a new
//   one as above, so nothing dangles and nothing of an ended World is reused.
// - Components made elsewhere (by content, by class name, by a script) become the service by calling
//   Claim(this) (the latest wins) or ClaimIfFree(this) (the first wins) in their Awake, and give it up
//   with Release(this) in their OnDestroy. Create() makes a fresh object and component even when one
//   lives, and makes it the service.
// - Thread: main thread only. Keep the service in a function-local static (its name is not copied: pass
//   a string literal).

#include <cstdint>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

// What a scene load does to the object a service makes.
enum class SceneLoads : std::uint8_t { Survive, Destroy };

template <class T>
struct ServiceOptions {
  SceneLoads sceneLoads = SceneLoads::Survive;
  bool shareNamedObject = false;
  // Runs on every component the service itself adds, after its Awake and OnEnable.
  void (*onMade)(T&) = nullptr;
};

template <class T>
class PersistentService {
  static_assert(std::is_base_of_v<Component, T>, "PersistentService<T> needs T derived from engine::Component");

 public:
  explicit PersistentService(const char* objectName, ServiceOptions<T> options = {})
      : name_(objectName), options_(options) {}
  PersistentService(const PersistentService&) = delete;
  PersistentService& operator=(const PersistentService&) = delete;

  T* Get() { return Get(World::Current()); }
  T* GetIfWorld() {
    World* world = World::CurrentOrNull();
    return world ? Get(*world) : nullptr;
  }
  T* Get(World& world) {
    if (T* live = In(world, component_.Get())) return live;
    // An object that is being torn down refuses new components: the service then moves to a new one.
    T* made = Object(world)->template AddComponent<T>();
    if (!made) made = MakeObject(world)->template AddComponent<T>();
    return Adopt(made);
  }

  // The service's object in the current World (or the one given), made (without T) when it does not live.
  SceneObject* Object() { return Object(World::Current()); }
  SceneObject* Object(World& world) {
    if (SceneObject* live = In(world, object_.Get())) return live;
    SceneObject* named = options_.shareNamedObject ? world.FindObject(name_) : nullptr;
    if (!named) return MakeObject(world);
    object_ = Ref<SceneObject>(named);
    return named;
  }

  // A new object and component, which become the service; one that lived before stays as it is.
  T* Create() { return Adopt(MakeObject(World::Current())->template AddComponent<T>()); }

  // The live component in the current World, or null; never makes one.
  T* Existing() const {
    World* world = World::CurrentOrNull();
    return world ? In(*world, component_.Get()) : nullptr;
  }

  void Claim(T* component) { component_ = Ref<T>(component); }
  // False (and nothing changes) when another component is the service.
  bool ClaimIfFree(T* component) {
    if (T* live = Existing(); live && live != component) return false;
    Claim(component);
    return true;
  }
  // Gives the service up when `component` is it; the next Get() makes a new one.
  void Release(const T* component) {
    if (component && component_.Get() == component) component_.Reset();
  }

  const char* ObjectName() const { return name_; }

 private:
  static T* In(const World& world, T* component) {
    return component && &component->GetSceneObject()->GetWorld() == &world ? component : nullptr;
  }
  static SceneObject* In(const World& world, SceneObject* object) {
    return object && &object->GetWorld() == &world ? object : nullptr;
  }

  SceneObject* MakeObject(World& world) {
    SceneObject* object = world.CreateObject(name_);
    if (options_.sceneLoads == SceneLoads::Survive) object->MarkSurviveSceneLoad();
    object_ = Ref<SceneObject>(object);
    return object;
  }

  T* Adopt(T* made) {
    if (!made) return nullptr;
    component_ = Ref<T>(made);
    if (options_.onMade) options_.onMade(*made);
    return made;
  }

  const char* name_;
  ServiceOptions<T> options_;
  Ref<SceneObject> object_;
  Ref<T> component_;
};

}  // namespace engine
