#pragma once
// LuaHelper (Vantor.Utils): the engine's generic and overloaded operations as plain statics for the
// scripts: scene objects and their copies, components by class name, child and layer walks, queries,
// animation, scenes and bundles, byte and string conversion, the string hash, local data and the
// movie call.
//
// Contract
// - Object arguments take a scene object or any of its components (the object is meant); null or a
//   destroyed object makes an operation do nothing and answer null (IsNull answers true).
// - Class arguments are a registered class's full name ("Vantor.ReferGameObjects", "Button") or the
//   ClassType that GetClassType gives. An unknown name gives null, never an error.
// - Local data: the file is the real persistent folder joined with the name (confined to it: a name
//   leaving the folder gives false or "" and an error line); its content is only the AES-CBC (PKCS7)
//   cipher text of the UTF-8 text under the client's local-data key and IV (SetLocalDataCipher; the
//   defaults are kDefaultLocalDataKey and kDefaultLocalDataIv). Saving writes a temporary file and
//   renames it into place; a file that does not decrypt throws (naming it) and is left as it is.
// - PlayMovie goes through the native-call hook that the platform layer installs; without one it
//   logs an error. GCCollect goes through the collector that the script host installs.
// Thread: main thread only (GetBytes, GetUTF8String and StringToHash on any thread).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/content/bundle.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/math/ray.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"
#include "foundation/bytes.h"
#include "script/lua_function.h"

namespace Vantor::Utils {

// A registered class, as scripts hold it (GetClassType's answer).
struct ClassType {
  const engine::ClassInfo* info = nullptr;
};

class LuaHelper {
 public:
  LuaHelper() = delete;

  static constexpr std::string_view kDefaultLocalDataKey = "vantor.local.key";  // 16 bytes
  static constexpr std::string_view kDefaultLocalDataIv = "vantor.local.iv.";   // 16 bytes
  // The client's local-data key and IV (16 bytes each; asserted).
  static void SetLocalDataCipher(ByteView key, ByteView iv);

  // The platform's native call ("PlayMovie" with its arguments); installed by the platform layer.
  using NativeCall = void (*)(std::string_view method, std::string_view text, bool flag1, bool flag2);
  static void SetNativeCall(NativeCall call);
  // A full collection of the main script state; installed by the script host (without one,
  // GCCollect does nothing: there is no main state to collect).
  using Collector = void (*)();
  static void SetCollector(Collector collector);

  // ---- Objects and hierarchy ----
  static engine::SceneObject* CreateNewGameObject(std::string name);
  // Copies of the source's object tree (World::Instantiate). Instantiate: a root at the source's world
  // place. InstantiateLocal: under `parent` (a root when null) with the source's local rotation and
  // scale, and `position` as its local position unless none or (0, 0, 0) is given (then the source's).
  // InstantiateGlobal: under `parent` at the source's world position and rotation, its local scale.
  static engine::SceneObject* Instantiate(engine::Object* source);
  static engine::SceneObject* InstantiateLocal(engine::Object* source, engine::Object* parent,
                                               std::optional<engine::Vector3> position);
  static engine::SceneObject* InstantiateGlobal(engine::Object* source, engine::Object* parent);
  static void SetParent(engine::Object* child, engine::Object* parent);
  static void Destroy(engine::Object* object, float seconds = 0.0f);
  static void DestroyImmediate(engine::Object* object);
  static void ClearAllChildren(engine::Object* parent);
  static std::vector<engine::Transform*> GetAllChild(engine::Object* object);
  // fn(i, childObject) for a snapshot of the direct children, i from 0; a child destroyed at once by
  // an earlier call is skipped.
  static void ForeachChild(engine::Object* parent, const script::LuaFunction& fn);
  static void SetLayer(engine::Object* object, int layer);
  static int GetLayerMask(std::string_view names);
  static void SetBehaviourEnabled(engine::Component* component, bool enabled);
  static bool IsNull(const engine::Object* object);
  static engine::SceneObject* Find(std::string_view name);
  static engine::SceneObject* FindWithTag(std::string_view tag);

  // ---- Components by class ----
  static std::optional<ClassType> GetClassType(std::string_view className);
  static engine::Component* GetComponent(engine::Object* object, const ClassType& type);
  static engine::Component* GetComponentInChildren(engine::Object* object, const ClassType& type);
  static std::vector<engine::Component*> GetComponents(engine::Object* object, const ClassType& type);
  static std::vector<engine::Component*> GetComponentsInChildren(engine::Object* object, const ClassType& type);
  static engine::Component* AddComponent(engine::Object* object, const ClassType& type);
  static void RemoveComponent(engine::Object* object, const ClassType& type);
  static void RemoveComponent(engine::Component* component);

  // ---- Queries ----
  // Unlimited distance, the default layers (all but "Ignore Raycast"); nullopt when nothing is hit.
  static std::optional<engine::RaycastHit> Raycast(const engine::Ray& ray);
  static std::optional<engine::Vector2> GetCanvasPos(engine::Object* object, const engine::Vector2& screenPos);
  static float GetAngle(float p1x, float p1y, float p2x, float p2y);

  // ---- Animation (dir: 1 forwards, -1 backwards, 0 toggle) ----
  // The state played (null when the animation has no state of that name; "" = the default clip).
  static std::shared_ptr<engine::AnimationState> PlayAnimation(engine::Animation* animation, std::string_view name,
                                                               int dir);
  // The layer-0 state info read before anything changed ("" = the current state).
  static std::optional<engine::AnimatorStateInfo> PlayAnimator(engine::Animator* animator, std::string_view name,
                                                               int dir);

  // ---- Scenes and bundles ----
  static bool LoadScene(std::string_view sceneName, bool isAdditive);
  static bool UnloadScene(std::string_view sceneName);
  // A content bundle opened from the bytes; damaged bytes throw engine::ContentError.
  static engine::Bundle* LoadFromMemory(Bytes bytes);
  // Every material of the bundle takes the app's shader of its shader name; a name the app lacks logs
  // "unable to refresh shader: <shader> in material <material>".
  static void RefreshShader(engine::Bundle* bundle);
  // The same for the shared material of every renderer on an active object at or below the object,
  // without warnings.
  static void RefreshShader(engine::Object* object);

  // ---- Bytes, text and data ----
  static Bytes GetBytes(std::string_view text);
  // Bad UTF-8 sequences become U+FFFD.
  static std::string GetUTF8String(ByteView bytes);
  static std::int32_t StringToHash(std::string_view text);
  static void GCCollect();
  static void ReleaseLuaFn(script::LuaFunction fn);
  static bool SaveLocalData(std::string_view fileName, std::string_view text);
  static std::string LoadLocalData(std::string_view fileName);
  static void PlayMovie(std::string_view movieName, int mode);

  // The transform of a scene object or of a component's object; null for null or destroyed.
  static engine::Transform* TransformOf(engine::Object* object);
  static engine::SceneObject* SceneObjectOf(engine::Object* object);

  static void ResetForTests();
};

}  // namespace Vantor::Utils
