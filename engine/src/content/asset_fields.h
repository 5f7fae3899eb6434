#pragma once
// Field access over a decoded value map with errors that name the asset and the field. Used by the
// asset decoders only; every accessor either returns a well-formed value or throws ContentError.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/content_error.h"
#include "engine/content/content_value.h"
#include "engine/math/rect.h"
#include "engine/math/vector4.h"

namespace engine::content_detail {

class FieldReader {
 public:
  // `what` names the map in errors: "asset 'icon'", "asset 'hud' node 'root/bar'".
  FieldReader(const ContentValue& map, std::string_view source, std::string what);

  const ContentValue* Find(std::string_view key) const { return map_.Find(key); }

  std::string Text(std::string_view key) const;                                  // required
  std::string Text(std::string_view key, std::string_view fallback) const;        // optional
  std::int64_t Int(std::string_view key) const;                                  // required
  std::int64_t Int(std::string_view key, std::int64_t fallback) const;           // optional
  // Optional; an integer outside [min, max] fails.
  int IntIn(std::string_view key, std::int64_t fallback, std::int64_t min, std::int64_t max) const;
  double Number(std::string_view key, double fallback) const;                    // optional
  bool Bool(std::string_view key, bool fallback) const;                          // optional
  // A list of 1..4 numbers, padded with `pad` (optional: `fallback` when absent).
  Vector4 Numbers(std::string_view key, int minCount, int maxCount, Vector4 fallback, float pad = 0) const;
  Rect RectField(std::string_view key) const;                                     // required [x,y,w,h]
  // A reference: an asset-ref value, or a text taken as a reference of kind `type`.
  ContentAssetRef Ref(std::string_view key, AssetType type) const;                // required
  const ContentValue::List& List(std::string_view key) const;                     // optional: empty
  // A map, or an empty map when absent.
  ContentValue MapOrEmpty(std::string_view key) const;

  [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;
  const std::string& What() const { return what_; }
  std::string_view Source() const { return source_; }

 private:
  const ContentValue& map_;
  std::string_view source_;
  std::string what_;
};

// A number list value (2..4 numbers) as a Vector4 padded with `pad`; false when it is not one.
bool ToVector(const ContentValue& value, int minCount, int maxCount, float pad, Vector4& out);

}  // namespace engine::content_detail
