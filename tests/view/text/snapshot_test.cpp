// A picture of a text screen in DejaVu Sans through FreeType: tail-cut, underlined and struck,
// gradient, outlined and shadowed texts. VANTOR_KEEP_SNAPSHOT names a file to keep it in.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_snapshot.h"
#include "text_fixture.h"

namespace view_text_test {
namespace {

using Vantor::View::TTextColorType;

class SnapshotTest : public TextTest {
 protected:
  TText* Line(const std::string& text, float y, float width = 900) {
    engine::RectTransform* rect = MakeRect(canvas_, "line", {width, 60});
    rect->SetPosition(Vector3{100 + width / 2, y, 0});
    auto* t = rect->GetSceneObject()->AddComponent<TText>();
    t->SetFont(engine::Font::Default());
    t->SetFontSize(36);
    t->SetText(text);
    return t;
  }
};

TEST_F(SnapshotTest, APictureOfATextScreen) {
  ASSERT_NE(engine::Font::Default(), nullptr) << "DejaVu Sans (fonts-dejavu-core) is missing";
  TText* cut = Line("A long line that does not fit its box at all", 680, 420);
  cut->SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
  cut->isTailCut = true;
  TText* lined = Line("Underlined and struck", 580);
  lined->isUnderLine = lined->isStrickLine = true;
  lined->strickLineColor = Color(1, 0.2f, 0.2f, 1);
  TText* gradient = Line("Gradient from white to yellow", 480);
  gradient->colorType = TTextColorType::Gradient;
  TText* outlined = Line("Outlined in green", 380);
  outlined->isOutLine = true;
  outlined->SetColor(Color(0.1f, 0.1f, 0.1f, 1));
  TText* shadowed = Line("Shadowed, offset (3, -3)", 280);
  shadowed->isShadow = true;
  shadowed->shadowDistance = {3, -3};
  shadowed->shadowColor = Color(0.3f, 0.3f, 1, 1);
  Frame(2);

  const char* keep = std::getenv("VANTOR_KEEP_SNAPSHOT");
  const std::filesystem::path path = keep ? std::filesystem::path(keep) : world_.Root() / "text.png";
  std::string error;
  ASSERT_TRUE(engine::UISnapshot::Save(World(), path, error)) << error;
  EXPECT_GT(std::filesystem::file_size(path), 0u);
  // The cut line ends in "...": its last three quads are full stops after fewer glyphs than it has.
  const std::size_t glyphs = cut->GetMesh().vertices.size() / 4;
  EXPECT_LT(glyphs, 44u);
  EXPECT_GT(glyphs, 3u);
}

}  // namespace
}  // namespace view_text_test
