// TEffectUtils' materials: the default UI material and the reference-counted table of shared ones.
//
// The table maps a key ("alphaId_maskId_mainTexId") to its record. Lookups take the key from one
// reused buffer and search the map without making a string, so acquiring or releasing a key that
// exists allocates nothing once a record's user list has grown.

#include <algorithm>
#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/content/asset_store.h"
#include "engine/core/type_builder.h"
#include "view/render/shader_name_id_cache.h"
#include "view/render/shader_refresh.h"
#include "view/ui/gui_material_data.h"
#include "view/ui/t_effect_utils.h"
#include "view/ui/t_pixel_mask.h"
#include "shared_materials_reset.h"

namespace Vantor::View {

namespace {

constexpr const char* kGraphicShader = "UI/TGUIGraphic";

struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

using Table = std::unordered_map<std::string, std::shared_ptr<GUIMaterialData>, KeyHash, std::equal_to<>>;

struct MaterialState {
  engine::Ref<engine::Material> defaultMaterial;  // a Ref: reads as null once destroyed, then made again
  Table managed;
  std::string keyBuffer;
};

MaterialState& State() {
  static MaterialState state;
  return state;
}

void AppendId(std::string& out, const engine::Object* object) {
  char digits[16];
  const int id = object ? object->GetInstanceID() : 0;
  const auto end = std::to_chars(digits, digits + sizeof digits, id).ptr;
  out.append(digits, end);
}

void BuildKey(std::string& out, const engine::Texture2D* alphaTex, const TPixelMask* mask, const engine::Texture2D* mainTex) {
  out.clear();
  AppendId(out, alphaTex);
  out.push_back('_');
  AppendId(out, mask);
  out.push_back('_');
  AppendId(out, mainTex);
}

}  // namespace

engine::Material* TEffectUtils::DefaultGraphicMaterial() {
  MaterialState& s = State();
  if (!s.defaultMaterial)
    s.defaultMaterial = engine::Ref<engine::Material>(engine::AssetStore::Instance().Adopt(
        std::make_unique<engine::Material>("TGUIGraphic Default", kGraphicShader)));
  return s.defaultMaterial.Get();
}

void TEffectUtils::SetDefaultGraphicMaterial(engine::Material* material) {
  State().defaultMaterial = engine::Ref<engine::Material>(material);
}

std::string TEffectUtils::MaterialKey(const engine::Texture2D* alphaTex, const TPixelMask* mask, const engine::Texture2D* mainTex) {
  std::string key;
  BuildKey(key, alphaTex, mask, mainTex);
  return key;
}

std::shared_ptr<GUIMaterialData> TEffectUtils::GetGraphicMaterial(engine::SceneObject* o, engine::Texture2D* alphaTex,
                                                                  TPixelMask* mask, engine::Texture2D* mainTex) {
  if (!alphaTex && !mask && !mainTex) return nullptr;
  MaterialState& s = State();
  BuildKey(s.keyBuffer, alphaTex, mask, mainTex);
  if (auto found = s.managed.find(std::string_view(s.keyBuffer)); found != s.managed.end()) {
    // A record whose material was destroyed from outside (an asset store cleared) is made again.
    if (found->second->mat) {
      found->second->children.emplace_back(o);
      return found->second;
    }
    s.managed.erase(found);
  }
  engine::Material* mat = engine::Material::CreateCopy(*DefaultGraphicMaterial(), "TGUIGraphic " + s.keyBuffer);
  ShaderRefresh::RefeshMat(mat);
  if (alphaTex) {
    mat->EnableKeyword("_ALPHASPLIT");
    mat->SetTexture(ShaderNameIDCache::_AlphaTex, engine::Ref<engine::Texture2D>(alphaTex));
  }
  if (mask) mat->EnableKeyword("_MASK");
  if (mainTex) mat->SetTexture(ShaderNameIDCache::_MainTex, engine::Ref<engine::Texture2D>(mainTex));
  auto data = std::make_shared<GUIMaterialData>();
  data->id = s.keyBuffer;
  data->mat = engine::Ref<engine::Material>(mat);
  data->children.emplace_back(o);
  s.managed.emplace(data->id, data);
  return data;
}

void TEffectUtils::ClearMaterial(engine::SceneObject* o, const std::shared_ptr<GUIMaterialData>& matData) {
  if (!matData || matData->id.empty()) return;
  auto& users = matData->children;
  auto it = std::find_if(users.begin(), users.end(), [o](const auto& user) { return user.Get() == o; });
  // An owner already gone reads as null in the list: its release takes one such entry.
  if (it == users.end() && !(o && o->IsAlive()))
    it = std::find_if(users.begin(), users.end(), [](const auto& user) { return !user; });
  if (it != users.end()) users.erase(it);
  Table& table = State().managed;
  const auto entry = table.find(std::string_view(matData->id));
  // Only this record: a later one under the same key has users of its own.
  if (entry == table.end() || entry->second != matData || !matData->children.empty()) return;
  engine::AssetStore::Instance().Destroy(entry->second->mat.Get());
  table.erase(entry);
}

void ResetSharedMaterials() {
  MaterialState& s = State();
  for (auto& [key, data] : s.managed) engine::AssetStore::Instance().Destroy(data->mat.Get());
  s.managed.clear();
  engine::AssetStore::Instance().Destroy(s.defaultMaterial.Get());
  s.defaultMaterial.Reset();
}

int TEffectUtils::ManagedMaterialCount() { return static_cast<int>(State().managed.size()); }

void RegisterGUIMaterialData() {
  engine::ClassBuilder<GUIMaterialData>("GUIMaterialData")
      .Property("id", [](const GUIMaterialData& d) { return d.id; })
      .Property("mat", [](const GUIMaterialData& d) { return d.mat; })
      .Property("children", [](const GUIMaterialData& d) { return d.children; });
}

void RegisterTEffectUtils() {
  engine::ClassBuilder<TEffectUtils>("TEffectUtils")
      .StaticProperty("DefaultGraphicMaterial", [] { return TEffectUtils::DefaultGraphicMaterial(); },
                      [](engine::Material* m) { TEffectUtils::SetDefaultGraphicMaterial(m); })
      .Static("GetGraphicMaterial", &TEffectUtils::GetGraphicMaterial)
      .Static("ClearMaterial", &TEffectUtils::ClearMaterial);
}

}  // namespace Vantor::View
