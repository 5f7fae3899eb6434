#pragma once
// One asset's stored form as its kind's reader sees it: the raw payload of a bundle entry, or a value
// tree the packer built. Raw kinds read Bytes(), the others Value() or Fields(); each names the asset
// in its errors.
//
// Thread: a view over the caller's bytes or tree; one thread at a time.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "asset_fields.h"
#include "engine/content/asset_type.h"
#include "engine/content/content_value.h"

namespace engine::content_detail {

class AssetPayload {
 public:
  // A bundle entry's bytes; `base` is their offset in `source`, for errors.
  AssetPayload(AssetType type, std::string_view name, std::span<const std::uint8_t> bytes,
               std::string_view source, std::uint64_t base);
  // A tree already decoded (kept by reference: it must outlive the payload).
  AssetPayload(AssetType type, std::string_view name, const ContentValue& value, std::string_view source);

  std::string_view Name() const { return name_; }
  std::string_view Source() const { return source_; }
  // "asset 'name'", as errors name the asset.
  std::string What() const;

  // Whether the payload was given as a decoded tree rather than as bytes.
  bool IsTree() const { return value_ != nullptr; }
  std::uint64_t Base() const { return base_; }
  // The raw bytes; ContentError when the payload was given as a tree.
  std::span<const std::uint8_t> Bytes() const;
  // The payload as a value tree, decoded from the bytes on first use (ContentError when they are not
  // one).
  const ContentValue& Value() const;
  // Field access to the tree's top map (ContentError when it is not a map).
  FieldReader Fields() const { return FieldReader(Value(), source_, What()); }

 private:
  AssetType type_;
  std::string_view name_;
  std::string_view source_;
  std::span<const std::uint8_t> bytes_;
  std::uint64_t base_ = 0;
  const ContentValue* value_ = nullptr;
  mutable std::optional<ContentValue> decoded_;
};

}  // namespace engine::content_detail
