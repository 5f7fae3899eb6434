#pragma once
// TText (a global script class): the engine's UI text with the in-house material rule
// (in_house_graphic.h: `ctrl`, explicit / shared special / default material) and a post-processing
// chain over the glyph mesh, run on every rebuild from the engine's fresh mesh:
//   tail cut ("...", one line) or else the wrapped tail cut; underline; gradient; strike line;
//   outline; shadow. The outline and the shadow copy every vertex present at their turn, so bars and
//   the gradient are outlined and shadowed too, and the shadow shadows the outline.
//
// - Glyph stream: six vertices per drawn character, corners TL, TR, BR, BR, BL, TL; character i
//   starts at vertex 6 i. One character is one UTF-16 unit.
// - Both tail cuts lay "..." out with the cached generator, which then holds that layout: the bar
//   steps after them measure their lines on it (a tail-cut text's underline spans three glyphs).
// - `getValueFunc` is one script function for all texts; it reads as null once its state is closed.
//   SetLocalLanguage runs at start and whenever the scripts call it.
// - Fields take effect at the next rebuild; nothing here marks the text dirty on a field write.
// Thread: main thread only.

#include <array>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_mesh_builder.h"
#include "engine/ui/ui_vertex.h"
#include "script/lua_function.h"
#include "view/ui/in_house_graphic.h"

namespace Vantor::View {

enum class TTextColorType : int { Single = 0, Gradient = 1 };

class TText : public InHouseGraphic<engine::Text> {
 public:
  TText();

  static script::LuaFunction& getValueFunc();

  TTextColorType colorType = TTextColorType::Single;
  bool isUnderLine = false;
  bool isStrickLine = false;
  bool isTailCut = false;
  bool isWrapTailCut = false;
  engine::Color strickLineColor{1, 1, 1, 1};
  bool isShadow = false;
  engine::Vector2 shadowDistance{1, -1};
  engine::Color shadowColor{0, 0, 0, 1};
  bool isOutLine = false;
  engine::Vector2 outLineDistance{1, 1};
  engine::Color outLineColor{0.4f, 1, 0, 1};
  engine::Color gradientTopColor{1, 1, 1, 1};
  engine::Color gradientBottomColor{1, 0.92156863f, 0.015686275f, 1};
  bool isUseMultiLanguage = false;
  std::string languageKey;
  int colorStyleID = -1;
  int fontStyleID = -1;

  // Sets the text from getValueFunc(languageKey) when isUseMultiLanguage, a key and the function
  // are there. A non-string result throws std::runtime_error and keeps the text.
  void SetLocalLanguage();
  // One bar per line of the cached generator, hanging from hdelta of the way down each line's glyphs.
  void ApplyLine(engine::UIMeshBuilder& vh, float hdelta, const engine::Color& color, float sizeDelta);
  // Appends one bar (six vertices) whose top edge is at startPosY, h * heightDelta high ("_" height h),
  // textured from the middle of the "_" glyph.
  void AddLineToStream(std::vector<engine::UIVertex>& stream, float startPosY, float minX, float maxX,
                       const engine::Color& color, float heightDelta);

  // The engine's own text mesh only.
  virtual void TextOnPopulateMesh(engine::UIMeshBuilder& vh);
  // The post-processing chain on vh's current content.
  virtual void OnAdvPopulateMesh(engine::UIMeshBuilder& vh);
  void OnTailCutPopulateMesh(engine::UIMeshBuilder& vh);
  void OnWrapTailCutPopulateMesh(engine::UIMeshBuilder& vh);

  std::string Describe() const override;

 protected:
  void Start() override;
  void OnPopulateMesh(engine::UIMeshBuilder& vh) override;

 private:
  // Lays "..." out in the cached generator for this text's rectangle; false without a rectangle.
  bool LayOutDots();
  // The generator's drawn vertices (its last four closing ones dropped), as UI vertices.
  void DotVertices(std::vector<engine::UIVertex>& out);
  // Adds the dot quads through m_TempVerts, each moved by `offset`.
  void AddDotQuads(engine::UIMeshBuilder& vh, const std::vector<engine::UIVertex>& dots, const engine::Vector3& offset);

  // Never read after construction; kept as the serialised layout has them.
  bool isForceUpdate = false;
  engine::Vector3 pos{};
  engine::Vector2 size{};
  engine::Quaternion rotation{0, 0, 0, 0};
  engine::Vector3 scale{};
  std::array<engine::UIVertex, 4> m_TempVerts{};
  // Scratch lists, kept so a rebuild allocates nothing once they have grown.
  std::vector<engine::UIVertex> stream_;
  std::vector<engine::UIVertex> dots_;
};

void RegisterTText();

}  // namespace Vantor::View
