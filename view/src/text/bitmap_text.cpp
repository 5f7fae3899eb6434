/*
 * Draws text with a bitmap font: the glyph font and the texture both come from one BitmapTextFont
 * component, applied on Awake or when the font is swapped.
 */
#include "view/text/bitmap_text.h"

#include "engine/core/type_builder.h"

namespace Vantor::View {

void BitmapText::Awake() {
  engine::Text::Awake();
  if (const BitmapTextFont* bfont = m_bitmapFont.Get()) SetFont(bfont->font.Get());
}

// Returns null when the font component or its atlas sprite is missing.
engine::Texture2D* BitmapText::GetMainTexture() const {
  const BitmapTextFont* bfont = m_bitmapFont.Get();
  const engine::Sprite* atlas = bfont ? bfont->fontAtlas.Get() : nullptr;
  return atlas ? atlas->GetTexture() : nullptr;
}

void BitmapText::SetBitmapFont(BitmapTextFont* bfont) {
  // Setting the same component again skips the rebuild, so changes made inside that component are
  // not picked up here.
  if (m_bitmapFont.Get() == bfont) return;
  m_bitmapFont = engine::Ref<BitmapTextFont>(bfont);
  SetFont(bfont ? bfont->font.Get() : nullptr);
  SetVerticesDirty();
  Rebuild();
}

// Neither is script-facing: registered so content and object templates can name them.
void RegisterBitmapTextFont() {
  engine::ClassBuilder<BitmapTextFont>("BitmapTextFont")
      .Base<engine::Component>()
      .ContentField("fontAtlas", &BitmapTextFont::fontAtlas)
      .ContentField("font", &BitmapTextFont::font);
}

void RegisterBitmapText() {
  engine::ClassBuilder<BitmapText>("BitmapText").Base<engine::Text>().ContentField("m_bitmapFont", &BitmapText::m_bitmapFont);
}

}  // namespace Vantor::View
