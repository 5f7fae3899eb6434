#include "engine/render/shader.h"

namespace engine {

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
  for (const auto& p : data_.properties) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

}  // namespace engine
