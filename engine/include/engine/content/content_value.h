#pragma once
// engine::ContentValue: the value tree that structured assets (materials, atlases, data assets,
// object templates, scenes) are stored as: null, bool, 64-bit integer, double, text, bytes, list,
// ordered map and a reference to another asset by name. The packer builds trees from its JSON
// descriptions; the bundle reader decodes them and the asset readers take their fields from them.
//
// Wire form (little-endian; one tag byte, then):
//   0 null | 1 false | 2 true | 3 int: i64 | 4 float: f64 | 5 text: u32 length, UTF-8
//   6 bytes: u32 length, bytes | 7 list: u32 count, values | 8 map: u32 count, (text key, value)...
//   9 asset reference: text name, u8 asset type tag (0 = any kind)
// Decoding checks every length against the bytes left and limits nesting to kMaxContentDepth, so a
// hostile payload gives ContentError, never a crash or a runaway allocation.
//
// Thread: a plain value; any thread.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/content/asset_type.h"

namespace engine {

inline constexpr int kMaxContentDepth = 64;

struct ContentAssetRef {
  std::string name;
  AssetType type = AssetType::Any;
  friend bool operator==(const ContentAssetRef&, const ContentAssetRef&) = default;
};

class ContentValue {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Int, Float, Text, Bytes, List, Map, AssetRef };
  using List = std::vector<ContentValue>;
  using Map = std::vector<std::pair<std::string, ContentValue>>;
  using ByteList = std::vector<std::uint8_t>;

  ContentValue() = default;
  ContentValue(std::nullptr_t) {}
  ContentValue(bool v) : storage_(v) {}
  ContentValue(std::int64_t v) : storage_(v) {}
  ContentValue(int v) : storage_(std::int64_t{v}) {}
  ContentValue(double v) : storage_(v) {}
  ContentValue(std::string v) : storage_(std::move(v)) {}
  ContentValue(const char* v) : storage_(std::string(v)) {}
  ContentValue(ByteList v) : storage_(std::move(v)) {}
  ContentValue(List v) : storage_(std::move(v)) {}
  ContentValue(Map v) : storage_(std::move(v)) {}
  ContentValue(ContentAssetRef v) : storage_(std::move(v)) {}

  Kind GetKind() const { return static_cast<Kind>(storage_.index()); }
  bool IsNull() const { return GetKind() == Kind::Null; }

  // Typed views: null (nullptr) when the value is of another kind.
  const bool* AsBool() const { return std::get_if<bool>(&storage_); }
  const std::int64_t* AsInt() const { return std::get_if<std::int64_t>(&storage_); }
  const double* AsFloat() const { return std::get_if<double>(&storage_); }
  const std::string* AsText() const { return std::get_if<std::string>(&storage_); }
  const ByteList* AsBytes() const { return std::get_if<ByteList>(&storage_); }
  const List* AsList() const { return std::get_if<List>(&storage_); }
  const Map* AsMap() const { return std::get_if<Map>(&storage_); }
  const ContentAssetRef* AsAssetRef() const { return std::get_if<ContentAssetRef>(&storage_); }
  std::string* AsText() { return std::get_if<std::string>(&storage_); }
  List* AsList() { return std::get_if<List>(&storage_); }
  Map* AsMap() { return std::get_if<Map>(&storage_); }

  // An integer or a float, as a double; false for anything else.
  bool GetNumber(double& out) const;

  // The value under `key` of a map (first match, exact), or nullptr (also when not a map).
  const ContentValue* Find(std::string_view key) const;
  // Appends key and value to a map (null becomes an empty map first). Keys are not de-duplicated.
  void Set(std::string key, ContentValue value);
  // Appends to a list (null becomes an empty list first).
  void Push(ContentValue value);

  friend bool operator==(const ContentValue&, const ContentValue&) = default;

 private:
  // ORDER Kind
  std::variant<std::monostate, bool, std::int64_t, double, std::string, ByteList, List, Map,
               ContentAssetRef>
      storage_;
};

// Appends the wire form of `value` to `out`. Throws std::length_error past 32-bit lengths.
void EncodeContentValue(const ContentValue& value, std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> EncodeContentValue(const ContentValue& value);

// Decodes exactly one value filling all of `bytes`; trailing bytes are an error. `source` names the
// payload in errors and `base` is its offset in that source. Throws ContentError.
ContentValue DecodeContentValue(std::span<const std::uint8_t> bytes, std::string_view source,
                                std::uint64_t base = 0);

}  // namespace engine
