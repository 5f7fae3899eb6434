#pragma once
// One sprite's frame (rect, pivot, border, pixels per unit) from a value map: a sprite asset is one,
// an atlas lists them.

#include <string>

#include "content/asset_fields.h"
#include "engine/render/sprite.h"

namespace engine::content_detail {

SpriteFrame ReadSpriteFrame(const FieldReader& f, std::string name);

}  // namespace engine::content_detail
