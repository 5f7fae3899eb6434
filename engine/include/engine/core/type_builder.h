#pragma once
// Registration: ClassBuilder<T> declares one class's members once; the class is added to the registry
// when the builder goes out of scope (the end of the full expression, for a chained temporary):
//
//   engine::ClassBuilder<Vector3>("Vector3", engine::ClassKind::Value)
//       .Constructor<>()
//       .Constructor<float, float, float>()
//       .Field("x", &Vector3::x)
//       .Property("magnitude", &Vector3::magnitude)
//       .Method("Normalize", &Vector3::Normalize)
//       .Static("Dot", &Vector3::Dot)
//       .StaticProperty("zero", [] { return Vector3::zero; })
//       .Operator(engine::Operator::Add, [](const Vector3& a, const Vector3& b) { return a + b; });
//
// Members:
// - Method(name, f): f is a member function of T (or of a base), or a callable whose first parameter
//   is T&, const T&, T* or const T* (the instance). Declaring a name again adds an overload.
// - Static(name, f): a function or callable; repeated names add overloads. A static may share its
//   name with an instance method.
// - Property(name, get[, set]): get is a const member function or a callable taking the instance;
//   set a member function or a callable taking (instance, value). No setter: read-only.
// - Field(name, &T::member): read-write (read-only for a const member).
// - ContentField(name, &T::member), ContentProperty(name, get, set): stored data that content loading
//   reads and writes (SetMember, GetMember) and scripts do not see.
// - StaticProperty(name, get[, set]), StaticField(name, &variable), Constant(name, value).
// - Constructor<A...>() (T(A...)) or Constructor(factory) (returns T or std::shared_ptr<T>).
// - Enum<E>(name, {{"A", E::A}, ...}): a nested enum (a table of numbers).
// - Operator(op, f): an operator taking both operands (or one, for Unm and ToString).
// - Base<B>(): B must be registered first. Engine objects (T derives engine::Object) need their base
//   chain up to Object registered (engine::RegisterEngineTypes in engine_types.h registers Object,
//   Component and the engine's other classes).
//
// Kinds: T derived from engine::Object is an EngineObject; otherwise Shared unless ClassKind::Value is
// given. Registering a type or a name twice throws std::logic_error.
// Thread: as for the registry (main thread, before binding).

#include <cstddef>
#include <exception>
#include <initializer_list>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_conv.h"
#include "engine/core/type_registry.h"

namespace engine {

namespace detail {

// ---- callable traits ----
template <class F>
struct FnTraits;
template <class R, class... A>
struct FnTraits<R (*)(A...)> {
  using Ret = R;
  using Args = std::tuple<A...>;
  using Class = void;
};
template <class R, class... A>
struct FnTraits<R (*)(A...) noexcept> : FnTraits<R (*)(A...)> {};
template <class R, class... A>
struct FnTraits<R(A...)> : FnTraits<R (*)(A...)> {};
// Member functions: Class is set; Args excludes the instance.
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...)> {
  using Ret = R;
  using Args = std::tuple<A...>;
  using Class = C;
};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...) const> : FnTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...) noexcept> : FnTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct FnTraits<R (C::*)(A...) const noexcept> : FnTraits<R (C::*)(A...)> {};

template <class F>
constexpr bool kIsMemberFn = std::is_member_function_pointer_v<F>;

// The callable's traits: member function pointers keep their class; lambdas and functors are read
// through their operator() and, like function pointers, are plain functions.
template <class F, bool Member = kIsMemberFn<F>>
struct CallableTraits;
template <class F>
struct CallableTraits<F, true> : FnTraits<F> {};
template <class F, class = void>
struct PlainTraits : FnTraits<F> {};
template <class F>
struct PlainTraits<F, std::enable_if_t<std::is_class_v<F>>> : FnTraits<decltype(&F::operator())> {};
template <class F>
struct CallableTraits<F, false> {
  using Ret = typename PlainTraits<F>::Ret;
  using Args = typename PlainTraits<F>::Args;
  using Class = void;
};

template <class P>
using Bare = std::remove_cvref_t<P>;

// Is P a way to pass the instance of T (T&, const T&, T*, const T*)?
template <class P, class T>
constexpr bool kIsSelfParam =
    (std::is_reference_v<P> && std::is_base_of_v<Bare<P>, T>) ||
    (std::is_pointer_v<std::remove_cvref_t<P>> &&
     std::is_base_of_v<std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<P>>>, T>);

template <class T, class P>
decltype(auto) SelfAs(void* self) {
  if constexpr (std::is_pointer_v<Bare<P>>)
    return static_cast<T*>(self);
  else
    return *static_cast<T*>(self);
}

