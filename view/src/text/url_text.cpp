// UrlText: tag stripping on UTF-16 units, link rectangles from the engine's own glyph mesh, and the
// click test.

#include "view/text/url_text.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/type_builder.h"
#include "engine/ui/event_data.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "exported_classes.h"
#include "utf16.h"

namespace Vantor::View {

namespace {

constexpr std::u16string_view kOpen = u"<url=";
constexpr std::u16string_view kClose = u"</url>";
// Seed for the minimum searches; its negative seeds the maximums, so the first vertex read
// replaces both.
constexpr float kFloatMax = std::numeric_limits<float>::max();

}  // namespace

// Removes the link tags from text and returns each link's key with its range in the stripped text,
// or nullopt if none was found. "Go <url=a>here</url>!" becomes "Go here!" with key "a" and range
// 3 to 7, the end excluded. When the scan stops early, links already handled stay stripped and the
// rest of the text is untouched.
std::optional<UrlText::Entries> UrlText::Modify(std::u16string& text) {
  std::optional<Entries> result;
  std::u16string prefix;
  std::size_t search = 0;
  for (;;) {
    const std::size_t open = text.find(kOpen, search);
    if (open == std::u16string::npos) return result;
    // Searches from the start of the text: the closing tags of earlier links are gone, so the
    // first one found should belong to this link.
    const std::size_t close = text.find(kClose);
    if (close == std::u16string::npos) return result;
    const std::size_t keyEnd = text.find(u'>', open + kOpen.size());
    // A closing tag before this link, or a key that runs into it, ends the scan.
    if (close < open || keyEnd == std::u16string::npos || keyEnd >= close) return result;
    prefix.append(text, search, open - search);
    const std::size_t tagLength = keyEnd + 1 - open;
    if (!result) result.emplace();
    // Only the opening tag lies before the end of the word, so its length is all that is taken
    // off: close 14 less 7 gives 7. Earlier tags were removed in previous rounds and need no
    // correction.
    result->push_back({text_detail::ToUtf8(std::u16string_view(text).substr(open + kOpen.size(), keyEnd - open - kOpen.size())),
                       static_cast<int>(open), static_cast<int>(close - tagLength), {}});
    prefix.append(text, keyEnd + 1, close - keyEnd - 1);
    text = prefix + text.substr(close + kClose.size());
    // prefix now equals the start of text up to search, which the next round's append relies on.
    search = prefix.size();
  }
}

std::optional<UrlText::Entries> UrlText::Modify(std::string& text) {
  std::u16string units = text_detail::ToUtf16(text);
  std::optional<Entries> result = Modify(units);
  text = text_detail::ToUtf8(units);
  return result;
}

// Turns each link's character range into one rectangle per row. Character c owns the CharVertsNum
// vertices from c * CharVertsNum, so the stream has to come from the stripped text that the ranges
// refer to. The inner loop also stops at the end of the stream, as a mesh may hold fewer glyphs
// than the text.
void UrlText::ModifyRect(Entries& list, const std::vector<engine::UIVertex>& stream) {
  std::vector<engine::Rect> chars;
  for (ClickableTextEntry& entry : list) {
    chars.clear();
    for (int c = entry.StartIndex; c < entry.EndIndex; ++c) {
      float minX = kFloatMax, minY = kFloatMax, maxX = -kFloatMax, maxY = -kFloatMax;
      const std::size_t begin = static_cast<std::size_t>(c) * CharVertsNum;
      for (std::size_t v = begin; v < begin + CharVertsNum && v < stream.size(); ++v) {
        const engine::Vector3& p = stream[v].position;
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
      }
      chars.push_back(engine::Rect::MinMaxRect(minX, minY, maxX, maxY));
    }
    entry.Rects.clear();
    for (const auto& row : SplitRectsByRow(chars)) entry.Rects.push_back(MergeRect(row));
  }
}

std::vector<std::vector<engine::Rect>> UrlText::SplitRectsByRow(const std::vector<engine::Rect>& rects) {
  std::vector<std::vector<engine::Rect>> rows;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    // Within a row x does not go back, so a smaller xMin means a line break: 0, 10, 20, 0, 10
    // gives rows of three and two. The test for the first rectangle also ensures that back() has a
    // row to return.
    if (i == 0 || rects[i].xMin() < rects[i - 1].xMin()) rows.emplace_back();
    rows.back().push_back(rects[i]);
  }
  return rows;
}

engine::Rect UrlText::MergeRect(const std::vector<engine::Rect>& rects) {
  float minX = kFloatMax, minY = kFloatMax, maxX = -kFloatMax, maxY = -kFloatMax;
  for (const engine::Rect& r : rects) {
    minX = std::min(minX, r.xMin());
    minY = std::min(minY, r.yMin());
    maxX = std::max(maxX, r.xMax());
    maxY = std::max(maxY, r.yMax());
  }
  return engine::Rect::MinMaxRect(minX, minY, maxX, maxY);
}

// Builds the mesh from the stripped text and measures the links on it, then restores the tagged
// text so that the next rebuild finds the tags again. The stripped text has to be in place before
// TextOnPopulateMesh, or the glyph positions would not match the link ranges. The links are
// measured before OnAdvPopulateMesh receives the builder.
void UrlText::OnPopulateMesh(engine::UIMeshBuilder& vh) {
  const std::string tagged = GetText();
  std::u16string shown = text_detail::ToUtf16(tagged);
  // Replaces the entries on every rebuild; a text without links leaves them empty, and clicks are
  // then ignored.
  entries = Modify(shown);
  SetTextWithoutNotify(text_detail::ToUtf8(shown));
  vh.Clear();
  TextOnPopulateMesh(vh);
  if (entries) {
    vh.GetUIVertexStream(stream_);
    ModifyRect(*entries, stream_);
  }
  SetTextWithoutNotify(tagged);
  OnAdvPopulateMesh(vh);
}

void UrlText::OnPointerClick(engine::PointerEventData& eventData) {
  if (!OnClick || !entries) return;
  const engine::RectTransform* rect = GetRectTransform();
  if (!rect) return;
  const engine::Vector2 local =
      engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, eventData.position, eventData.PressEventCamera())
          .value_or(engine::Vector2{});
  // The first rectangle that contains the point wins, so one click reports at most one link.
  for (const ClickableTextEntry& entry : *entries) {
    for (const engine::Rect& r : entry.Rects) {
      if (!r.Contains(local)) continue;
      engine::Log::Info(entry.ShowWord);
      // A copy: the callback may change the text, and the next rebuild replaces the entries.
      const std::string key = entry.ShowWord;
      OnClick(key);
      return;
    }
  }
}

// Known to the registry so that templates and scripts can place it; its own members stay out of
// scripts' reach (whoever embeds it sets OnClick from code).
void RegisterUrlText() { engine::ClassBuilder<UrlText>("UrlText").Base<TText>(); }

}  // namespace Vantor::View
