#pragma once
// Registers the script-visible classes of the foundation's files, archives, diagnostics and local
// database with the type registry (the engine's classes first, through the binding layer):
//   Vantor.Utils.FileHelper, Vantor.Utils.ZipHelper, RuntimePerformance, SQLite (with its lock type
//   SQLiteLock), ServerConsole; and, so that scenes naming them load, the components
//   Vantor.Utils.FPS, Vantor.Utils.ProfilerPanel, InvokeUWA, DebugLine, MoskAnim, MoskBehaviour and
//   MoskComponent.
// Idempotent; main thread, before the first script state binds.

namespace Vantor {

void RegisterFileAndDatabaseExports();

}  // namespace Vantor
