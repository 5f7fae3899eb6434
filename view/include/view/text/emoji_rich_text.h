#pragma once
// EmojiRichText (a global script class): a RichText with size measurement for the scripts. Both
// measures lay out with the text's own settings through its cached generator's measuring side, so
// the displayed mesh is left alone.
//
// - GetTextHeight: the preferred height of the text as given (codes not decoded, so they count with
//   their delimiters and digits), wrapped to the rectangle's width; units.
// - GetTextSize: the decoded text's unwrapped width (at most maxWidth) and its height wrapped to
//   maxWidth with no vertical cut (at least minHeight); units. Decoding replaces picInfos until the
//   next rebuild decodes richText again.
// Thread: main thread only.

#include <string>

#include "engine/math/vector2.h"
#include "view/text/rich_text.h"

namespace Vantor::View {

class EmojiRichText : public RichText {
 public:
  float GetTextHeight(const std::string& text);
  engine::Vector2 GetTextSize(const std::string& text, float maxWidth, float minHeight);
};

}  // namespace Vantor::View
