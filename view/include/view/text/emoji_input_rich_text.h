#pragma once
// EmojiInputRichText (a global script class): the text component of text inputs. It keeps the raw
// typed string in `ltext` and shows it with emoji as pictures:
//
// - richText set: ltext = value, then RichText's setter with EmojiDecoder's encoding of it; get:
//   the encoded string.
// - text set: the richText setter (through its virtual slot), then the engine text's own setter,
//   so the language key works here. text get: the engine text's own string: the value right after
//   setting, the decoded display string (U+3000 per picture, "*" per emoji without one) after the
//   next rebuild.
// Thread: main thread only.

#include <string>

#include "view/text/emoji_rich_text.h"

namespace Vantor::View {

class EmojiInputRichText : public EmojiRichText {
 public:
  std::string ltext;

  const std::string& GetText() const override;
  void SetText(const std::string& value) override;
  const std::string& GetRichText() const override;
  void SetRichText(const std::string& value) override;
};

}  // namespace Vantor::View
