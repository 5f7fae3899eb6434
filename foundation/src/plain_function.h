#pragma once
// Plain functions wrapped in lambdas for the registry's builders, which take lambdas and member
// functions: Fun<&f>() keeps the signature; NilAsEmpty<&f>() is a name rule of one text that takes
// nil as the empty text, as the rules do for a null name.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Vantor::detail {

template <class F>
struct FunctionLambda;
template <class R, class... A>
struct FunctionLambda<R (*)(A...)> {
  template <R (*Fn)(A...)>
  static auto Make() {
    return [](A... a) -> R { return Fn(std::forward<A>(a)...); };
  }
};
template <class R, class... A>
struct FunctionLambda<R (*)(A...) noexcept> : FunctionLambda<R (*)(A...)> {
  template <R (*Fn)(A...) noexcept>
  static auto Make() {
    return [](A... a) -> R { return Fn(std::forward<A>(a)...); };
  }
};

template <auto Fn>
auto Fun() {
  return FunctionLambda<decltype(Fn)>::template Make<Fn>();
}

template <std::string (*Fn)(std::string_view)>
auto NilAsEmpty() {
  return [](std::optional<std::string> text) { return Fn(text ? std::string_view(*text) : std::string_view()); };
}

}  // namespace Vantor::detail
