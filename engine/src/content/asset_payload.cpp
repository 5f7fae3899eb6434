/*
 * Holds an asset either as raw bytes or as a borrowed value tree, told apart by whether value_ is
 * set. Bytes serves the first form only, while Value serves both by decoding bytes when first
 * asked.
 */
#include "asset_payload.h"

#include "engine/content/content_error.h"

namespace engine::content_detail {

AssetPayload::AssetPayload(AssetType type, std::string_view name, std::span<const std::uint8_t> bytes,
                           std::string_view source, std::uint64_t base)
    : type_(type), name_(name), source_(source), bytes_(bytes), base_(base) {}

AssetPayload::AssetPayload(AssetType type, std::string_view name, const ContentValue& value,
                           std::string_view source)
    : type_(type), name_(name), source_(source), value_(&value) {}

std::string AssetPayload::What() const { return "asset '" + std::string(name_) + "'"; }

std::span<const std::uint8_t> AssetPayload::Bytes() const {
  if (value_) {
    throw ContentError(source_, What() + ": kind " + std::string(AssetTypeName(type_)) + " is not a value tree");
  }
  return bytes_;
}

// The decoded tree is cached in the payload, so references and FieldReaders obtained from it must
// not outlive the payload. If decoding throws, nothing is cached and the next call tries again.
const ContentValue& AssetPayload::Value() const {
  if (value_) return *value_;
  if (!decoded_) decoded_.emplace(DecodeContentValue(bytes_, source_, base_));
  return *decoded_;
}

}  // namespace engine::content_detail
