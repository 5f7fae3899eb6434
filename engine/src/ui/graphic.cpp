// engine::Graphic: dirty marks, the rebuild of mesh and material, the canvas lookup and the default
// quad. The canvas found is kept (KeptCanvas), so the lookup walks the parents only after something
// that could change its answer.

#include "engine/ui/graphic.h"

#include <memory>

#include "engine/content/asset_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/base_mesh_effect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "core/exported_classes.h"
#include "ui/ui_format.h"
#include "ui/ui_system.h"

namespace engine {

Graphic::Graphic() = default;

// A destroyed graphic may wait in the rebuild queue until its memory goes (the pass skips it as
// inactive): here, whatever hooks a subclass replaced, it leaves the queue. Queued means the system
// was found, and the World's systems outlive its objects.
Graphic::~Graphic() {
  if (queued_ && system_) system_->DropFromRebuilds(*this);
}

void Graphic::SetColor(const Color& color) {
  if (color == color_) return;
  color_ = color;
  color32_ = Color32(color);
  SetVerticesDirty();
}

void Graphic::SetAlpha(float alpha) {
  Color color = color_;
  color.a = alpha;
  SetColor(color);
}

Material* Graphic::GetMaterial() const {
  if (Material* explicitMaterial = material_.Get()) return explicitMaterial;
  return GetDefaultMaterial();
}

void Graphic::SetMaterial(Material* material) {
  if (material_.Get() == material) return;
  material_ = Ref<Material>(material);
  SetMaterialDirty();
}

Material* Graphic::GetDefaultMaterial() const { return DefaultUIMaterial(); }

Material* Graphic::DefaultUIMaterial() {
  // A Ref: it reads as null once the asset store has destroyed the material, which is then made again.
  static Ref<Material> made;
  if (!made)
    made = Ref<Material>(AssetStore::Instance().Adopt(std::make_unique<Material>("Default UI Material", "UI/Default")));
  return made.Get();
}

Canvas* Graphic::GetCanvas() const {
  if (!GetSceneObject()) return nullptr;
  return canvas_.Get(GetSceneObject()->GetWorld().HierarchyVersion(), System().CanvasVersion(), [this]() -> Canvas* {
    for (const Transform* t = GetTransform(); t; t = t->GetParent())
      if (Canvas* canvas = t->GetSceneObject()->GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled())
        return canvas;
    return nullptr;
  });
}

UiSystem& Graphic::System() const {
  // The World's systems outlive its objects, so the pointer stays good for the graphic's life.
  if (!system_) system_ = &UiSystem::Of(*this);
  return *system_;
}

RectTransform* Graphic::GetRectTransform() const { return RectTransform::Of(this); }

void Graphic::SetAllDirty() {
  SetVerticesDirty();
  SetMaterialDirty();
}

void Graphic::SetVerticesDirty() {
  verticesDirty_ = true;
  Enqueue();
}

void Graphic::SetMaterialDirty() {
  materialDirty_ = true;
  Enqueue();
}

void Graphic::Enqueue() {
  if (queued_ || !GetSceneObject() || !IsActiveAndEnabled()) return;
  queued_ = true;
  System().EnqueueRebuild(*this);
}

void Graphic::Rebuild() {
  if (!GetSceneObject() || (!verticesDirty_ && !materialDirty_)) return;
  if (verticesDirty_) {
    // Cleared first: a mark made by the population itself is a new one, for the next UI stage.
    verticesDirty_ = false;
    RebuildVertices(System().Builder());
    ++meshVersion_;
  }
  if (materialDirty_) {
    materialDirty_ = false;
    UpdateMaterial();
    ++materialVersion_;
  }
  System().GraphicRebuilt(*this);
}

void Graphic::RebuildVertices(UIMeshBuilder& builder) {
  builder.Clear();
  pixelGridAsked_ = {};
  OnPopulateMesh(builder);
  // Most graphics have no effect: only those that do pay for the list (an effect may add components),
  // and while no effect exists at all, not even the lookup (a failing cast per component) is made.
  if (BaseMeshEffect::AnyAlive() && GetSceneObject()->GetComponent<BaseMeshEffect>()) {
    for (BaseMeshEffect* effect : GetSceneObject()->GetComponents<BaseMeshEffect>())
      if (effect->IsActiveAndEnabled()) effect->ModifyMesh(builder);
  }
  // Only a finished mesh replaces the last one: a population or effect that throws leaves it as it was.
  builder.HandOver(mesh_.vertices, mesh_.indices);
  builtOnPixelGrid_ = pixelGridAsked_;
}

void Graphic::CheckPixelGridAfterMove() {
  const PixelGridAnswers& built = builtOnPixelGrid_;
  if (verticesDirty_ || (!built.rect && !built.point)) return;
  const Canvas* canvas = GetCanvas();
  const RectTransform* rect = GetRectTransform();
  const bool rectMoved = built.rect && rect && RectTransformUtility::PixelAdjustRect(*rect, canvas) != *built.rect;
  const bool pointMoved = built.point && RectTransformUtility::PixelAdjustPoint(built.point->first, *GetTransform(),
                                                                                canvas) != built.point->second;
  if (rectMoved || pointMoved) SetVerticesDirty();
}

void Graphic::OnPopulateMesh(UIMeshBuilder& vh) {
  const Rect r = GetPixelAdjustedRect();
  const Color32& color = color32_;
  vh.Clear();
  vh.AddSimpleQuad(r.xMin(), r.yMin(), r.xMax(), r.yMax(), {0.0f, 0.0f, 1.0f, 1.0f}, color);
}

Vector2 Graphic::PixelAdjustPoint(const Vector2& point) const {
  const Vector2 answer = RectTransformUtility::PixelAdjustPoint(point, *GetTransform(), GetCanvas());
  pixelGridAsked_.point.emplace(point, answer);
  return answer;
}

Graphic::PixelRectEpoch Graphic::CurrentPixelRectEpoch() const {
  return {RectTransform::LatestLayoutVersion(), GetSceneObject()->GetWorld().HierarchyVersion(),
          Transform::LatestWorldVersion(), System().CanvasVersion()};
}

Rect Graphic::GetPixelAdjustedRect() const {
  // Every rebuild asks this. While no rectangle changed, nothing moved, the hierarchy and the canvases
  // stayed, the last answer holds, found without visiting the rectangle, its canvas or the root.
  const PixelRectEpoch epoch = GetSceneObject() ? CurrentPixelRectEpoch() : PixelRectEpoch{};
  if (epoch.layout != 0 && epoch == keptPixelRectEpoch_) return pixelGridAsked_.rect.emplace(keptPixelRect_);
  const RectTransform* rect = GetRectTransform();
  if (!rect) return {};
  const Canvas* canvas = GetCanvas();
  const Rect adjusted = RectTransformUtility::PixelAdjustRect(*rect, canvas);
  // Through a camera the answer also depends on the camera's projection, which has no version.
  const bool keep = epoch.layout != 0 && (!canvas || !canvas->GetPixelGridFacts().screenCamera);
  keptPixelRectEpoch_ = keep ? epoch : PixelRectEpoch{};
  keptPixelRect_ = adjusted;
  return pixelGridAsked_.rect.emplace(adjusted);
}

std::string Graphic::DescribeColor() const { return " color=" + ui_format::Text(color_); }

std::string Graphic::Describe() const { return std::string(TypeName()) + DescribeColor(); }

void Graphic::OnEnable() {
  System().GraphicsChanged();
  SetAllDirty();
}

void Graphic::OnDisable() { System().GraphicsChanged(); }

void Graphic::OnDestroy() { System().GraphicsChanged(); }

void Graphic::OnTransformParentChanged() { SetAllDirty(); }

void Graphic::OnRectTransformDimensionsChange() { SetVerticesDirty(); }

void RegisterGraphic() {
  ClassBuilder<Graphic>("Graphic")
      .Base<Component>()
      .Property("color", [](const Graphic& g) { return g.GetColor(); }, &Graphic::SetColor)
      .Property("raycastTarget", &Graphic::GetRaycastTarget, &Graphic::SetRaycastTarget)
      .Property("material", &Graphic::GetMaterial, &Graphic::SetMaterial)
      .Property("defaultMaterial", &Graphic::GetDefaultMaterial)
      .Property("mainTexture", &Graphic::GetMainTexture)
      .Property("canvas", &Graphic::GetCanvas)
      .Property("rectTransform", &Graphic::GetRectTransform)
      .Method("SetAllDirty", &Graphic::SetAllDirty)
      .Method("SetVerticesDirty", &Graphic::SetVerticesDirty)
      .Method("SetMaterialDirty", &Graphic::SetMaterialDirty)
      .Method("Rebuild", &Graphic::Rebuild)
      .Method("PixelAdjustPoint", &Graphic::PixelAdjustPoint)
      .Method("GetPixelAdjustedRect", &Graphic::GetPixelAdjustedRect);
}

void RegisterMaskableGraphic() {
  ClassBuilder<MaskableGraphic>("MaskableGraphic")
      .Base<Graphic>()
      .Property("maskable", &MaskableGraphic::GetMaskable, &MaskableGraphic::SetMaskable);
}

}  // namespace engine
