#pragma once
// Vantor::Coroutines: the holder of the script host's delayed calls and batched requires. Its object
// ("coroutine") is made on first use by PLua::coroutine() and is not kept across scene loads, so one
// StopAllRoutines (or a scene load) ends every delay and batch at once.

#include "engine/core/component.h"

namespace Vantor {

class Coroutines final : public engine::Component {};

}  // namespace Vantor
