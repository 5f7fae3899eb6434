#pragma once
// ShaderRefresh::RefeshMat: the hook the shared UI materials and the world map call on every material
// they make, before setting it up. It does nothing; it stays as the one place such a step would go.

namespace engine {
class Material;
}

class ShaderRefresh {
 public:
  ShaderRefresh() = delete;

  static void RefeshMat(engine::Material* mat) { (void)mat; }
};
