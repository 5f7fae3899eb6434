// Error reports of component hooks and routines.

#include "core/hook_call.h"

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace engine::detail {

// Builds the error line logged when a component hook throws, joining the moment's name, the
// component's object and type names, and the exception's own message.
std::string DescribeException(const std::exception_ptr& failure) {
  try {
    // An exception_ptr gives no direct access to what it holds, so it is rethrown for the catch
    // clauses to sort; it must not be null.
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception of unknown type";
  }
}

std::string DescribeComponent(const Component* component) {
  if (!component) return "a stopped routine's host";
  return "'" + component->GetName() + "' (" + component->TypeName() + ")";
}

void ReportHookFailure(const Component& component, Moment moment, const std::exception_ptr& failure) {
  Log::Error(std::string("Exception in ") + MomentName(moment) + " of " + DescribeComponent(&component) + ": " +
             DescribeException(failure));
}

}  // namespace engine::detail
