#pragma once
// engine::DataAsset: an instance of a registered class (type_registry.h) filled from a bundle's stored
// field values: the engine's serialisable data objects (the bundle index, settings assets).
//
// Loading: the class is found by its registered name, a new instance is made with its default
// constructor (ClassInfo::Create), every stored field is set through SetMember in stored order, and
// then the class's after-load hook runs, if one is registered. A class that is unknown or cannot be
// created, or a field it refuses, fails the load with a ContentError naming the asset and the field.
//
// Thread: main thread only.

#include <memory>
#include <typeinfo>

#include "engine/content/asset.h"
#include "engine/core/type_registry.h"

namespace engine {

class DataAsset final : public Asset {
 public:
  DataAsset(std::string name, const ClassInfo& cls, std::shared_ptr<void> instance)
      : Asset(AssetType::DataAsset, std::move(name)), cls_(&cls), instance_(std::move(instance)) {}

  const ClassInfo& Class() const { return *cls_; }
  const std::shared_ptr<void>& Instance() const { return instance_; }

  // The instance as a T (shared with this asset), or null when the class is not T's registered class
  // or one derived from it.
  template <class T>
  std::shared_ptr<T> As() const {
    const ClassInfo* wanted = ClassOfOrNull<T>();
    if (!wanted || !cls_->IsA(*wanted)) return nullptr;
    return std::shared_ptr<T>(instance_, static_cast<T*>(cls_->UpcastTo(instance_.get(), *wanted)));
  }

 private:
  const ClassInfo* cls_;
  std::shared_ptr<void> instance_;
};

// Runs after a data asset of `cls` (or of a class derived from it) has had its fields set, with the
// instance as a `cls`. One hook per class; a later call replaces it. Call on the main thread at
// registration time.
using DataAssetAfterLoad = void (*)(void* instance);
void SetDataAssetAfterLoad(const ClassInfo& cls, DataAssetAfterLoad hook);

}  // namespace engine
