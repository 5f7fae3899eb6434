// The engine classes that scripts are handed, registered with the type registry: the object base,
// scene objects, components, transforms and content bundles (engine objects, held by handle), and the math values
// (copied by value). Names are the engine's own class names, in the global namespace.

#include "script/engine_exports.h"

#include <mutex>
#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/content/bundle.h"
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/format.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"

namespace script {

namespace {

using engine::ClassBuilder;
using engine::ClassKind;
using engine::Color;
using engine::Color32;
using engine::Component;
using engine::Object;
using engine::Operator;
using engine::Quaternion;
using engine::Rect;
using engine::SceneObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Looks the world up again on every call instead of keeping a reference. The registered functions
// outlive any single call, so SceneObject(...), Find, Destroy and DestroyImmediate act on
// whichever world is current when the script runs them, not on the one that was current at
// registration.
engine::World& CurrentWorld() { return engine::World::Current(); }

// The members every vector type shares.
template <class V>
void AddVectorMembers(ClassBuilder<V>& b) {
  // Every V passed here must offer all the operations named below, since each lambda is compiled
  // against V. The Normalize method takes V& and changes the script's value in place, while the
  // normalized property takes a const V& and returns a new value. Mul is registered twice because
  // a script may write the number on either side: v * 2 and 2 * v both end in a * s, so (1, 2)
  // gives (2, 4) either way. Div has only the vector-first form.
  b.Property("magnitude", [](const V& v) { return v.magnitude(); })
      .Property("sqrMagnitude", [](const V& v) { return v.sqrMagnitude(); })
      .Property("normalized", [](const V& v) { return v.normalized(); })
      .Method("Normalize", [](V& v) { v.Normalize(); })
      .Static("Dot", [](const V& a, const V& c) { return V::Dot(a, c); })
      .Static("Distance", [](const V& a, const V& c) { return V::Distance(a, c); })
      .Static("Scale", [](const V& a, const V& c) { return V::Scale(a, c); })
      .Static("Lerp", [](const V& a, const V& c, float t) { return V::Lerp(a, c, t); })
      .Static("LerpUnclamped", [](const V& a, const V& c, float t) { return V::LerpUnclamped(a, c, t); })
      .Static("MoveTowards", [](const V& a, const V& c, float d) { return V::MoveTowards(a, c, d); })
      .StaticProperty("zero", [] { return V::zero; })
      .StaticProperty("one", [] { return V::one; })
      .Operator(Operator::Add, [](const V& a, const V& c) { return a + c; })
      .Operator(Operator::Sub, [](const V& a, const V& c) { return a - c; })
      .Operator(Operator::Mul, [](const V& a, float s) { return a * s; })
      .Operator(Operator::Mul, [](float s, const V& a) { return a * s; })
      .Operator(Operator::Div, [](const V& a, float s) { return a / s; })
      .Operator(Operator::Unm, [](const V& a) { return -a; })
      .Operator(Operator::Eq, [](const V& a, const V& c) { return a == c; })
      .Operator(Operator::ToString, [](const V& v) { return engine::ToString(v); });
}

// Registers the classes that scripts hold by copy, hence ClassKind::Value on each. The three
// vector builders sit in their own blocks so that the name b can be reused and each builder is
// destroyed before the next class begins.
void RegisterValues() {
  {
    // The builder is a named variable, not a temporary chain as for Quaternion below, because
    // AddVectorMembers takes it by non-const reference and a temporary could not bind to that.
    ClassBuilder<Vector2> b("Vector2", ClassKind::Value);
    b.Constructor<>().Constructor<float, float>().Field("x", &Vector2::x).Field("y", &Vector2::y);
    // The lambdas return by value, so a script gets a copy of the engine's constant; changing a
    // field of that copy leaves Vector2::up itself untouched.
    b.StaticProperty("up", [] { return Vector2::up; }).StaticProperty("down", [] { return Vector2::down; });
    b.StaticProperty("left", [] { return Vector2::left; }).StaticProperty("right", [] { return Vector2::right; });
    b.Static("Angle", [](const Vector2& a, const Vector2& c) { return Vector2::Angle(a, c); });
    AddVectorMembers(b);
  }
  {
    ClassBuilder<Vector3> b("Vector3", ClassKind::Value);
    // The three constructors differ in argument count alone: none, x and y, or x, y and z. With
    // two numbers, z is whatever the engine's two-float constructor gives it.
    b.Constructor<>().Constructor<float, float>().Constructor<float, float, float>();
    b.Field("x", &Vector3::x).Field("y", &Vector3::y).Field("z", &Vector3::z);
    b.StaticProperty("up", [] { return Vector3::up; }).StaticProperty("down", [] { return Vector3::down; });
    b.StaticProperty("left", [] { return Vector3::left; }).StaticProperty("right", [] { return Vector3::right; });
    b.StaticProperty("forward", [] { return Vector3::forward; }).StaticProperty("back", [] { return Vector3::back; });
    // Cross, Angle and ClampMagnitude are registered here and not in AddVectorMembers, because
    // anything in that helper must exist for all three vector types. Vector4 gets none of them
    // below, and Vector2 gets only Angle.
    b.Static("Cross", [](const Vector3& a, const Vector3& c) { return Vector3::Cross(a, c); });
    b.Static("Angle", [](const Vector3& a, const Vector3& c) { return Vector3::Angle(a, c); });
    b.Static("ClampMagnitude", [](const Vector3& v, float m) { return Vector3::ClampMagnitude(v, m); });
    AddVectorMembers(b);
  }
  {
    ClassBuilder<Vector4> b("Vector4", ClassKind::Value);
    // Unlike Vector3, there is no shorter form: a script passes either no numbers or all four. The
    // direction constants of the smaller vectors are not registered either; zero and one come from
    // the shared helper.
    b.Constructor<>().Constructor<float, float, float, float>();
    b.Field("x", &Vector4::x).Field("y", &Vector4::y).Field("z", &Vector4::z).Field("w", &Vector4::w);
    AddVectorMembers(b);
  }
  // Two names carry overloads that are told apart by their arguments. Euler takes three numbers or
  // one Vector3, and Mul takes a Quaternion or a Vector3 on the right: q1 * q2 combines two
  // rotations, q * v rotates a vector. The vector must stand on the right, as no form with the
  // vector first is registered. Here eulerAngles has a getter only, so a script changes the angles
  // by building a new value with Euler; x, y, z and w are the raw components, not angles.
  ClassBuilder<Quaternion>("Quaternion", ClassKind::Value)
      .Constructor<>()
      .Constructor<float, float, float, float>()
      .Field("x", &Quaternion::x)
      .Field("y", &Quaternion::y)
      .Field("z", &Quaternion::z)
      .Field("w", &Quaternion::w)
      .Property("eulerAngles", [](const Quaternion& q) { return q.eulerAngles(); })
      .Property("normalized", [](const Quaternion& q) { return q.normalized(); })
      .StaticProperty("identity", [] { return Quaternion::identity; })
      .Static("Euler", [](float x, float y, float z) { return Quaternion::Euler(x, y, z); })
      .Static("Euler", [](const Vector3& v) { return Quaternion::Euler(v); })
      .Static("AngleAxis", [](float a, const Vector3& axis) { return Quaternion::AngleAxis(a, axis); })
      .Static("Inverse", [](const Quaternion& q) { return Quaternion::Inverse(q); })
      .Static("Slerp", [](const Quaternion& a, const Quaternion& c, float t) { return Quaternion::Slerp(a, c, t); })
      .Static("Lerp", [](const Quaternion& a, const Quaternion& c, float t) { return Quaternion::Lerp(a, c, t); })
      .Static("Angle", [](const Quaternion& a, const Quaternion& c) { return Quaternion::Angle(a, c); })
      .Operator(Operator::Mul, [](const Quaternion& a, const Quaternion& c) { return a * c; })
      .Operator(Operator::Mul, [](const Quaternion& q, const Vector3& v) { return q * v; })
      .Operator(Operator::Eq, [](const Quaternion& a, const Quaternion& c) { return a == c; })
      .Operator(Operator::ToString, [](const Quaternion& q) { return engine::ToString(q); });
  // Mul has three forms: colour by colour, colour by number and number by colour, the last two
  // both computing a * s. Div and Unm are not registered, so a script halves a colour with c *
  // 0.5, not c / 2. The three-number constructor leaves alpha to the engine's own three-float
  // constructor.
  ClassBuilder<Color>("Color", ClassKind::Value)
      .Constructor<>()
      .Constructor<float, float, float>()
      .Constructor<float, float, float, float>()
      .Field("r", &Color::r)
      .Field("g", &Color::g)
      .Field("b", &Color::b)
      .Field("a", &Color::a)
      .StaticProperty("red", [] { return Color::red; })
      .StaticProperty("green", [] { return Color::green; })
      .StaticProperty("blue", [] { return Color::blue; })
      .StaticProperty("white", [] { return Color::white; })
      .StaticProperty("black", [] { return Color::black; })
      .StaticProperty("yellow", [] { return Color::yellow; })
      .StaticProperty("clear", [] { return Color::clear; })
      .Static("Lerp", [](const Color& a, const Color& c, float t) { return Color::Lerp(a, c, t); })
      .Operator(Operator::Add, [](const Color& a, const Color& c) { return a + c; })
      .Operator(Operator::Sub, [](const Color& a, const Color& c) { return a - c; })
      .Operator(Operator::Mul, [](const Color& a, const Color& c) { return a * c; })
      .Operator(Operator::Mul, [](const Color& a, float s) { return a * s; })
      .Operator(Operator::Mul, [](float s, const Color& a) { return a * s; })
      .Operator(Operator::Eq, [](const Color& a, const Color& c) { return a == c; })
      .Operator(Operator::ToString, [](const Color& c) { return engine::ToString(c); });
  // Components are 8-bit, 0 to 255, whereas Color holds floats. Alpha has to be given whenever any
  // component is, because the only constructors take no numbers or four. There are no arithmetic
  // operators; Lerp is the one registered way to mix two values.
  ClassBuilder<Color32>("Color32", ClassKind::Value)
      .Constructor<>()
      .Constructor<std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t>()
      .Field("r", &Color32::r)
      .Field("g", &Color32::g)
      .Field("b", &Color32::b)
      .Field("a", &Color32::a)
      .Static("Lerp", [](const Color32& a, const Color32& c, float t) { return Color32::Lerp(a, c, t); })
      .Operator(Operator::Eq, [](const Color32& a, const Color32& c) { return a == c; })
      .Operator(Operator::ToString, [](const Color32& c) { return engine::ToString(c); });
  // x, y, width and height are plain fields, while the edges, center, position and size go through
  // the engine's getters and setters because they are not registered as stored members. The
  // setters take Rect&, so they change the value the script holds. Contains is chosen by the type
  // of the point, Vector2 or Vector3, and MinMaxRect passes its four numbers on in the order
  // given.
  ClassBuilder<Rect>("Rect", ClassKind::Value)
      .Constructor<>()
      .Constructor<float, float, float, float>()
      .Field("x", &Rect::x)
      .Field("y", &Rect::y)
      .Field("width", &Rect::width)
      .Field("height", &Rect::height)
      .Property("xMin", [](const Rect& r) { return r.xMin(); }, [](Rect& r, float v) { r.SetXMin(v); })
      .Property("yMin", [](const Rect& r) { return r.yMin(); }, [](Rect& r, float v) { r.SetYMin(v); })
      .Property("xMax", [](const Rect& r) { return r.xMax(); }, [](Rect& r, float v) { r.SetXMax(v); })
      .Property("yMax", [](const Rect& r) { return r.yMax(); }, [](Rect& r, float v) { r.SetYMax(v); })
      .Property("center", [](const Rect& r) { return r.center(); }, [](Rect& r, const Vector2& c) { r.SetCenter(c); })
      .Property("position", [](const Rect& r) { return r.position(); },
                [](Rect& r, const Vector2& p) { r.SetPosition(p); })
      .Property("size", [](const Rect& r) { return r.size(); }, [](Rect& r, const Vector2& s) { r.SetSize(s); })
      .Method("Contains", [](const Rect& r, const Vector2& p) { return r.Contains(p); })
      .Method("Contains", [](const Rect& r, const Vector3& p) { return r.Contains(p); })
      .Method("Overlaps", [](const Rect& r, const Rect& o) { return r.Overlaps(o); })
      .Static("MinMaxRect", [](float a, float b, float c, float d) { return Rect::MinMaxRect(a, b, c, d); })
      .Operator(Operator::Eq, [](const Rect& a, const Rect& c) { return a == c; })
      .Operator(Operator::ToString, [](const Rect& r) { return engine::ToString(r); });
}

// Registers the classes scripts hold by handle, apart from RoutineHandle, which is marked as a
// value. A base comes before the classes that name it in Base: Object first, Component before
// Transform. Member signatures do not follow that order: Component's properties already return
// SceneObject and Transform, which are registered further down.
void RegisterObjects() {
  // Destroy's delay is optional: Object.Destroy(o) passes 0.0f to the world, Object.Destroy(o, 2)
  // passes 2.0f. DestroyImmediate takes no delay. Both take an Object*, so one registration serves
  // scene objects, components and the other derived classes. The name getter returns a copy of the
  // string.
  ClassBuilder<Object>("Object")
      .Property("name", [](const Object& o) { return o.GetName(); }, [](Object& o, std::string n) { o.SetName(std::move(n)); })
      .Method("GetInstanceID", &Object::GetInstanceID)
      // A destroyed object passed here reads as nil: destroying it again does nothing.
      .Static("Destroy", [](Object* o, std::optional<float> delay) { CurrentWorld().Destroy(o, delay.value_or(0.0f)); })
      .Static("DestroyImmediate", [](Object* o) { CurrentWorld().DestroyImmediate(o); });

  // No constructor is registered, so a script cannot make a component by calling the class; it
  // gets one from AddComponent or one of the GetComponent lookups. sceneObject and transform have
  // no setter, so a script cannot move a component to another object through them.
  ClassBuilder<Component>("Component")
      .Base<Object>()
      .Property("sceneObject", &Component::GetSceneObject)
      .Property("transform", &Component::GetTransform)
      .Property("enabled", &Component::IsEnabled, &Component::SetEnabled)
      .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled)
      .Method("GetComponent", [](const Component& c, std::string_view type) {
        // The search runs on the owning scene object, so c:GetComponent(name) and
        // c.sceneObject:GetComponent(name) make the same engine call. The pointer is dereferenced
        // directly, which requires that the component has an owner.
        return engine::GetComponentByName(*c.GetSceneObject(), type);
      });

