/*
 * Finds shaders and their declared properties by name, and gives property names integer ids. The
 * id table is shared by the whole process and guarded by its mutex; names are only added, so an id
 * keeps its meaning. The maximum LOD is kept in the current graphics settings, not here.
 */
#include "engine/render/shader.h"

#include <mutex>
#include <unordered_map>

#include "engine/content/asset_store.h"
#include "engine/core/type_builder.h"
#include "core/exported_classes.h"
#include "render/graphics_settings.h"

namespace engine {

namespace {

// Names by id (id - 1) and ids by name; a plain value table that never points at engine objects.
struct PropertyIds {
  std::mutex lock;
  std::vector<std::string> names;
  std::unordered_map<std::string, int> ids;
};

PropertyIds& Ids() {
  static PropertyIds table;
  return table;
}

}  // namespace

// The first declaration of a name wins. The pointer leads into the shader's own data and must not
// outlive it.
const ShaderProperty* Shader::FindProperty(std::string_view name) const {
  for (const auto& p : data_.properties) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

Shader* Shader::Find(std::string_view name) {
  return AssetStore::Instance().FindOldest<Shader>([name](const Shader& s) { return s.ShaderName() == name; });
}

int Shader::PropertyToID(std::string_view name) {
  PropertyIds& table = Ids();
  std::lock_guard guard(table.lock);
  // The new id is the count of names plus one: the first name gets 1, the second 2, and a repeated
  // name gets its old id. Zero is never given out.
  auto [it, added] = table.ids.try_emplace(std::string(name), static_cast<int>(table.names.size()) + 1);
  if (added) table.names.emplace_back(name);
  return it->second;
}

std::string Shader::IdToName(int id) {
  PropertyIds& table = Ids();
  std::lock_guard guard(table.lock);
  // Zero, negative and not yet assigned ids give an empty string.
  if (id < 1 || static_cast<std::size_t>(id) > table.names.size()) return {};
  return table.names[static_cast<std::size_t>(id) - 1];
}

int Shader::GetGlobalMaximumLOD() { return GraphicsSettings::Current().globalMaximumLOD; }

void Shader::SetGlobalMaximumLOD(int lod) { GraphicsSettings::Current().globalMaximumLOD = lod; }

void RegisterShader() {
  ClassBuilder<Shader>("Shader")
      .Base<Object>()
      .Property("renderQueue", &Shader::RenderQueue)
      .Static("Find", [](std::string_view name) { return Shader::Find(name); })
      .Static("PropertyToID", [](std::string_view name) { return Shader::PropertyToID(name); })
      .StaticProperty("globalMaximumLOD", &Shader::GetGlobalMaximumLOD, &Shader::SetGlobalMaximumLOD);
}

}  // namespace engine
