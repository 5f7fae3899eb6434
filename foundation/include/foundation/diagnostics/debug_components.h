#pragma once
// Small debug pieces that scenes and scripts use and that have no behaviour of their own:
// ServerConsole (a console switch and input callback that scripts read and set), GlobalDebugger (a
// counter), and placeholder components kept so that scenes naming them still load.
// Thread: main thread.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/type_frame.h"

namespace Vantor {

class ServerConsole final : public engine::Component {
 public:
  static inline bool consoleDebug = false;
  // A script function; a closed script state makes it uncallable, never dangling.
  static inline std::shared_ptr<engine::ScriptCallable> onInput;
};

class GlobalDebugger {
 public:
  GlobalDebugger() = delete;
  static inline int ZelSpriteCount = 0;
};

class InvokeUWA final : public engine::Component {};

class DebugLine final : public engine::Component {};

class MoskAnim final : public engine::Component {};

class MoskBehaviour final : public engine::Component {};

class MoskComponent final : public engine::Component {};

}  // namespace Vantor