template <class Tuple, std::size_t Skip, class Seq>
struct TailArgs;
template <class Tuple, std::size_t Skip, std::size_t... I>
struct TailArgs<Tuple, Skip, std::index_sequence<I...>> {
  using type = std::tuple<std::tuple_element_t<I + Skip, Tuple>...>;
};

// What a call hands back, one entry per value: multiple results (tuples, pairs) list each.
template <class R>
struct ResultsOf {
  static std::vector<ParamDesc> Get() { return {TypeConv<R>::Param()}; }
};
template <>
struct ResultsOf<void> {
  static std::vector<ParamDesc> Get() { return {}; }
};
template <class... E>
struct ResultsOf<std::tuple<E...>> {
  static std::vector<ParamDesc> Get() { return {TypeConv<Bare<E>>::Param()...}; }
};
template <class A, class B>
struct ResultsOf<std::pair<A, B>> {
  static std::vector<ParamDesc> Get() { return {TypeConv<Bare<A>>::Param(), TypeConv<Bare<B>>::Param()}; }
};

// The arguments of a call, read left to right (a braced list fixes the order), then applied.
template <class R, class Args>
struct Invoker;
template <class R, class... A>
struct Invoker<R, std::tuple<A...>> {
  template <class Call>
  static void Run(CallFrame& f, Call&& call) {
    RunSeq(f, std::forward<Call>(call), std::index_sequence_for<A...>{});
  }
  template <class Call, std::size_t... I>
  static void RunSeq(CallFrame& f, Call&& call, std::index_sequence<I...>) {
    std::tuple<decltype(TypeConv<Bare<A>>::Read(f, 0))...> args{TypeConv<Bare<A>>::Read(f, static_cast<int>(I))...};
    (void)args;
    if constexpr (std::is_void_v<R>) {
      (void)f;
      call(std::get<I>(std::move(args))...);
    } else {
      TypeConv<Bare<R>>::Push(f, call(std::get<I>(std::move(args))...));
    }
  }
  static std::vector<ParamDesc> Params() { return {TypeConv<Bare<A>>::Param()...}; }
  static std::vector<ParamDesc> Results() { return ResultsOf<Bare<R>>::Get(); }
};

inline int RequiredCount(const std::vector<ParamDesc>& params) {
  int required = static_cast<int>(params.size());
  while (required > 0 && params[static_cast<std::size_t>(required) - 1].optional) --required;
  return required;
}

// ---- thunks ----
template <class T, class F>
void InvokeMember(const void* fn, void* self, CallFrame& f) {
  using Tr = CallableTraits<F>;
  const F& func = *static_cast<const F*>(fn);
  T* obj = static_cast<T*>(self);
  Invoker<typename Tr::Ret, typename Tr::Args>::Run(
      f, [&](auto&&... a) -> decltype(auto) { return (obj->*func)(std::forward<decltype(a)>(a)...); });
}

template <class T, class F>
void InvokeExtension(const void* fn, void* self, CallFrame& f) {
  using Tr = CallableTraits<F>;
  using Args = typename Tr::Args;
  using SelfP = std::tuple_element_t<0, Args>;
  using Rest = typename TailArgs<Args, 1, std::make_index_sequence<std::tuple_size_v<Args> - 1>>::type;
  const F& func = *static_cast<const F*>(fn);
  Invoker<typename Tr::Ret, Rest>::Run(f, [&](auto&&... a) -> decltype(auto) {
    return func(SelfAs<T, SelfP>(self), std::forward<decltype(a)>(a)...);
  });
}

template <class F>
void InvokeStatic(const void* fn, void*, CallFrame& f) {
  using Tr = CallableTraits<F>;
  const F& func = *static_cast<const F*>(fn);
  Invoker<typename Tr::Ret, typename Tr::Args>::Run(
      f, [&](auto&&... a) -> decltype(auto) { return func(std::forward<decltype(a)>(a)...); });
}

template <class T, class M>
void GetField(const void* fn, void* self, CallFrame& f) {
  M T::*member = *static_cast<M T::* const*>(fn);
  TypeConv<std::remove_cv_t<M>>::Push(f, static_cast<T*>(self)->*member);
}
template <class T, class M>
void SetField(const void* fn, void* self, CallFrame& f, int index) {
  M T::*member = *static_cast<M T::* const*>(fn);
  static_cast<T*>(self)->*member = TypeConv<M>::Read(f, index);
}
template <class V>
void GetStaticVar(const void* fn, void*, CallFrame& f) {
  TypeConv<std::remove_cv_t<V>>::Push(f, **static_cast<V* const*>(fn));
}
template <class V>
void SetStaticVar(const void* fn, void*, CallFrame& f, int index) {
  **static_cast<V* const*>(fn) = TypeConv<V>::Read(f, index);
}

