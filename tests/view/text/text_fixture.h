#pragma once
// The text tests' fixture: the view UI fixture (overlay canvas at scale 1, view classes registered,
// a script state) plus texts in the deterministic test font, whose quads have exact positions: at
// size 20 a narrow character is 10 wide and 20 high (ascent 16), "_" is 2 high, and "..." is 30 wide.

#include <string>
#include <vector>

#include "../ui/view_ui_fixture.h"
#include "engine/content/asset_store.h"
#include "engine/ui/font.h"
#include "engine/ui/ui_vertex.h"
#include "view/text/t_text.h"

namespace view_text_test {

using engine::Color;
using engine::Color32;
using engine::Rect;
using engine::TextAnchor;
using engine::UIVertex;
using engine::Vector2;
using engine::Vector3;
using Vantor::View::TText;

class TextTest : public view_ui_test::ViewUiTest {
 protected:
  static constexpr int kFontSize = 20;

  ~TextTest() override { engine::AssetStore::Instance().Destroy(font_.Get()); }

  // A text of `size` units at screen point `centre` (whole pixels, so no rounding moves the glyphs).
  template <class T = TText>
  T* MakeText(const std::string& text, const Vector2& size, TextAnchor alignment = TextAnchor::UpperLeft,
              const Vector2& centre = {200, 200}) {
    engine::RectTransform* rect = MakeRect(canvas_, "text", size);
    rect->SetPosition(Vector3{centre.x, centre.y, 0});
    T* t = rect->GetSceneObject()->AddComponent<T>();
    t->SetFont(font_.Get());
    t->SetFontSize(kFontSize);
    t->SetAlignment(alignment);
    t->SetText(text);
    return t;
  }

  // The rebuilt mesh as a triangle stream (six vertices per glyph).
  static std::vector<UIVertex> Stream(engine::Graphic* g) {
    g->SetVerticesDirty();
    g->Rebuild();
    std::vector<UIVertex> out;
    const engine::UIMesh& mesh = g->GetMesh();
    for (std::uint32_t i : mesh.indices) out.push_back(mesh.vertices[i]);
    return out;
  }
  // Left edges (vertex 0) of each glyph of a stream.
  static std::vector<float> LeftEdges(const std::vector<UIVertex>& stream) {
    std::vector<float> out;
    for (std::size_t i = 0; i + 5 < stream.size(); i += 6) out.push_back(stream[i].position.x);
    return out;
  }

  engine::Ref<engine::Font> font_{engine::CreateTestFont()};
};

}  // namespace view_text_test
