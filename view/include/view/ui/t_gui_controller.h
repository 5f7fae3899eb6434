#pragma once
// TGUIController (a global script class): the material and mask bookkeeping of one in-house graphic
// (TImage, TRawImage, the text component, TRendererMaskItem), owned by it and made with it.
//
// It holds at most one acquisition of a shared material (TEffectUtils) for the key (alphaTex, mask,
// _mainTex) and keeps the nearest TPixelMask at or above the owner's parent registered with that
// material. Lifecycle, as the owner forwards it:
// - creation step (alpha texture t): acquires for t without a mask; the mask lookup waits for the
//   first enable;
// - enable: a pending lookup is resolved; a different mask releases the old key and acquires the new;
// - disable: nothing (the material and the registration stay while the game runs);
// - parent change: looks again at once while the owner is active, else at the next enable (the
//   engine tells only active components of a parent change, so the enable step also looks again
//   when the parent is not the one of the last lookup);
// - destroy: releases.
// UpdateMatEvent (set by the owner) is called when the held material changes on acquisition; a
// release alone does not call it.
//
// Thread: main thread only.

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/texture.h"

namespace Vantor::View {

class GUIMaterialData;
class TPixelMask;

class TGUIController {
 public:
  explicit TGUIController(engine::Component* owner);
  ~TGUIController();
  TGUIController(const TGUIController&) = delete;
  TGUIController& operator=(const TGUIController&) = delete;

  std::shared_ptr<GUIMaterialData> specialMaterial;
  // The nearest mask (null when none or gone). Held as a component Ref: TPixelMask is itself an
  // in-house graphic with a controller, so its class is not complete here.
  TPixelMask* GetMask() const;
  void SetMask(TPixelMask* value);
  engine::Ref<engine::Texture2D> _mainTex;
  std::function<void()> UpdateMatEvent;
  bool isNeedCheckOnEnable = true;
  engine::Ref<engine::Component> obj;
  engine::Ref<engine::Texture2D> alphaTex;

  void AddMaterial();
  void RemoveMaterail();
  void ChangeAlphaTex(engine::Texture2D* value, engine::Texture2D* oldValue);
  void UpdateParent();

  // The owner's lifecycle steps.
  void OnCreate(engine::Texture2D* ownerAlphaTex);
  void OnEnable();
  void OnDisable() {}
  void OnParentChanged();
  void OnDestroy() { RemoveMaterail(); }

 private:
  engine::SceneObject* Owner() const;

  engine::Ref<engine::Component> mask_;
  engine::Ref<engine::Transform> lookedUpParent_;  // the parent at the last lookup
};

}  // namespace Vantor::View
