#pragma once
// A shader or material property value from a content value, shared by both readers.

#include <string_view>

#include "content/asset_fields.h"
#include "engine/render/shader.h"

namespace engine::content_detail {

// A number, a list of 2 to 4 numbers (a vector or colour) or a texture reference; anything else
// fails through `f` naming `key`.
PropertyValue ReadPropertyValue(const ContentValue& value, const FieldReader& f, std::string_view key);

}  // namespace engine::content_detail
