#pragma once
// GuideHelper (a global component): registers its UI rectangle under a name while it is enabled, so the
// tutorial scripts can find the controls they point at. A taken name gets the first free number
// appended ("btn", "btn1", "btn2", ...) unless `forceSingle` takes the plain name over. The registry is
// process-wide; its entries are Refs, so a destroyed rectangle reads as null.
// Thread: main thread only.

#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

class GuideHelper final : public engine::Component {
 public:
  std::string guideName;
  bool forceSingle = false;
  std::string selfkey;

  void RegisterSelf();
  void UnRegisterSelf();
  void AddKey(const std::string& key, engine::RectTransform* rect);
  static void RemoveKey(const std::string& key);
  static engine::RectTransform* Find(const std::string& name);

  static std::map<std::string, engine::Ref<engine::RectTransform>>& dicBtns();

 protected:
  void Awake() override;
  void OnEnable() override { RegisterSelf(); }
  void OnDisable() override { UnRegisterSelf(); }
};