// A setter is a call with one argument at `index` (properties: the assigned value).
template <class T, class F>
void InvokeSetter(const void* fn, void* self, CallFrame& f, int index) {
  using Tr = CallableTraits<F>;
  const F& func = *static_cast<const F*>(fn);
  if constexpr (kIsMemberFn<F>) {
    using V = Bare<std::tuple_element_t<0, typename Tr::Args>>;
    (static_cast<T*>(self)->*func)(TypeConv<V>::Read(f, index));
  } else if constexpr (std::tuple_size_v<typename Tr::Args> == 2) {
    using SelfP = std::tuple_element_t<0, typename Tr::Args>;
    using V = Bare<std::tuple_element_t<1, typename Tr::Args>>;
    func(SelfAs<T, SelfP>(self), TypeConv<V>::Read(f, index));
  } else {
    using V = Bare<std::tuple_element_t<0, typename Tr::Args>>;
    func(TypeConv<V>::Read(f, index));  // static setter
  }
}

template <class T>
void* ObjectAs(Object* object) {
  return static_cast<T*>(object);
}
template <class T>
bool ObjectIs(const Object& object) {
  if constexpr (std::is_same_v<T, Object>)
    return true;
  else
    return dynamic_cast<const T*>(&object) != nullptr;
}
template <class T, class B>
void* UpcastThunk(void* p) {
  return static_cast<B*>(static_cast<T*>(p));
}
template <class T>
void CopyConstruct(void* dst, const void* src) {
  ::new (dst) T(*static_cast<const T*>(src));
}
template <class T>
void DestroyValue(void* p) {
  static_cast<T*>(p)->~T();
}
template <class T>
std::shared_ptr<void> CopyShared(const void* p) {
  return std::make_shared<T>(*static_cast<const T*>(p));
}
template <class T>
std::shared_ptr<void> CreateShared() {
  return std::make_shared<T>();
}
template <class T>
Component* AddComponentThunk(SceneObject& object) {
  return object.AddComponent<T>();
}

