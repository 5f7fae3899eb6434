#pragma once
// engine::ResetForTests: puts the engine's process-wide state back as a fresh process has it, so that
// one test leaves nothing behind for the next: every asset in the store is destroyed, the audio
// listener is unpaused and the log's pending limit is the default. Each layer that keeps such state
// has one function like this (its namespace's ResetForTests); the shared test World calls them.
// Thread: main thread, with no frame running.

namespace engine {

void ResetForTests();

}  // namespace engine
