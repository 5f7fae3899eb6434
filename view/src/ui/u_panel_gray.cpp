/*
 * Switches a set of graphics and selectables between a grayed and a normal state. images and
 * colors are parallel lists, where colors[i] is the colour images[i] gets back when gray is turned
 * off. Awake records the colours, and Start sets isStart and applies the stored isGray; until then
 * SetGray just remembers the flag. The two materials are static and shared by all panels.
 */
#include "view/ui/u_panel_gray.h"

#include <algorithm>
#include <memory>

#include "engine/content/asset_store.h"
#include "engine/core/type_builder.h"
#include "view/ui/t_button.h"

namespace {

const engine::Color kGrey{1.0f, 0.0f, 1.0f, 0.0f};
const engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Ownership of the new material passes to the AssetStore.
engine::Ref<engine::Material> MakeMaterial(const char* name, const char* shader) {
  return engine::Ref<engine::Material>(
      engine::AssetStore::Instance().Adopt(std::make_unique<engine::Material>(name, shader)));
}

// SetGray leaves the colour of such graphics alone, both when graying and when restoring.
bool KeepsItsColor(const engine::Graphic& graphic) {
  const TButton* button = graphic.GetSceneObject()->GetComponent<TButton>();
  return button && button->transition == engine::Selectable::Transition::Animation;
}

// White stands in for a graphic that is gone, so the colour list can still be filled up to the
// length of images.
engine::Color CurrentColor(const engine::Ref<engine::Graphic>& graphic) {
  return graphic ? graphic->GetColor() : kWhite;
}

}  // namespace

engine::Ref<engine::Material>& UPanelGray::textMat() {
  static engine::Ref<engine::Material> material;
  return material;
}

engine::Ref<engine::Material>& UPanelGray::imageMat() {
  static engine::Ref<engine::Material> material;
  return material;
}

// Must run while the graphics show their normal colours: after graying it would record kGrey as
// the colour to restore. Materials that were already assigned are kept.
void UPanelGray::TakeColors() {
  if (!textMat()) textMat() = MakeMaterial("RGB_A_Text", "UI/RGB_A_Text");
  if (!imageMat()) imageMat() = MakeMaterial("TGUIGraphic", "UI/TGUIGraphic");
  // Empty references go first, since the loop below dereferences every entry and must add one
  // colour per image.
  std::erase_if(images, [](const engine::Ref<engine::Graphic>& g) { return !g; });
  colors.clear();
  for (const auto& graphic : images) colors.push_back(graphic->GetColor());
}

void UPanelGray::Awake() { TakeColors(); }

void UPanelGray::Start() {
  isStart = true;
  SetGray(isGray);
}

// May be called before Start, in which case Start applies the flag. An image without a recorded
// colour keeps its current one when gray is turned off.
void UPanelGray::SetGray(bool v) {
  isGray = v;
  if (!isStart) return;
  for (std::size_t i = 0; i < images.size(); ++i) {
    engine::Graphic* graphic = images[i].Get();
    if (!graphic || KeepsItsColor(*graphic)) continue;
    if (v) graphic->SetColor(kGrey);
    else if (i < colors.size()) graphic->SetColor(colors[i]);
  }
  for (const auto& ref : selectables) {
    // Virtual: a TButton raises its own change notice.
    if (engine::Selectable* control = ref.Get()) control->SetInteractable(!v);
  }
}

// Replaces both lists with the graphics found under root, recording white for each instead of its
// current colour. A null root empties the lists. Nothing is recoloured until the next SetGray.
void UPanelGray::UpdateGraphics(engine::SceneObject* root) {
  images.clear();
  colors.clear();
  if (!root) return;
  for (engine::Graphic* graphic : root->GetComponentsInChildren<engine::Graphic>()) {
    images.emplace_back(graphic);
    colors.push_back(kWhite);
  }
}

void UPanelGray::AddGraphic(engine::Graphic* img) {
  if (img) AddGraphic(img, img->GetColor());
}

void UPanelGray::AddGraphic(engine::Graphic* img, const engine::Color& color) {
  if (!img) return;
  if (!isStart) TakeColors();
  // Brings both lists to the same length, so that the push_back calls below put the graphic and
  // its colour at the same index.
  if (colors.size() > images.size()) colors.resize(images.size());
  while (colors.size() < images.size()) colors.push_back(CurrentColor(images[colors.size()]));
  const auto at = std::find_if(images.begin(), images.end(), [img](const auto& g) { return g.Get() == img; });
  if (at == images.end()) {
    images.emplace_back(img);
    colors.push_back(color);
  } else {
    // A graphic that is already listed is not added twice; just its restore colour changes.
    colors[static_cast<std::size_t>(at - images.begin())] = color;
  }
  // Applies the current state again, so a graphic added to a started, grayed panel turns gray at
  // once.
  SetGray(isGray);
}

// Returns the 0-based index the graphic had, or -1 if it is null or not listed. The null test
// keeps a null argument from matching an emptied reference. The removed graphic keeps the colour
// it shows at that moment.
int UPanelGray::RemoveGraphic(engine::Graphic* img) {
  const auto at = std::find_if(images.begin(), images.end(), [img](const auto& g) { return img && g.Get() == img; });
  if (at == images.end()) return -1;
  const auto index = at - images.begin();
  images.erase(at);
  if (static_cast<std::size_t>(index) < colors.size()) colors.erase(colors.begin() + index);
  return static_cast<int>(index);
}

void UPanelGray::RemoveMissImg() {
  if (!isStart) return;
  // Runs backwards so that an erase does not shift entries still to be visited. The test comes
  // before the decrement: 3 entries give 2, 1, 0 and the unsigned index never wraps inside the
  // loop.
  for (std::size_t i = images.size(); i-- > 0;) {
    if (images[i]) continue;
    images.erase(images.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < colors.size()) colors.erase(colors.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

namespace Vantor::View {

void RegisterUPanelGray() {
  // AddGraphic is registered through lambdas because a bare member pointer would be ambiguous
  // between its two overloads.
  engine::ClassBuilder<UPanelGray>("UPanelGray")
      .Base<engine::Component>()
      .ContentField("images", &UPanelGray::images)
      .ContentField("colors", &UPanelGray::colors)
      .ContentField("selectables", &UPanelGray::selectables)
      .Field("isGray", &UPanelGray::isGray)
      .StaticProperty("textMat", [] { return UPanelGray::textMat(); },
                      [](engine::Ref<engine::Material> m) { UPanelGray::textMat() = std::move(m); })
      .StaticProperty("imageMat", [] { return UPanelGray::imageMat(); },
                      [](engine::Ref<engine::Material> m) { UPanelGray::imageMat() = std::move(m); })
      .Method("SetGray", &UPanelGray::SetGray)
      .Method("UpdateGraphics", &UPanelGray::UpdateGraphics)
      .Method("AddGraphic", [](UPanelGray& p, engine::Graphic* img) { p.AddGraphic(img); })
      .Method("AddGraphic", [](UPanelGray& p, engine::Graphic* img, const engine::Color& c) { p.AddGraphic(img, c); })
      .Method("RemoveGraphic", &UPanelGray::RemoveGraphic)
      .Method("RemoveMissImg", &UPanelGray::RemoveMissImg);
}

}  // namespace Vantor::View