  // The constructor is a factory: the current world creates the object and the script receives a
  // handle to it. A missing name becomes "New Object", but an empty string counts as given and is
  // passed on as it is. activeSelf and activeInHierarchy can only be read; a script changes the
  // state with SetActive.
  ClassBuilder<SceneObject>("SceneObject")
      .Base<Object>()
      .Constructor([](std::optional<std::string> name) { return CurrentWorld().CreateObject(name.value_or("New Object")); })
      .Property("transform", &SceneObject::GetTransform)
      .Property("activeSelf", &SceneObject::ActiveSelf)
      .Property("activeInHierarchy", &SceneObject::ActiveInHierarchy)
      .Property("layer", &SceneObject::GetLayer, &SceneObject::SetLayer)
      .Property("tag", [](const SceneObject& o) { return o.GetTag(); }, [](SceneObject& o, std::string t) { o.SetTag(std::move(t)); })
      .Method("SetActive", &SceneObject::SetActive)
      .Method("CompareTag", &SceneObject::CompareTag)
      .Method("GetComponent", [](const SceneObject& o, std::string_view type) { return engine::GetComponentByName(o, type); })
      .Method("GetComponents", [](const SceneObject& o, std::string_view type) { return engine::GetComponentsByName(o, type); })
      .Method("GetComponentInChildren",
              [](const SceneObject& o, std::string_view type, std::optional<bool> includeInactive) {
                // Leaving the flag out means false, so a script has to pass true to have inactive
                // objects included.
                return engine::GetComponentInChildrenByName(o, type, includeInactive.value_or(false));
              })
      .Method("GetComponentInParent", [](const SceneObject& o, std::string_view type) {
        // Takes just the type name; unlike the child search above, it gives scripts no
        // includeInactive argument.
        return engine::GetComponentInParentByName(o, type);
      })
      .Method("AddComponent", [](SceneObject& o, std::string_view type) { return engine::AddComponentByName(o, type); })
      .Static("Find", [](std::string_view path) { return CurrentWorld().FindObject(path); });

