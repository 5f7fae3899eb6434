#pragma once
// engine::TypeConv<T>: how a C++ type crosses a CallFrame. The registry's thunks use it for every
// parameter and result; a layer that adds a type of its own (a script function reference, say)
// specialises it in the header that declares the type, so every user sees the same conversion.
//
// A specialisation provides:
//   static ParamDesc Param();                       what the parameter accepts
//   static <holder> Read(CallFrame&, int index);    a value usable as the parameter
//   static void Push(CallFrame&, const T&);         the value as one result (or several, see kResults)
//   static constexpr int kResults;                  how many results Push pushes
//
// Built in: bool, integers (range-checked), floating point, enums (as numbers), std::string,
// std::string_view, const char*, byte arrays (std::vector<std::uint8_t>, as strings), lists
// (std::vector<E>, 1-based tables in Lua), std::optional<E> (nil when empty), std::tuple / std::pair
// results (several results), engine objects (T*, Ref<T>, T&), shared objects (std::shared_ptr<T>),
// registered value types (by value or reference), Variant, script callables and std::function
// delegates made from them.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/type_frame.h"
#include "engine/core/type_registry.h"
#include "engine/core/type_variant.h"

namespace engine {

namespace detail {
template <class>
inline constexpr bool kAlwaysFalse = false;

template <class T>
void PushClassPointer(CallFrame& f, T* p) {
  static_assert(std::is_base_of_v<Object, std::remove_cv_t<T>>,
                "only engine objects cross as pointers; return a std::shared_ptr for a system object");
  f.PushObject(ClassOf<std::remove_cv_t<T>>(), const_cast<std::remove_cv_t<T>*>(p));
}
}  // namespace detail

// Registered classes by value or reference (the fallback for every class type without a
// specialisation of its own).
template <class T, class Enable = void>
struct TypeConv {
  static_assert(std::is_class_v<T>,
                "no conversion for this type: register the class or specialise engine::TypeConv");
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Instance, &ClassOfOrNull<T>, false, false}; }
  static T& Read(CallFrame& f, int i) { return *static_cast<T*>(f.ToInstance(i, ClassOf<T>(), false)); }
  static void Push(CallFrame& f, const T& v) {
    if constexpr (std::is_base_of_v<Object, T>)
      f.PushObject(ClassOf<T>(), const_cast<T*>(&v));
    else
      f.PushCopy(ClassOf<T>(), &v);
  }
};

template <>
struct TypeConv<bool> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Bool}; }
  static bool Read(CallFrame& f, int i) { return f.ToBool(i); }
  static void Push(CallFrame& f, bool v) { f.PushBool(v); }
};

template <class T>
struct TypeConv<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Integer}; }
  static T Read(CallFrame& f, int i) {
    constexpr auto kMax = std::numeric_limits<T>::max() > static_cast<std::uint64_t>(INT64_MAX)
                              ? INT64_MAX
                              : static_cast<std::int64_t>(std::numeric_limits<T>::max());
    return static_cast<T>(f.ToInteger(i, static_cast<std::int64_t>(std::numeric_limits<T>::min()), kMax));
  }
  static void Push(CallFrame& f, T v) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
      if (v > static_cast<std::uint64_t>(INT64_MAX)) return f.PushNumber(static_cast<double>(v));
    }
    f.PushInteger(static_cast<std::int64_t>(v));
  }
};

template <class T>
struct TypeConv<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Number}; }
  static T Read(CallFrame& f, int i) { return static_cast<T>(f.ToNumber(i)); }
  static void Push(CallFrame& f, T v) { f.PushNumber(static_cast<double>(v)); }
};

template <class T>
struct TypeConv<T, std::enable_if_t<std::is_enum_v<T>>> {
  using U = std::underlying_type_t<T>;
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Integer}; }
  static T Read(CallFrame& f, int i) { return static_cast<T>(TypeConv<U>::Read(f, i)); }
  static void Push(CallFrame& f, T v) { TypeConv<U>::Push(f, static_cast<U>(v)); }
};

template <>
struct TypeConv<std::string> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::String}; }
  static std::string Read(CallFrame& f, int i) { return std::string(f.ToString(i)); }
  static void Push(CallFrame& f, const std::string& v) { f.PushString(v); }
};

template <>
struct TypeConv<std::string_view> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::String}; }
  static std::string_view Read(CallFrame& f, int i) { return f.ToString(i); }
  static void Push(CallFrame& f, std::string_view v) { f.PushString(v); }
};

// Read: the frame's strings end with a NUL (Lua strings and std::string both do).
template <>
struct TypeConv<const char*> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::String}; }
  static const char* Read(CallFrame& f, int i) { return f.ToString(i).data(); }
  static void Push(CallFrame& f, const char* v) { v ? f.PushString(v) : f.PushNil(); }
};

// Byte arrays cross as (binary) strings.
template <>
struct TypeConv<std::vector<std::uint8_t>> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Bytes}; }
  static std::vector<std::uint8_t> Read(CallFrame& f, int i) {
    std::string_view s = f.ToString(i);
    return {reinterpret_cast<const std::uint8_t*>(s.data()), reinterpret_cast<const std::uint8_t*>(s.data()) + s.size()};
  }
  static void Push(CallFrame& f, const std::vector<std::uint8_t>& v) {
    f.PushString({reinterpret_cast<const char*>(v.data()), v.size()});
  }
};

