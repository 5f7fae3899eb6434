#pragma once
// Registers the foundation's script-visible classes with the type registry (the engine's classes
// first, through the binding layer), so that every script state bound afterwards sees them:
//   Vantor.Utils.CUtils, Vantor.Utils.Common, GUtility, TLogger, Vantor.Cryptograph.CryptographHelper,
//   Vantor.Cryptograph.DESHelper, Vantor.Cryptograph.KeyVData, Vector2i, Vector3i, VectorUtils.
// Idempotent; main thread, before the first script state binds.

namespace Vantor {

void RegisterFoundationExports();

}  // namespace Vantor
