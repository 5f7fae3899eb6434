#pragma once
// Registers the start-up layer's script-visible classes with the type registry:
//   Vantor.Update.BackGroundDownload (instance, hosts, slots, the mobile-data setting, AddTask and the
//   list builders with script callbacks, Begin, Suspend, Dispose), Vantor.Update.AutoHotResDownLoad and
//   Vantor.Update.BreakPointDownload (BeginLoad, errorMsg, its texts).
// The loader's classes (the index entries the builders take) are registered first.
// Idempotent; main thread, before the first script state binds.

namespace Vantor {

void RegisterBootExports();

}  // namespace Vantor
