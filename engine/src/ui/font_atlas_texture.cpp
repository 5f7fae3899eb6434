// engine::FontAtlasTexture: the font atlas copied into a texture when its pixels change.

#include "engine/ui/font_atlas_texture.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/content/asset_store.h"
#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"

namespace engine {

namespace {

struct AtlasCopy {
  Ref<Texture2D> texture;
  std::uint64_t pixelVersion = 0;  // of the atlas the texture was made from
};

TextureData ToRgba(const FontAtlas& atlas) {
  TextureData data;
  data.width = atlas.Width();
  data.height = atlas.Height();
  const auto& coverage = atlas.Coverage();
  data.rgba.resize(coverage.size() * 4);
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    data.rgba[i * 4 + 0] = 255;
    data.rgba[i * 4 + 1] = 255;
    data.rgba[i * 4 + 2] = 255;
    data.rgba[i * 4 + 3] = coverage[i];
  }
  return data;
}

}  // namespace

Texture2D* FontAtlasTexture(const Font* font) {
  if (!font) return nullptr;
  // Keyed by instance id (never reused), holding Refs only: a destroyed font or texture never dangles.
  static std::unordered_map<InstanceId, AtlasCopy> copies;
  AtlasCopy& copy = copies[font->GetInstanceID()];
  const FontAtlas& atlas = font->Atlas();
  if (copy.texture && copy.pixelVersion == atlas.PixelVersion()) return copy.texture.Get();
  copy.pixelVersion = atlas.PixelVersion();
  // The same texture takes the new pixels: draw records made earlier keep it and see new glyphs.
  if (copy.texture) {
    copy.texture->SetData(ToRgba(atlas));
  } else {
    copy.texture = Ref<Texture2D>(AssetStore::Instance().Adopt(
        std::make_unique<Texture2D>(font->GetName() + " Atlas", ToRgba(atlas))));
  }
  return copy.texture.Get();
}

}  // namespace engine
