/*
 * Turns one content value into a float, vector or texture property, trying the kinds in that order
 * and failing through the reader when none fits.
 */
#include "property_reader.h"

namespace engine::content_detail {

PropertyValue ReadPropertyValue(const ContentValue& value, const FieldReader& f, std::string_view key) {
  PropertyValue p;
  double number;
  if (value.GetNumber(number)) {
    p.kind = PropertyValue::Kind::Float;
    p.number = static_cast<float>(number);
  } else if (ToVector(value, 2, 4, 0.0f, p.vector)) {
    p.kind = PropertyValue::Kind::Vector;
  } else if (const ContentAssetRef* ref = value.AsAssetRef()) {
    if (ref->type != AssetType::Any && ref->type != AssetType::Texture) f.Fail(key, "must refer to a texture");
    p.kind = PropertyValue::Kind::Texture;
    // A reference typed Any has passed the check too; from here on it counts as a texture
    // reference.
    p.texture = {ref->name, AssetType::Texture};
  } else {
    f.Fail(key, "must be a number, a list of 2 to 4 numbers or a texture reference");
  }
  return p;
}

}  // namespace engine::content_detail
