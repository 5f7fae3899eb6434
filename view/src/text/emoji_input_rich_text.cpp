// EmojiInputRichText: the raw string kept, the encoded one shown.

#include "view/text/emoji_input_rich_text.h"

#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "utf16.h"
#include "view/text/emoji_decoder.h"

namespace Vantor::View {

const std::string& EmojiInputRichText::GetText() const { return engine::Text::GetText(); }

void EmojiInputRichText::SetText(const std::string& value) {
  SetRichText(value);
  engine::Text::SetText(value);
}

const std::string& EmojiInputRichText::GetRichText() const { return RichText::GetRichText(); }

void EmojiInputRichText::SetRichText(const std::string& value) {
  ltext = value;
  RichText::SetRichText(text_detail::ToUtf8(EmojiDecoder::instance()->EncodeEmoji(text_detail::ToUtf16(value))));
}

void RegisterEmojiInputRichText() { engine::ClassBuilder<EmojiInputRichText>("EmojiInputRichText").Base<EmojiRichText>(); }

}  // namespace Vantor::View
