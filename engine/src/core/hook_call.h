#pragma once
// Calling component hooks with error isolation: an exception from a hook is logged and the hook
// skipped, so one faulty component never stops the frame.

#include <exception>
#include <string>

#include "engine/core/lifecycle.h"

namespace engine {
class Component;
}

namespace engine::detail {

// "what()" of a std::exception, or a fixed text for anything else.
std::string DescribeException(const std::exception_ptr& failure);
// "'ObjectName' (TypeName)", or a fixed text for a null component.
std::string DescribeComponent(const Component* component);
void ReportHookFailure(const Component& component, Moment moment, const std::exception_ptr& failure);

template <class F>
inline void CallHook(Component& component, Moment moment, F&& call) {
  try {
    call();
  } catch (...) {
    ReportHookFailure(component, moment, std::current_exception());
  }
}

}  // namespace engine::detail
