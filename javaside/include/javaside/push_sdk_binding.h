#pragma once
// The push SDK's binding component, kept on the object its Java side sends messages to. The system
// never starts that SDK; the binding only takes the note that the app is quitting.
// Thread: main thread only.

#include "engine/core/component.h"

namespace javaside {

class PushSdkBinding final : public engine::Component {
 public:
  const char* TypeName() const override { return "PushSdkBinding"; }
  void NotifyApplicationQuit() { toldQuit_ = true; }
  bool ToldQuit() const { return toldQuit_; }

 private:
  bool toldQuit_ = false;
};

}  // namespace javaside
