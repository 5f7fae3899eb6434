/*
 * Ties a scene object to the reference count of its asset bundle. AddReferCount works out the
 * bundle name if none is set, hashes it and raises the count; SubtractReferCount lowers that same
 * count later. raised_ links the two, so a raise that failed is not followed by a lowering.
 * Failures are logged with the object's path and don't reach the caller.
 */
#include "loader/reference_count.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "foundation/files/cutils.h"
#include "loader/count_manager.h"
#include "foundation/scripting/string_hash.h"

namespace Vantor::Loader {

std::string ReferenceCount::ObjectPath() const {
  std::vector<std::string> names;
  // Collected from the object up to the root, then joined in reverse: Button, Panel, Root gives
  // Root/Panel/Button.
  for (engine::Transform* t = GetTransform(); t; t = t->GetParent()) names.push_back(t->GetSceneObject()->GetName());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += "/";
    path += *it;
  }
  return path;
}

void ReferenceCount::AddReferCount() {
  if (assetbundle.empty()) {
    std::string name = GetSceneObject()->GetName();
    // Copies of copies carry the suffix more than once, so the search repeats: Panel(Clone)(Clone)
    // becomes Panel. The 7 is the length of the suffix.
    for (auto at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)")) name.erase(at, 7);
    // Stored in the field, so later calls keep this name even if the object is renamed.
    assetbundle = Vantor::Utils::CUtils::GetRightFileName(name) + ".u3d";
  }
  assetHashCode = Utils::StringToHash(assetbundle);
  int count = CountMananger::Add(assetHashCode);
  raised_ = count != -1;
  if (!raised_) {
    engine::Log::Warning("AddReferCount: name(" + ObjectPath() + ") abName(" + assetbundle + ") assetHashCode(" +
                         std::to_string(assetHashCode) + ",count=-1)refer add error ");
  }
}

void ReferenceCount::SubtractReferCount() {
  // Lower only the count this component raised; lowering another holder's count would unload a
  // bundle still in use.
  if (!raised_) return;
  // Cleared before the call, so a second Subtract without a new Add does nothing.
  raised_ = false;
  if (CountMananger::Subtract(assetHashCode) == -1) {
    engine::Log::Warning("SubtractReferCount: name(" + ObjectPath() + ") abName(" + assetbundle + ") assetHashCode(" +
                         std::to_string(assetHashCode) + ",count=-1) refer delete error ");
  }
}

void RegisterReferenceCount() {
  engine::ClassBuilder<ReferenceCount>("Vantor.Loader.ReferenceCount")
      .Base<engine::Component>()
      .Field("assetbundle", &ReferenceCount::assetbundle)
      .Field("assetHashCode", &ReferenceCount::assetHashCode);
}

void RegisterReferenceCountInfo() {
  engine::ClassBuilder<ReferenceCountInfo>("Vantor.Loader.ReferenceCountInfo")
      .Base<engine::Component>()
      .Field("info", &ReferenceCountInfo::info);
}

}  // namespace Vantor::Loader
