#pragma once
// UrlText: a TText whose string marks links as "<url=" KEY ">" visible text "</url>". It shows the
// string without the tags, measures the drawn rectangles of each link's characters (one merged
// rectangle per row, so a wrapped link has two) and calls OnClick with the KEY of the link a pointer
// click lands in. Registered (templates and AddComponent place it by name) with no members of its
// own for scripts: whoever embeds the component sets OnClick from code.
//
// - The string (GetText) keeps its tags; only the mesh is built from the tag-free form, so the
//   preferred size for layout is measured on the tagged string.
// - Indexes are UTF-16 units of the tag-free string; character c owns stream vertices 6c..6c+5.
// - Tag stripping ends at the first malformed tag ("<url=" without ">" before the next "</url>", or
//   a first "</url>" before the opening tag): the links before it are kept, the rest shows as it is.
// - A character without vertices (cut by truncation) gives an empty, inverted rectangle that holds
//   no point.
// Thread: main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/rect.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_vertex.h"
#include "view/text/t_text.h"

namespace Vantor::View {

class UrlText : public TText, public engine::PointerClickHandler {
 public:
  struct ClickableTextEntry {
    std::string ShowWord;
    int StartIndex = 0;
    int EndIndex = 0;
    std::vector<engine::Rect> Rects;
  };
  using Entries = std::vector<ClickableTextEntry>;

  static constexpr int CharVertsNum = 6;

  std::function<void(const std::string& key)> OnClick;
  // Links of the last rebuild; none when the string had no complete link.
  std::optional<Entries> entries;

  // Strips the tags from text in place; the links found, or none.
  static std::optional<Entries> Modify(std::u16string& text);
  static std::optional<Entries> Modify(std::string& text);
  static void ModifyRect(Entries& entries, const std::vector<engine::UIVertex>& stream);
  static std::vector<std::vector<engine::Rect>> SplitRectsByRow(const std::vector<engine::Rect>& rects);
  static engine::Rect MergeRect(const std::vector<engine::Rect>& rects);

  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void OnPopulateMesh(engine::UIMeshBuilder& vh) override;

 private:
  std::vector<engine::UIVertex> stream_;
};

}  // namespace Vantor::View
