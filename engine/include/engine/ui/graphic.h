#pragma once
// engine::Graphic: the base of everything a canvas draws: a colour, a material and a texture, and a
// mesh that the UI stage rebuilds when it is marked dirty.
//
// Rebuilds
// - SetVerticesDirty / SetMaterialDirty / SetAllDirty mark the graphic. The frame's UI stage rebuilds
//   each marked graphic once, however often it was marked: the vertices through OnPopulateMesh and then
//   ModifyMesh of every active and enabled BaseMeshEffect on the object (in component order), the
//   material through UpdateMaterial. A mark made while the UI stage runs (a mesh effect marking its own
//   graphic, say) waits for the next frame's stage. Rebuild() does the pending work at once.
// - Marks come from the setters (colour, material, sprite, ...), from enabling the graphic, a parent
//   change and a resize of its rectangle. While the graphic is not active and enabled marks are kept
//   and acted on once it is.
// - The mesh is kept in the rectangle's local space (GetMesh()); the draw record (ui_draw_record.h)
//   takes it from there.
//
// Material and texture
// - GetMaterial(): the explicitly set material when there is one, else the virtual GetDefaultMaterial()
//   (the engine's shared "Default UI Material", shader "UI/Default"). Subclasses may put their own
//   choice between the two by overriding GetMaterial() and consulting ExplicitMaterial().
// - GetMainTexture(): the texture it draws with; null for plain colour.
//
// The canvas of a graphic is the nearest active and enabled Canvas at or above its object. Colours
// are baked into the vertices; a CanvasGroup's alpha is applied by the draw record.
//
// Subclasses extend the lifecycle hooks by calling the Graphic's own first.
// Thread: main thread only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/material.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/kept_canvas.h"
#include "engine/ui/ui_mesh_builder.h"
#include "engine/ui/ui_vertex.h"

namespace engine {

class RectTransform;
class UiSystem;

// The mesh of the last rebuild, in the rectangle's local space.
struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
};

class Graphic : public Component, public AlphaTarget {
 public:
  const Color& GetColor() const { return color_; }
  // The colour as the bytes its vertices carry (made once per colour change, not per rebuild).
  const Color32& GetColor32() const { return color32_; }
  virtual void SetColor(const Color& color);
  bool GetRaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool value) { raycastTarget_ = value; }

  virtual Material* GetMaterial() const;
  virtual void SetMaterial(Material* material);
  Material* ExplicitMaterial() const { return material_.Get(); }
  virtual Material* GetDefaultMaterial() const;
  virtual Texture2D* GetMainTexture() const { return nullptr; }
  ~Graphic() override;

  Canvas* GetCanvas() const;
  RectTransform* GetRectTransform() const;

  void SetAllDirty();
  void SetVerticesDirty();
  void SetMaterialDirty();
  bool IsVerticesDirty() const { return verticesDirty_; }
  bool IsMaterialDirty() const { return materialDirty_; }
  // Does the pending rebuild now (see above).
  void Rebuild();

  // A local point rounded to its canvas's pixel grid (rect_transform_utility.h).
  Vector2 PixelAdjustPoint(const Vector2& point) const;
  // The rectangle with its corners so rounded.
  Rect GetPixelAdjustedRect() const;

  const UIMesh& GetMesh() const { return mesh_; }
  // Grow with every vertex / material rebuild (the draw record compares them).
  std::uint64_t MeshVersion() const { return meshVersion_; }
  std::uint64_t MaterialVersion() const { return materialVersion_; }

  // One line for the UI dump: the class name and what it draws ("Image color=... sprite=...").
  virtual std::string Describe() const;

  // AlphaTarget: the colour's alpha (Tween::Fade).
  float GetAlpha() const override { return color_.a; }
  void SetAlpha(float alpha) override;

  // The default material of every graphic; made on first use (again if destroyed).
  static Material* DefaultUIMaterial();

 protected:
  Graphic();

  // Fills vh with the graphic's mesh. The default: one quad over the pixel-adjusted rectangle in the
  // graphic's colour, texture coordinates 0 to 1.
  virtual void OnPopulateMesh(UIMeshBuilder& vh);
  // Called when a material mark is acted on.
  virtual void UpdateMaterial() {}

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override;
  void OnRectTransformDimensionsChange() override;

  // Appends " key=value" of the colour to a description.
  std::string DescribeColor() const;

 private:
  friend class UiRecorder;
  friend class UiSystem;
  void Enqueue();
  // The UI system of the graphic's World (found once: every rebuild and mark needs it).
  UiSystem& System() const;
  void RebuildVertices(UIMeshBuilder& builder);
  // After a move: a mesh built on pixel-grid answers (the adjusted rectangle or point) is marked again
  // when they now come out differently (a scale through 0 would otherwise keep a collapsed mesh).
  void CheckPixelGridAfterMove();

  // In the order a rebuild first touches them, so that its reads and writes share few cache lines; the
  // canvas lookup, which a kept pixel-adjusted rectangle skips, last.
  bool verticesDirty_ = true;
  bool materialDirty_ = true;
  bool queued_ = false;  // in the UI system's rebuild list
  bool raycastTarget_ = true;
  Color32 color32_{Color::white};  // of color_ (declared later, so given its default here)
  std::size_t queueSlot_ = 0;  // where, while queued
  UIMesh mesh_;
  std::uint64_t meshVersion_ = 0;
  std::uint64_t materialVersion_ = 0;
  mutable UiSystem* system_ = nullptr;
  // Where the draw record put this graphic's item at its last gather (it checks before trusting it).
  std::size_t recordCanvas_ = 0;
  std::size_t recordItem_ = 0;
  // The global versions that every GetPixelAdjustedRect() answer depends on (for a canvas seen without
  // a camera), and the last answer under them. A layout version of 0 is never current.
  struct PixelRectEpoch {
    std::uint64_t layout = 0;
    std::uint64_t hierarchy = 0;
    std::uint64_t placement = 0;
    std::uint64_t canvases = 0;
    bool operator==(const PixelRectEpoch&) const = default;
  };
  PixelRectEpoch CurrentPixelRectEpoch() const;
  mutable PixelRectEpoch keptPixelRectEpoch_;
  mutable Rect keptPixelRect_;
  // What a population asked of the pixel grid: the last rectangle and point, with their answers.
  struct PixelGridAnswers {
    std::optional<Rect> rect;
    std::optional<std::pair<Vector2, Vector2>> point;  // asked, answer
  };
  // Those of the population under way, and those the mesh was built on.
  mutable PixelGridAnswers pixelGridAsked_;
  PixelGridAnswers builtOnPixelGrid_;
  Color color_ = Color::white;
  Ref<Material> material_;
  // The canvas found last.
  mutable KeptCanvas canvas_;
};

// engine::MaskableGraphic: a graphic that a mask may clip (the masks themselves are not built; the
// flag is kept for the graphics that derive from it).
class MaskableGraphic : public Graphic {
 public:
  bool GetMaskable() const { return maskable_; }
  void SetMaskable(bool value) { maskable_ = value; }

 protected:
  MaskableGraphic() = default;

 private:
  bool maskable_ = true;
};

}  // namespace engine
