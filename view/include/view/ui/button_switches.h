#pragma once
// The four state switches of a button (the shared pattern: button_switch.h):
//
// | switch                | down                 | normal                 | disabled                 |
// |-----------------------|----------------------|------------------------|--------------------------|
// | ButtonColorSwitch     | target colour `down` | colour `normal`        | colour `disable`         |
// | ButtonImageSwitch     | sprite `down`        | sprite `normal`        | sprite `disable`         |
// | ButtonTextColorSwitch | text style `down`    | style `normal`         | style `disable`          |
// | ButtonScale           | scale tween to `to`  | scale tween to `from`  | no tween                 |
//
// ButtonImageSwitch shows sprites by name through an ImageExtension it adds to its own object on first
// use (with `image` as its picture); an unset (empty) name shows nothing, and `down` and `disable`
// fall back to `normal`. ButtonTextColorSwitch applies text style numbers (TTextStyleManager) and
// also follows the button's warning: on, style `warning` goes on the live warning target (and the
// normal state on `target`), or on `target` itself without one (`disable` when not interactable);
// off, the warning target gets back the style it had when the switch woke, and `target` the normal
// state. ButtonScale sets the scale to `from` at once when enabled, disabled, or when the button stops
// being interactable (a press in progress snaps back).
// Their fields are set by content; scripts see no member of theirs.
// Thread: main thread only.

#include <string>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/ui/graphic.h"
#include "view/text/t_text.h"
#include "view/ui/button_switch.h"
#include "view/ui/image_extension.h"
#include "view/ui/t_image.h"

class ButtonColorSwitch final : public ButtonSwitch {
 public:
  engine::Ref<engine::Graphic> target;
  engine::Color normal{1, 1, 1, 1};
  engine::Color down{1, 1, 1, 1};
  engine::Color disable{1, 1, 1, 1};

 protected:
  void ApplyDown() override { Paint(down); }
  void ApplyNormal() override { Paint(normal); }
  void ApplyDisabled() override { Paint(disable); }

 private:
  void Paint(const engine::Color& color) {
    if (engine::Graphic* g = target.Get()) g->SetColor(color);
  }
};

class ButtonImageSwitch final : public ButtonSwitch {
 public:
  engine::Ref<Vantor::View::TImage> image;
  std::string normal;
  std::string down;     // empty: `normal`
  std::string disable;  // empty: `normal`
  engine::Ref<ImageExtension> ie;

 protected:
  void ApplyDown() override { ShowSprite(down.empty() ? normal : down); }
  void ApplyNormal() override { ShowSprite(normal); }
  void ApplyDisabled() override { ShowSprite(disable.empty() ? normal : disable); }

 private:
  void ShowSprite(const std::string& name);
};

class ButtonTextColorSwitch final : public ButtonSwitch {
 public:
  engine::Ref<Vantor::View::TText> target;
  engine::Ref<Vantor::View::TText> warningTarget;
  int normal = 0;
  int down = 0;
  int disable = 0;
  int warning = 0;
  int warningTarget_oldid = -1;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void ApplyDown() override { Style(target, down); }
  void ApplyNormal() override { Style(target, normal); }
  void ApplyDisabled() override { Style(target, disable); }

 private:
  static void Style(const engine::Ref<Vantor::View::TText>& text, int id);
  void WarningChanged(bool on);

  engine::UIEventBase::ListenerId warningListener_ = 0;
};

class ButtonScale final : public ButtonSwitch {
 public:
  engine::Vector3 from{1, 1, 1};
  engine::Vector3 to{1.1f, 1.1f, 1.1f};
  float time = 0.4f;
  engine::Ref<engine::SceneObject> target;  // unset: the own object

 protected:
  void OnEnable() override { SnapBack(); }
  void OnDisable() override { SnapBack(); }
  void ApplyDown() override { TweenTo(to); }
  void ApplyNormal() override { TweenTo(from); }
  void ApplyDisabled() override {}
  void InteractableChanged(bool interactable) override {
    if (!interactable) SnapBack();
  }

 private:
  engine::SceneObject* Target() const { return target ? target.Get() : GetSceneObject(); }
  void TweenTo(const engine::Vector3& scale);
  void SnapBack();
};
