// LuaHelper and ClassType as scripts see them: every operation, with its overloads by count and type.

#include "engine/core/type_builder.h"
#include "foundation/scripting/lua_helper.h"

namespace Vantor::Utils {

namespace {

using engine::Component;
using engine::Object;

// Looks up the class for the overloads that take a name. The result is empty for an empty name,
// for an unknown one, and for a short name, because GetClassType accepts the full name only.
std::optional<ClassType> Named(std::string_view className) { return LuaHelper::GetClassType(className); }
// Turns a failed lookup into a ClassType with null info, which the component functions accept as a
// type that matches nothing. A misspelled class name in a script therefore raises no error and
// logs nothing: the getters and AddComponent give null or an empty list, and RemoveComponent does
// nothing.
ClassType Or(const std::optional<ClassType>& type) { return type.value_or(ClassType{}); }

}  // namespace

// Gives scripts a handle to a class, the one GetClassType returns and the component functions
// take. A handle may be empty (null info), so each text getter tests info first and answers with
// an empty string. Equality compares the info pointers, not the names: two handles are equal when
// they point at the same class info, and two empty handles are equal as well.
void RegisterClassType() {
  engine::ClassBuilder<ClassType>("System.Type", engine::ClassKind::Value)
      .Property("FullName", [](const ClassType& t) { return t.info ? t.info->FullName() : std::string(); })
      .Property("Name", [](const ClassType& t) { return t.info ? std::string(t.info->ShortName()) : std::string(); })
      .Operator(engine::Operator::Eq, [](const ClassType& a, const ClassType& b) { return a.info == b.info; })
      .Operator(engine::Operator::ToString, [](const ClassType& t) { return t.info ? t.info->FullName() : std::string(); });
}

// Several entries may share one script name, and the argument count and types choose among them.
// The InstantiateLocal forms take 1, 2, 4 and 5 arguments, so the count alone decides there; the
// two GetComponent forms both take 2 and differ by a name or a ClassType. Lambdas stand in where a
// plain member pointer would not do: a pointer to an overloaded function needs a cast to pick one,
// and a call through a pointer loses default arguments, such as the delay that the one-argument
// Destroy leaves out.
void RegisterLuaHelper() {
  // The flag in the two-argument DestroyImmediate is accepted and ignored, so both forms do the
  // same.
  engine::ClassBuilder<LuaHelper>("Vantor.Utils.LuaHelper")
      // Objects and hierarchy.
      .Static("CreateNewGameObject", &LuaHelper::CreateNewGameObject)
      .Static("Instantiate", &LuaHelper::Instantiate)
      .Static("InstantiateLocal", [](Object* s) { return LuaHelper::InstantiateLocal(s, nullptr, std::nullopt); })
      .Static("InstantiateLocal", [](Object* s, Object* p) { return LuaHelper::InstantiateLocal(s, p, std::nullopt); })
      .Static("InstantiateLocal",
              [](Object* s, float x, float y, float z) { return LuaHelper::InstantiateLocal(s, nullptr, engine::Vector3(x, y, z)); })
      .Static("InstantiateLocal", [](Object* s, Object* p, float x, float y, float z) {
        // The three numbers become one position in the parent's space. All zeros count as no
        // position: with the source at local (1, 2, 3), passing 0, 0, 0 puts the copy at (1, 2,
        // 3), while 0, 0, 1 is taken as given. A null parent makes the copy a root.
        return LuaHelper::InstantiateLocal(s, p, engine::Vector3(x, y, z));
      })
      .Static("InstantiateGlobal", &LuaHelper::InstantiateGlobal)
      .Static("SetParent", &LuaHelper::SetParent)
      .Static("Destroy", [](Object* o) { LuaHelper::Destroy(o); })
      .Static("Destroy", [](Object* o, float seconds) { LuaHelper::Destroy(o, seconds); })
      .Static("DestroyImmediate", [](Object* o) { LuaHelper::DestroyImmediate(o); })
      .Static("DestroyImmediate", [](Object* o, bool /*allowDestroyingAssets*/) { LuaHelper::DestroyImmediate(o); })
      .Static("ClearAllChildren", &LuaHelper::ClearAllChildren)
      .Static("GetAllChild", &LuaHelper::GetAllChild)
      .Static("ForeachChild", &LuaHelper::ForeachChild)
      .Static("SetLayer", &LuaHelper::SetLayer)
      .Static("GetLayerMask", &LuaHelper::GetLayerMask)
      .Static("SetBehaviourEnabled", &LuaHelper::SetBehaviourEnabled)
      .Static("IsNull", &LuaHelper::IsNull)
      .Static("Find", &LuaHelper::Find)
      .Static("FindWithTag", &LuaHelper::FindWithTag)
      // Components by class: a name, or the type GetClassType gives.
      .Static("GetClassType", &LuaHelper::GetClassType)
      .Static("GetComponent", [](Object* o, std::string_view n) { return LuaHelper::GetComponent(o, Or(Named(n))); })
      .Static("GetComponent", [](Object* o, const ClassType& t) { return LuaHelper::GetComponent(o, t); })
      .Static("GetComponentInChildren",
              [](Object* o, std::string_view n) { return LuaHelper::GetComponentInChildren(o, Or(Named(n))); })
      .Static("GetComponentInChildren", [](Object* o, const ClassType& t) { return LuaHelper::GetComponentInChildren(o, t); })
      .Static("GetComponents", [](Object* o, std::string_view n) { return LuaHelper::GetComponents(o, Or(Named(n))); })
      .Static("GetComponents", [](Object* o, const ClassType& t) { return LuaHelper::GetComponents(o, t); })
      .Static("GetComponentsInChildren",
              [](Object* o, std::string_view n) { return LuaHelper::GetComponentsInChildren(o, Or(Named(n))); })
      .Static("GetComponentsInChildren",
              [](Object* o, const ClassType& t) { return LuaHelper::GetComponentsInChildren(o, t); })
      .Static("AddComponent", [](Object* o, std::string_view n) { return LuaHelper::AddComponent(o, Or(Named(n))); })
      .Static("AddComponent", [](Object* o, const ClassType& t) { return LuaHelper::AddComponent(o, t); })
      .Static("RemoveComponent", [](Object* o, std::string_view n) { LuaHelper::RemoveComponent(o, Or(Named(n))); })
      .Static("RemoveComponent", [](Object* o, const ClassType& t) { LuaHelper::RemoveComponent(o, t); })
      .Static("RemoveComponent", [](Component* c) { LuaHelper::RemoveComponent(c); })
      // Queries, scenes and data.
      .Static("Raycast", &LuaHelper::Raycast)
      .Static("GetCanvasPos", &LuaHelper::GetCanvasPos)
      .Static("GetAngle", &LuaHelper::GetAngle)
      .Static("PlayAnimation", &LuaHelper::PlayAnimation)
      .Static("PlayAnimator", &LuaHelper::PlayAnimator)
      .Static("LoadScene", &LuaHelper::LoadScene)
      .Static("UnloadScene", &LuaHelper::UnloadScene)
      .Static("LoadFromMemory", &LuaHelper::LoadFromMemory)
      // The bundle form first: a bundle is an engine object too.
      .Static("RefreshShader", [](engine::Bundle* bundle) { LuaHelper::RefreshShader(bundle); })
      .Static("RefreshShader", [](Object* object) { LuaHelper::RefreshShader(object); })
      .Static("GetBytes", &LuaHelper::GetBytes)
      .Static("GetUTF8String", [](const Bytes& bytes) { return LuaHelper::GetUTF8String(bytes); })
      .Static("StringToHash", &LuaHelper::StringToHash)
      .Static("GCCollect", &LuaHelper::GCCollect)
      .Static("ReleaseLuaFn", &LuaHelper::ReleaseLuaFn)
      .Static("SaveLocalData", &LuaHelper::SaveLocalData)
      .Static("LoadLocalData", &LuaHelper::LoadLocalData)
      .Static("PlayMovie", &LuaHelper::PlayMovie);
}

}  // namespace Vantor::Utils
