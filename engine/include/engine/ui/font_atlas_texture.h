#pragma once
// The texture a text draws with: its font's atlas as RGBA (white, coverage in alpha), named
// "<font> Atlas". One texture per font, its pixels copied again only when the atlas's pixels changed
// since the last call (FontAtlas::PixelVersion), into the same texture: texts that share a font share
// one texture, a draw record holding it sees glyphs added later, and a steady screen copies nothing.
//
// Thread: main thread only (fonts are).

namespace engine {

class Font;
class Texture2D;

// Null for a null font.
Texture2D* FontAtlasTexture(const Font* font);

}  // namespace engine
