#pragma once
// TEffectUtils (a global script class): the vertex effects of the in-house UI graphics and their shared
// materials.
//
// Mesh effects (t_effect_utils_mesh.cpp) work on the builder's triangle stream: they copy it into a
// pooled list (ListPool of UI vertices), change it there and give it back (clear, add the stream,
// release the list), so they allocate nothing once the pooled lists have grown. They change position,
// normal and colour only. ApplyShadow, ApplyOutLine, ApplyGradientColor and ApplyPicMask run only when
// the object is active itself (its own flag), AddFlipLR / AddFlipBT only when the rectangle's object
// is; otherwise the builder is left untouched.
// - Shadow: the range gets the shadow (moved, effect rgb, alpha vertexAlpha * colourAlpha / 255 but
//   at least 1), the originals are appended, so the source draws on top.
// - Outline: shadow passes each over the block the previous one appended; 4 passes, or 8 at detail
//   level 2 or more (detail_level.h). The source always ends as the last block.
// - Gradient: colour2 at the lowest vertex, colour1 at the highest. A stream of height 0 (every vertex
//   on one y) takes colour2 everywhere rather than the 0 / 0 of the plain formula.
// - Flips: the picture squeezed into the left (bottom) half and a mirrored copy appended in reverse
//   vertex order, which keeps the triangles' facing.
// - GetRect: bounds of the positions; an empty stream gives the starting extremes (see the source).
//
// Materials (t_effect_utils_materials.cpp): the default material (shader "UI/TGUIGraphic", made on
// first use and again once destroyed) and the reference-counted table of shared materials keyed
// "alphaId_maskId_mainTexId" (0 for an absent one). A key's material is a copy of the default one with
// "_ALPHASPLIT" + "_AlphaTex", "_MASK", "_MainTex" set as its inputs ask; it is destroyed when its
// last user releases it. GetGraphicMaterial gives null when all three inputs are absent.
//
// Thread: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/math/rect.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_mesh_builder.h"
#include "engine/ui/ui_vertex.h"

namespace Vantor::View {

class GUIMaterialData;
class TPixelMask;

class TEffectUtils {
 public:
  TEffectUtils() = delete;

  // ---- Mesh effects ----
  static void ApplyShadow(engine::SceneObject* o, engine::UIMeshBuilder& builder, const engine::Color& color, float x, float y);
  static void ApplyOutLine(engine::SceneObject* o, engine::UIMeshBuilder& builder, const engine::Color& color, float x, float y);
  static void ApplyGradientColor(engine::SceneObject* o, engine::UIMeshBuilder& builder, const engine::Color& color1,
                                 const engine::Color& color2);
  static void AddFlipLR(engine::RectTransform* rect, engine::UIMeshBuilder& builder);
  static void AddFlipBT(engine::RectTransform* rect, engine::UIMeshBuilder& builder);
  static void ApplyPicMask(engine::SceneObject* o, engine::UIMeshBuilder& builder);
  static engine::Rect GetRect(const std::vector<engine::UIVertex>& verts);
  // The shadow pass over [start, end) of `verts` (0 <= start <= end <= size, else std::out_of_range).
  static void ApplyShadowZeroAlloc(std::vector<engine::UIVertex>& verts, const engine::Color32& color, int start, int end,
                                   float x, float y);

  // ---- Materials ----
  static engine::Material* DefaultGraphicMaterial();
  static void SetDefaultGraphicMaterial(engine::Material* material);
  // The record stays valid for its holders (shared) after the table has dropped it.
  static std::shared_ptr<GUIMaterialData> GetGraphicMaterial(engine::SceneObject* o, engine::Texture2D* alphaTex,
                                                             TPixelMask* mask, engine::Texture2D* mainTex);
  static void ClearMaterial(engine::SceneObject* o, const std::shared_ptr<GUIMaterialData>& matData);
  // The key that GetGraphicMaterial files those inputs under.
  static std::string MaterialKey(const engine::Texture2D* alphaTex, const TPixelMask* mask, const engine::Texture2D* mainTex);
  // Shared materials alive now (tests and benchmarks).
  static int ManagedMaterialCount();
};

}  // namespace Vantor::View
