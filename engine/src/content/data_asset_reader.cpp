// Data assets: a registered class made with its default constructor, its stored fields set through
// the type registry straight from their wire form, then its after-load hook run.
#include <map>
#include <optional>

#include "asset_readers.h"
#include "content_wire.h"
#include "engine/content/content_error.h"
#include "engine/content/data_asset.h"
#include "engine/core/type_registry.h"
#include "wire_members.h"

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

namespace {

// The top map's "type" and "fields" taken in place (the first entry of each name counts). The walk
// checks the payload as decoding does, in the same order, so it fails with the same errors.
DataAssetData ReadStored(const AssetPayload& payload) {
  const std::span<const std::uint8_t> bytes = payload.Bytes();
  ByteReader r(bytes, payload.Source(), payload.Base());
  if (bytes.empty() || bytes[0] != kTagMap) {
    SkipContentValue(r, 0);
    if (!r.AtEnd()) r.Fail(std::to_string(r.Remaining()) + " stray bytes after the value");
    throw ContentError(payload.Source(), payload.What() + " must be a map");
  }
  auto fail = [&](std::string_view key, std::string_view problem) {
    return ContentError(payload.Source(), payload.What() + ": field '" + std::string(key) + "' " + std::string(problem));
  };

  r.U8("value tag");
  std::optional<std::size_t> typeAt, fieldsAt;
  std::size_t fieldsEnd = 0;
  const std::uint32_t count = r.Count("map", 5);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string_view key = r.Str("map key");
    const std::size_t at = r.Offset();
    SkipContentValue(r, 1);
    if (key == "type" && !typeAt) typeAt = at;
    if (key == "fields" && !fieldsAt) {
      fieldsAt = at;
      fieldsEnd = r.Offset();
    }
  }
  if (!r.AtEnd()) r.Fail(std::to_string(r.Remaining()) + " stray bytes after the value");
  if (!typeAt) throw fail("type", "is missing");
  if (bytes[*typeAt] != kTagText) throw fail("type", "must be a text");
  if (fieldsAt && bytes[*fieldsAt] != kTagMap) throw fail("fields", "must be a map");

  DataAssetData out;
  ByteReader type(bytes.subspan(*typeAt + 1), payload.Source(), payload.Base() + *typeAt + 1);
  out.typeName = std::string(type.Str("text"));
  if (fieldsAt) {
    out.fields.assign(bytes.begin() + static_cast<std::ptrdiff_t>(*fieldsAt),
                      bytes.begin() + static_cast<std::ptrdiff_t>(fieldsEnd));
    out.fieldsBase = payload.Base() + *fieldsAt;
  } else {
    out.fields = EncodeContentValue(ContentValue(ContentValue::Map{}));
  }
  return out;
}

}  // namespace

DataAssetData ReadDataAsset(const AssetPayload& payload) {
  if (!payload.IsTree()) return ReadStored(payload);
  FieldReader f = payload.Fields();
  return {f.Text("type"), EncodeContentValue(f.MapOrEmpty("fields")), 0};
}

std::unique_ptr<Asset> MakeAsset(std::string assetName, DataAssetData&& decoded, AssetLinks& links) {
  auto fail = [&](const std::string& problem) { return ContentError(links.Source(), "data asset '" + assetName + "'" + problem); };
  const ClassInfo* cls = TypeRegistry::Global().Find(decoded.typeName);
  if (!cls) throw fail(": unknown class " + decoded.typeName);
  std::shared_ptr<void> instance = cls->Create();
  if (!instance) throw fail(": class " + decoded.typeName + " cannot be created");
  WireMembers members(decoded.fields, links.Source(), decoded.fieldsBase, links);
  std::string_view field;
  try {
    members.SetMembers(*cls, instance.get(), 0, &field);
  } catch (const std::exception& e) {
    throw fail(" field '" + std::string(field) + "': " + e.what());
  }
  RunAfterLoad(*cls, instance.get());
  return std::make_unique<DataAsset>(std::move(assetName), *cls, std::move(instance));
}

}  // namespace content_detail
}  // namespace engine
