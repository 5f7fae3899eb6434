// A picture of rich text in DejaVu Sans with pictures from the packed atlas: an emoji line, an icon
// raised by its offset, a flag, and the fallback for an unsafe name. VANTOR_KEEP_SNAPSHOT names a
// file to keep it in.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/ui/ui_snapshot.h"
#include "rich_text_fixture.h"
#include "view/text/emoji_input_rich_text.h"
#include "view/text/emoji_rich_text.h"

namespace view_text_test {
namespace {

using Vantor::View::EmojiInputRichText;
using Vantor::View::EmojiRichText;

class RichTextSnapshotTest : public RichTextTest {
 protected:
  template <class T>
  T* Line(const std::string& richText, float y) {
    T* t = MakeRich<T>(richText, {900, 60}, {0.5f, 0.5f}, {550, y});
    t->SetFont(engine::Font::Default());
    t->SetFontSize(36);
    return t;
  }
};

TEST_F(RichTextSnapshotTest, APictureOfRichText) {
  ASSERT_NE(engine::Font::Default(), nullptr) << "DejaVu Sans (fonts-dejavu-core) is missing";
  Line<EmojiRichText>("Gold " + Code("icon_gold") + " and a smile " + Code("d83dde00"), 600);
  Line<RichText>("Raised icon " + Code("icon_gold,12") + " flag " + Code("d83cddefd83cddf5"), 500);
  Line<RichText>("Unsafe name " + Code("a<b") + " shows the fallback", 400);
  auto* typed = Line<EmojiInputRichText>("", 300);
  typed->SetText("Typed \xF0\x9F\x98\x80 and \xF0\x9F\x87\xAF\xF0\x9F\x87\xB5");
  Show();
  Frame();

  const char* keep = std::getenv("VANTOR_KEEP_SNAPSHOT");
  const std::filesystem::path path = keep ? std::filesystem::path(keep) : world_.Root() / "rich_text.png";
  std::string error;
  ASSERT_TRUE(engine::UISnapshot::Save(World(), path, error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  ASSERT_EQ(typed->images.size(), 2u);
  EXPECT_EQ(ShownSprite(typed->images[1].Get()), "d83cddefd83cddf5");
}

}  // namespace
}  // namespace view_text_test