template <class T, class... A>
struct ConstructFn {
  auto operator()(A... a) const {
    if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
      return T(std::forward<A>(a)...);
    else
      return std::make_shared<T>(std::forward<A>(a)...);
  }
};

}  // namespace detail

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(std::string fullName,
                        ClassKind kind = std::is_base_of_v<Object, T> ? ClassKind::EngineObject : ClassKind::Shared) {
    if (ClassOfOrNull<T>())
      throw std::logic_error("type registry: this C++ type is already registered as '" +
                             ClassOfOrNull<T>()->FullName() + "'");
    TypeRegistry::Global().CheckNameFree(fullName);
    if constexpr (std::is_base_of_v<Object, T>) {
      if (kind != ClassKind::EngineObject)
        throw std::logic_error("type registry: '" + fullName + "' derives engine::Object and must be an engine object");
    }
    info_ = std::make_unique<ClassInfo>(std::move(fullName), kind, &typeid(T));
    if constexpr (std::is_base_of_v<Object, T>) {
      info_->fromObject_ = &detail::ObjectAs<T>;
      info_->isInstance_ = &detail::ObjectIs<T>;
      if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> &&
                    std::is_default_constructible_v<T>)
        info_->addComponent_ = &detail::AddComponentThunk<T>;
      info_->isComponent_ = std::is_base_of_v<Component, T>;
    } else {
      if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
        info_->copy_ = &detail::CopyShared<T>;
        info_->valueOps_ = {sizeof(T), alignof(T), &detail::CopyConstruct<T>,
                            std::is_trivially_destructible_v<T> ? nullptr : &detail::DestroyValue<T>};
      }
      if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        info_->create_ = &detail::CreateShared<T>;
      if (kind == ClassKind::Value && !info_->copy_)
        throw std::logic_error("type registry: value type '" + info_->fullName_ + "' must be copyable");
    }
  }
  ClassBuilder(const ClassBuilder&) = delete;
  ClassBuilder& operator=(const ClassBuilder&) = delete;
  ~ClassBuilder() {
    // A declaration that failed half-way (a member declared twice, say) is not added.
    if (std::uncaught_exceptions() > uncaught_) return;
    const ClassInfo* added = TypeRegistry::Global().Add(std::move(info_));
    if (added) detail::gClassSlot<T> = added;
  }

  template <class B>
  ClassBuilder& Base() {
    static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "Base<B>: B must be a base of T");
    info_->SetBase(&ClassOf<B>());
    info_->upcast_ = &detail::UpcastThunk<T, B>;
    return *this;
  }

  template <class F>
  ClassBuilder& Method(std::string_view name, F f) {
    AddOverload(info_->MethodSlot(name, false), MakeInstanceCall(std::move(f)));
    return *this;
  }

  template <class F>
  ClassBuilder& Static(std::string_view name, F f) {
    AddOverload(info_->MethodSlot(name, true), MakeStaticCall(std::move(f)));
    return *this;
  }

  template <class... A>
  ClassBuilder& Constructor() {
    return Constructor(detail::ConstructFn<T, A...>{});
  }
  template <class F>
  ClassBuilder& Constructor(F factory) {
    info_->constructor_.name = std::string(info_->ShortName());
    info_->constructor_.owner = info_.get();
    info_->constructor_.isStatic = true;
    AddOverload(info_->constructor_, MakeStaticCall(std::move(factory)));
    return *this;
  }

  template <class G>
  ClassBuilder& Property(std::string name, G getter) {
    PropertyInfo& p = info_->AddProperty(std::move(name), false);
    SetGetter(p, std::move(getter));
    return *this;
  }
  template <class G, class S>
  ClassBuilder& Property(std::string name, G getter, S setter) {
    PropertyInfo& p = info_->AddProperty(std::move(name), false);
    SetGetter(p, std::move(getter));
    p.setFn = Keep(std::move(setter));
    p.set = &detail::InvokeSetter<T, S>;
    return *this;
  }

  template <class M, class C>
  ClassBuilder& Field(std::string name, M C::*member) {
    static_assert(!std::is_member_function_pointer_v<M C::*>, "Field takes a data member");
    static_assert(std::is_base_of_v<C, T>, "Field: the member must belong to T or a base of T");
    PropertyInfo& p = info_->AddProperty(std::move(name), false);
    using MP = M T::*;
    MP mp = member;
    p.isField = true;
    p.type = TypeConv<std::remove_cv_t<M>>::Param();
    p.getFn = Keep(mp);
    p.get = &detail::GetField<T, M>;
    if constexpr (!std::is_const_v<M>) {
      p.setFn = p.getFn;
      p.set = &detail::SetField<T, M>;
    }
    return *this;
  }

  template <class M, class C>
  ClassBuilder& ContentField(std::string name, M C::*member) {
    Field(std::move(name), member);
    info_->properties_.back().scriptVisible = false;
    return *this;
  }
  template <class G, class S>
  ClassBuilder& ContentProperty(std::string name, G getter, S setter) {
    Property(std::move(name), std::move(getter), std::move(setter));
    info_->properties_.back().scriptVisible = false;
    return *this;
  }

  template <class G>
  ClassBuilder& StaticProperty(std::string name, G getter) {
    PropertyInfo& p = info_->AddProperty(std::move(name), true);
    SetStaticGetter(p, std::move(getter));
    return *this;
  }
  template <class G, class S>
  ClassBuilder& StaticProperty(std::string name, G getter, S setter) {
    PropertyInfo& p = info_->AddProperty(std::move(name), true);
    SetStaticGetter(p, std::move(getter));
    p.setFn = Keep(std::move(setter));
    p.set = &detail::InvokeSetter<T, S>;
    return *this;
  }
  template <class V>
  ClassBuilder& StaticField(std::string name, V* variable) {
    PropertyInfo& p = info_->AddProperty(std::move(name), true);
    p.isField = true;
    p.type = TypeConv<std::remove_cv_t<V>>::Param();
    p.getFn = Keep(variable);
    p.get = &detail::GetStaticVar<V>;
    if constexpr (!std::is_const_v<V>) {
      p.setFn = p.getFn;
      p.set = &detail::SetStaticVar<V>;
    }
    return *this;
  }
  template <class V>
  ClassBuilder& Constant(std::string name, V value) {
    return StaticProperty(std::move(name), [value] { return value; });
  }

  template <class E>
  ClassBuilder& Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
    static_assert(std::is_enum_v<E> || std::is_integral_v<E>, "Enum takes enumerators or integers");
    EnumInfo e;
    e.name = std::move(name);
    for (const auto& [n, v] : values) e.values.emplace_back(n, static_cast<std::int64_t>(v));
    info_->enums_.push_back(std::move(e));
    return *this;
  }

  template <class F>
  ClassBuilder& Operator(engine::Operator op, F f) {
    MethodInfo& m = info_->operators_[static_cast<std::size_t>(op)];
    m.name = std::string(OperatorName(op));
    m.owner = info_.get();
    m.isStatic = true;
    AddOverload(m, MakeStaticCall(std::move(f)));
    return *this;
  }

 private:
  template <class F>
  const void* Keep(F f) {
    auto owned = std::make_shared<const F>(std::move(f));
    const void* raw = owned.get();
    info_->callables_.push_back(std::move(owned));
    return raw;
  }

  template <class F>
  Overload MakeInstanceCall(F f) {
    using Tr = detail::CallableTraits<F>;
    Overload o;
    if constexpr (detail::kIsMemberFn<F>) {
      static_assert(std::is_base_of_v<typename Tr::Class, T>, "Method: the member function must belong to T or a base");
      o.invoke = &detail::InvokeMember<T, F>;
      o.params = detail::Invoker<typename Tr::Ret, typename Tr::Args>::Params();
      o.results = detail::Invoker<typename Tr::Ret, typename Tr::Args>::Results();
    } else {
      using Args = typename Tr::Args;
      static_assert(std::tuple_size_v<Args> >= 1 && detail::kIsSelfParam<std::tuple_element_t<0, Args>, T>,
                    "Method: a callable must take the instance (T&, const T&, T* or const T*) first");
      using Rest = typename detail::TailArgs<Args, 1, std::make_index_sequence<std::tuple_size_v<Args> - 1>>::type;
      o.invoke = &detail::InvokeExtension<T, F>;
      o.params = detail::Invoker<typename Tr::Ret, Rest>::Params();
      o.results = detail::Invoker<typename Tr::Ret, Rest>::Results();
    }
    o.fn = Keep(std::move(f));
    return o;
  }

  template <class F>
  Overload MakeStaticCall(F f) {
    using Tr = detail::CallableTraits<F>;
    static_assert(!detail::kIsMemberFn<F>, "Static takes a function or a callable, not a member function");
    Overload o;
    o.invoke = &detail::InvokeStatic<F>;
    o.params = detail::Invoker<typename Tr::Ret, typename Tr::Args>::Params();
    o.results = detail::Invoker<typename Tr::Ret, typename Tr::Args>::Results();
    o.fn = Keep(std::move(f));
    return o;
  }

  void AddOverload(MethodInfo& m, Overload o) {
    o.required = detail::RequiredCount(o.params);
    m.overloads.push_back(std::move(o));
  }

  template <class G>
  void SetGetter(PropertyInfo& p, G getter) {
    using Tr = detail::CallableTraits<G>;
    p.type = TypeConv<detail::Bare<typename Tr::Ret>>::Param();
    if constexpr (detail::kIsMemberFn<G>) {
      static_assert(std::tuple_size_v<typename Tr::Args> == 0, "Property: a getter takes no arguments");
      p.get = &detail::InvokeMember<T, G>;
    } else {
      static_assert(std::tuple_size_v<typename Tr::Args> == 1, "Property: a getter callable takes the instance");
      p.get = &detail::InvokeExtension<T, G>;
    }
    p.getFn = Keep(std::move(getter));
  }
  template <class G>
  void SetStaticGetter(PropertyInfo& p, G getter) {
    using Tr = detail::CallableTraits<G>;
    static_assert(std::tuple_size_v<typename Tr::Args> == 0, "StaticProperty: a getter takes no arguments");
    p.type = TypeConv<detail::Bare<typename Tr::Ret>>::Param();
    p.get = &detail::InvokeStatic<G>;
    p.getFn = Keep(std::move(getter));
  }

  std::unique_ptr<ClassInfo> info_;
  int uncaught_ = std::uncaught_exceptions();
};

// A top-level enum: a table of numbers at its own path ("Vantor.Loader.LoadPriority").
template <class E>
class EnumBuilder {
 public:
  explicit EnumBuilder(std::string fullName) {
    TypeRegistry::Global().CheckNameFree(fullName);
    info_ = std::make_unique<ClassInfo>(std::move(fullName), ClassKind::Enum, &typeid(E));
    EnumInfo e;
    e.name = std::string(info_->ShortName());
    info_->enums_.push_back(std::move(e));
  }
  EnumBuilder(const EnumBuilder&) = delete;
  EnumBuilder& operator=(const EnumBuilder&) = delete;
  ~EnumBuilder() { TypeRegistry::Global().Add(std::move(info_)); }

  EnumBuilder& Value(const char* name, E value) {
    info_->enums_.front().values.emplace_back(name, static_cast<std::int64_t>(value));
    return *this;
  }

 private:
  std::unique_ptr<ClassInfo> info_;
};

}  // namespace engine
