// EmojiRichText: the two measures, through the cached generator's measuring side.

#include "view/text/emoji_rich_text.h"

#include <algorithm>

#include "engine/core/type_builder.h"
#include "engine/ui/rect_transform.h"
#include "exported_classes.h"

namespace Vantor::View {

float EmojiRichText::GetTextHeight(const std::string& text) {
  const engine::RectTransform* rect = GetRectTransform();
  const float width = rect ? rect->GetRect().width : 0.0f;
  return CachedTextGenerator().GetPreferredHeight(text, GetGenerationSettings({width, 0.0f})) / PixelsPerUnit();
}

engine::Vector2 EmojiRichText::GetTextSize(const std::string& text, float maxWidth, float minHeight) {
  const std::string shown = DecodePic(text);
  engine::TextGenerationSettings line = GetGenerationSettings({0.0f, 0.0f});
  line.verticalOverflow = engine::VerticalWrapMode::Truncate;
  line.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
  engine::TextGenerationSettings block = GetGenerationSettings({maxWidth, 0.0f});
  block.verticalOverflow = engine::VerticalWrapMode::Overflow;
  block.horizontalOverflow = engine::HorizontalWrapMode::Wrap;
  engine::TextGenerator& generator = CachedTextGenerator();
  const float ppu = PixelsPerUnit();
  const float width = generator.GetPreferredWidth(shown, line) / ppu;
  const float height = generator.GetPreferredHeight(shown, block) / ppu;
  return {std::min(width, maxWidth), std::max(height, minHeight)};
}

void RegisterEmojiRichText() {
  engine::ClassBuilder<EmojiRichText>("EmojiRichText")
      .Base<RichText>()
      .Method("GetTextHeight", &EmojiRichText::GetTextHeight)
      .Method("GetTextSize", &EmojiRichText::GetTextSize);
}

}  // namespace Vantor::View
