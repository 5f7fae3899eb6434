#pragma once
// engine::Text: a graphic that draws a string with a font (text_generator.h does the layout).
//
// - The string is reached through the virtual GetText / SetText, so a subclass may show something
//   else than what it was given. The other settings are plain fields; every change marks the
//   vertices (and the layout when the natural size may change).
// - Pixels per unit = the canvas's scale factor (1 without a canvas): the generator lays out in
//   screen pixels, so glyphs stay sharp at any scale.
// - Mesh: the one cached generator (cachedTextGenerator()) is filled with GetGenerationSettings of
//   the rectangle's size; each of its vertices but the last 4 (which close the list and are never
//   drawn) becomes a UI vertex at position / pixelsPerUnit + the rounding offset of the alignment's
//   anchor point (that point of the rectangle moved onto the pixel grid, minus the point), so the
//   glyphs land on whole pixels. Four vertices make one quad.
// - Main texture: the font's atlas (font_atlas_texture.h). When the atlas's revision changes (it
//   grew or was cleared: every UV is stale) the vertices are marked again before the UI stage.
// - Layout: an ILayoutElement of priority 0. Preferred width: the widest line with nothing wrapped;
//   preferred height: every line wrapped to the rectangle's width; both in units. Min 0, flexible -1.
//
// Thread: main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/text_generator.h"
#include "engine/ui/text_settings.h"

namespace engine {

class Text : public MaskableGraphic, public NaturalSizeLayoutElement {
 public:

  Text() = default;

  virtual const std::string& GetText() const { return text_; }
  virtual void SetText(const std::string& value);

  Font* GetFont() const { return font_.Get(); }
  void SetFont(Font* font);
  int GetFontSize() const { return fontSize_; }
  void SetFontSize(int size);
  FontStyle GetFontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle style);
  float GetLineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float spacing);
  bool GetSupportRichText() const { return supportRichText_; }
  void SetSupportRichText(bool value);
  TextAnchor GetAlignment() const { return alignment_; }
  void SetAlignment(TextAnchor anchor);
  HorizontalWrapMode GetHorizontalOverflow() const { return horizontalOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode GetVerticalOverflow() const { return verticalOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode mode);

  float PixelsPerUnit() const;
  // The settings this text lays out with in a box of `extents` units.
  TextGenerationSettings GetGenerationSettings(const Vector2& extents) const;
  // The generator the last mesh was made with (others may lay out with it too; the next rebuild
  // fills it again).
  TextGenerator& CachedTextGenerator() { return *generator_; }
  // The same, shared with scripts (a script may keep it past the text).
  const std::shared_ptr<TextGenerator>& SharedTextGenerator() const { return generator_; }

  Texture2D* GetMainTexture() const override;
  std::string Describe() const override;

  float GetPreferredWidth() const override;
  float GetPreferredHeight() const override;

 protected:
  // Replaces the string and marks nothing: for subclasses that show another string while the mesh is
  // being built (their rebuild is already running).
  void SetTextWithoutNotify(const std::string& value) { text_ = value; }
  void OnPopulateMesh(UIMeshBuilder& vh) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // Marks the mesh, and the layout too when the natural size may change.
  template <class T>
  void Change(T& slot, const T& value, bool sizeChanges = true);

  std::string text_;
  Ref<Font> font_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1.0f;
  bool supportRichText_ = true;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
  // The layout getters only read, but measure through the generator, which caches.
  std::shared_ptr<TextGenerator> generator_ = std::make_shared<TextGenerator>();
  std::uint32_t builtAtlasRevision_ = 0;
  bool built_ = false;
};

// Registers Text with the type registry. Needs MaskableGraphic, Font and TextGenerator registered first.
void RegisterText();

}  // namespace engine
