#pragma once
// The texture a text draws with: its font's atlas as RGBA (white, coverage in alpha), named
// "<font> Atlas". One texture per font, made again only when the atlas's pixels changed since the
// last call (FontAtlas::PixelVersion), so texts that share a font share one texture and a steady screen copies nothing.
//
// Thread: main thread only (fonts are).

namespace engine {

class Font;
class Texture2D;

// Null for a null font.
Texture2D* FontAtlasTexture(const Font* font);

}  // namespace engine
