// Data assets: a registered class made with its default constructor, its stored fields set through
// the type registry, then its after-load hook run.
#include <map>

#include "asset_readers.h"
#include "engine/content/content_error.h"
#include "engine/content/data_asset.h"
#include "engine/core/type_registry.h"

namespace engine {
namespace {

std::map<const ClassInfo*, DataAssetAfterLoad>& AfterLoadHooks() {
  static std::map<const ClassInfo*, DataAssetAfterLoad> hooks;
  return hooks;
}

// The hook of the class or of its nearest base that has one.
void RunAfterLoad(const ClassInfo& cls, void* instance) {
  for (const ClassInfo* c = &cls; c; c = c->Base()) {
    auto it = AfterLoadHooks().find(c);
    if (it != AfterLoadHooks().end()) {
      it->second(c == &cls ? instance : cls.UpcastTo(instance, *c));
      return;
    }
  }
}

}  // namespace

void SetDataAssetAfterLoad(const ClassInfo& cls, DataAssetAfterLoad hook) { AfterLoadHooks()[&cls] = hook; }

namespace content_detail {

DataAssetData ReadDataAsset(const AssetPayload& payload) {
  FieldReader f = payload.Fields();
  return {f.Text("type"), f.MapOrEmpty("fields")};
}

std::unique_ptr<Asset> MakeAsset(std::string assetName, DataAssetData&& decoded, AssetLinks& links) {
  auto fail = [&](const std::string& problem) { return ContentError(links.Source(), "data asset '" + assetName + "'" + problem); };
  const ClassInfo* cls = TypeRegistry::Global().Find(decoded.typeName);
  if (!cls) throw fail(": unknown class " + decoded.typeName);
  std::shared_ptr<void> instance = cls->Create();
  if (!instance) throw fail(": class " + decoded.typeName + " cannot be created");
  Variant fields = VariantFromContent(decoded.fields, links.Resolver());
  for (const auto& [field, value] : fields.AsMap()) {
    try {
      SetMember(*cls, instance.get(), field, value);
    } catch (const std::exception& e) {
      throw fail(" field '" + field + "': " + e.what());
    }
  }
  RunAfterLoad(*cls, instance.get());
  return std::make_unique<DataAsset>(std::move(assetName), *cls, std::move(instance));
}

}  // namespace content_detail
}  // namespace engine
