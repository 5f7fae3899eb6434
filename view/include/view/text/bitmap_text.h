#pragma once
// Bitmap text: the engine's UI text drawn with a font whose glyphs live in a sprite atlas.
//
// - BitmapTextFont: the atlas image (`fontAtlas`) and the glyph metrics (`font`).
// - BitmapText: when created, a set bitmap font's `font` becomes the text's font; it draws with the
//   atlas's texture (none without a bitmap font). SetBitmapFont stores a different bitmap font, sets
//   the text's font from it (none for none) and rebuilds the geometry at once.
// Thread: main thread only.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"
#include "engine/ui/font.h"
#include "engine/ui/text.h"

namespace Vantor::View {

class BitmapTextFont : public engine::Component {
 public:
  engine::Ref<engine::Sprite> fontAtlas;
  engine::Ref<engine::Font> font;
};

class BitmapText : public engine::Text {
 public:
  engine::Ref<BitmapTextFont> m_bitmapFont;

  void SetBitmapFont(BitmapTextFont* bfont);
  engine::Texture2D* GetMainTexture() const override;

 protected:
  void Awake() override;
};

void RegisterBitmapTextFont();
void RegisterBitmapText();

}  // namespace Vantor::View