template <class E, class A>
struct TypeConv<std::vector<E, A>, std::enable_if_t<!std::is_same_v<E, std::uint8_t>>> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::List, TypeConv<E>::Param().cls}; }
  static std::vector<E, A> Read(CallFrame& f, int i) {
    const std::size_t n = f.ListSize(i);
    std::vector<E, A> out;
    out.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
      out.push_back(TypeConv<E>::Read(f, f.ListElement(i, k)));
      f.PopElement();
    }
    return out;
  }
  static void Push(CallFrame& f, const std::vector<E, A>& v) {
    f.BeginList(v.size());
    for (const auto& e : v) {
      TypeConv<E>::Push(f, e);
      f.AppendToList();
    }
  }
};

template <class E>
struct TypeConv<std::optional<E>> {
  static constexpr int kResults = 1;
  static ParamDesc Param() {
    ParamDesc d = TypeConv<E>::Param();
    d.nullable = d.optional = true;
    return d;
  }
  static std::optional<E> Read(CallFrame& f, int i) {
    const ArgKind k = f.KindOf(i);
    if (k == ArgKind::None || k == ArgKind::Nil) return std::nullopt;
    return E(TypeConv<E>::Read(f, i));
  }
  static void Push(CallFrame& f, const std::optional<E>& v) { v ? TypeConv<E>::Push(f, *v) : f.PushNil(); }
};

template <class... E>
struct TypeConv<std::tuple<E...>> {
  static constexpr int kResults = (TypeConv<std::remove_cvref_t<E>>::kResults + ... + 0);
  static void Push(CallFrame& f, const std::tuple<E...>& v) {
    std::apply([&f](const auto&... e) { (TypeConv<std::remove_cvref_t<decltype(e)>>::Push(f, e), ...); }, v);
  }
};

template <class A, class B>
struct TypeConv<std::pair<A, B>> {
  static constexpr int kResults = TypeConv<A>::kResults + TypeConv<B>::kResults;
  static void Push(CallFrame& f, const std::pair<A, B>& v) {
    TypeConv<A>::Push(f, v.first);
    TypeConv<B>::Push(f, v.second);
  }
};

// Engine objects by pointer: nil and destroyed objects read as null.
template <class T>
struct TypeConv<T*, std::enable_if_t<std::is_class_v<T>>> {
  using C = std::remove_cv_t<T>;
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Instance, &ClassOfOrNull<C>, true, false}; }
  static T* Read(CallFrame& f, int i) { return static_cast<T*>(f.ToInstance(i, ClassOf<C>(), true)); }
  static void Push(CallFrame& f, T* v) { detail::PushClassPointer(f, v); }
};

template <class T>
struct TypeConv<Ref<T>> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Instance, &ClassOfOrNull<T>, true, false}; }
  static Ref<T> Read(CallFrame& f, int i) { return Ref<T>(static_cast<T*>(f.ToInstance(i, ClassOf<T>(), true))); }
  static void Push(CallFrame& f, const Ref<T>& v) { f.PushObject(ClassOf<T>(), v.Get()); }
};

template <class T>
struct TypeConv<std::shared_ptr<T>> {
  using C = std::remove_cv_t<T>;
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Instance, &ClassOfOrNull<C>, true, false}; }
  static std::shared_ptr<T> Read(CallFrame& f, int i) {
    return std::static_pointer_cast<T>(f.ToShared(i, ClassOf<C>(), true));
  }
  static void Push(CallFrame& f, const std::shared_ptr<T>& v) {
    if (!v) return f.PushNil();
    f.PushShared(ClassOf<C>(), std::const_pointer_cast<C>(v));
  }
};

template <>
struct TypeConv<Variant> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Any, nullptr, true, false}; }
  static Variant Read(CallFrame& f, int i);
  static void Push(CallFrame& f, const Variant& v) { f.PushVariant(v); }
};
inline Variant TypeConv<Variant>::Read(CallFrame& f, int i) { return f.ToVariant(i); }

template <>
struct TypeConv<std::shared_ptr<ScriptCallable>> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Function, nullptr, true, false}; }
  static std::shared_ptr<ScriptCallable> Read(CallFrame& f, int i) { return f.ToCallable(i, true); }
  static void Push(CallFrame& f, const std::shared_ptr<ScriptCallable>& v) {
    v ? f.PushCallable(v) : f.PushNil();
  }
};

// Delegates: a script function becomes a std::function that pushes its arguments, calls the script
// and reads the first result. An empty slot (nil) gives an empty std::function. Calling it after its
// script state closed does nothing and returns a value-initialised R. Read back, a delegate made from
// a script function gives that function; any other delegate reads as nil.
template <class R, class... A>
struct ScriptDelegate {
  std::shared_ptr<ScriptCallable> callable;
  R operator()(A... args) const {
    auto push = [&](CallFrame& out) { (TypeConv<std::remove_cvref_t<A>>::Push(out, args), ...); };
    if constexpr (std::is_void_v<R>) {
      auto ignore = [](CallFrame&) {};
      callable->Call(push, ignore);
    } else {
      std::remove_cvref_t<R> result{};
      auto read = [&](CallFrame& in) {
        if (in.KindOf(0) != ArgKind::None && in.KindOf(0) != ArgKind::Nil)
          result = TypeConv<std::remove_cvref_t<R>>::Read(in, 0);
      };
      callable->Call(push, read);
      return result;
    }
  }
};

template <class R, class... A>
struct TypeConv<std::function<R(A...)>> {
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Function, nullptr, true, false}; }
  static std::function<R(A...)> Read(CallFrame& f, int i) {
    std::shared_ptr<ScriptCallable> callable = f.ToCallable(i, true);
    if (!callable) return {};
    return ScriptDelegate<R, A...>{std::move(callable)};
  }
  static void Push(CallFrame& f, const std::function<R(A...)>& v) {
    const auto* d = v.template target<ScriptDelegate<R, A...>>();
    if (d && d->callable)
      f.PushCallable(d->callable);
    else
      f.PushNil();
  }
};

}  // namespace engine
