#pragma once
// Fixed four-entry arrays (quad corners, UVs, colours) as scripts see them: Lua tables. A table with
// fewer than four entries cannot make a quad and is refused; of a longer one the first four are read.

#include <array>
#include <string>
#include <vector>

#include "engine/core/type_frame.h"

namespace Vantor::View {

template <class T>
std::array<T, 4> FirstFour(const std::vector<T>& list, const char* owner, const char* what) {
  if (list.size() < 4) {
    throw engine::BindingError(std::string(owner) + ": " + what + " needs 4 entries, got " + std::to_string(list.size()));
  }
  return {list[0], list[1], list[2], list[3]};
}

template <class T>
std::vector<T> AsList(const std::array<T, 4>& a) {
  return {a.begin(), a.end()};
}

}  // namespace Vantor::View