  // An open content bundle, as scripts are handed one (a bundle request's result, the loader's
  // bundle-complete event) and hand it back to the helpers that read it.
  ClassBuilder<engine::Bundle>("Bundle").Base<Object>();

  // A started routine (a delayed call's handle, for instance): a value that reads as not running once
  // the routine has ended.
  ClassBuilder<engine::RoutineHandle>("RoutineHandle", ClassKind::Value)
      .Property("isRunning", &engine::RoutineHandle::IsRunning)
      .Operator(Operator::Eq, [](const engine::RoutineHandle& a, const engine::RoutineHandle& c) { return a == c; });

  // Positions, rotations and scales reach the script as copies, so t.position.x = 1 alters only
  // the copy; the script has to change a local value and assign it back to t.position. Assigning
  // parent calls SetParent with the engine's default for its second argument, while the SetParent
  // method passes true unless the script gives false. GetChild answers null for a negative index
  // before the cast, since -1 as std::size_t would become a huge index; other indexes go through
  // unshifted, with no adjustment for Lua's counting from 1.
  ClassBuilder<Transform>("Transform")
      .Base<Component>()
      .Property("position", &Transform::GetPosition, &Transform::SetPosition)
      .Property("localPosition", [](const Transform& t) { return t.GetLocalPosition(); }, &Transform::SetLocalPosition)
      .Property("rotation", &Transform::GetRotation, &Transform::SetRotation)
      .Property("localRotation", [](const Transform& t) { return t.GetLocalRotation(); }, &Transform::SetLocalRotation)
      .Property("localScale", [](const Transform& t) { return t.GetLocalScale(); }, &Transform::SetLocalScale)
      .Property("lossyScale", &Transform::GetLossyScale)
      .Property("eulerAngles", &Transform::GetEulerAngles, &Transform::SetEulerAngles)
      .Property("localEulerAngles", &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles)
      .Property("forward", &Transform::Forward)
      .Property("up", &Transform::Up)
      .Property("right", &Transform::Right)
      .Property("parent", &Transform::GetParent, [](Transform& t, Transform* p) { t.SetParent(p); })
      .Property("childCount", [](const Transform& t) { return static_cast<int>(t.ChildCount()); })
      .Property("hasChanged", &Transform::HasChanged, &Transform::SetHasChanged)
      .Method("SetParent", [](Transform& t, Transform* p, std::optional<bool> stays) { t.SetParent(p, stays.value_or(true)); })
      .Method("GetChild", [](const Transform& t, int i) { return i < 0 ? nullptr : t.GetChild(static_cast<std::size_t>(i)); })
      .Method("Find", &Transform::Find)
      .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
      .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
      .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
      .Method("SetAsLastSibling", &Transform::SetAsLastSibling)
      .Method("TransformPoint", &Transform::TransformPoint)
      .Method("InverseTransformPoint", &Transform::InverseTransformPoint)
      .Method("TransformDirection", &Transform::TransformDirection)
      .Method("InverseTransformDirection", &Transform::InverseTransformDirection);
}

}  // namespace

void RegisterEngineTypes() {
  // The flag is static, so it is shared by all calls in the process, and later calls return
  // without registering anything. If a registration throws, std::call_once leaves the flag unset
  // and the next call starts again from RegisterValues. Nothing run inside the lambda may call
  // RegisterEngineTypes itself, because re-entering call_once on the same flag deadlocks.
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterValues();
    RegisterObjects();
    // The engine's own registrations that build on the classes above.
    engine::RegisterRectTransformType();
    engine::RegisterAudioTypes();
    engine::RegisterUiTypes();
  });
}

}  // namespace script
