#pragma once
// engine::ObjectTemplate and engine::SceneAsset: trees of scene objects stored in a bundle, with
// their components and field values, made into live objects on demand.
//
// Instantiate builds the tree inactive, adds each component by registered class name, sets its
// stored fields through the type registry (asset references resolved when the template was loaded),
// then gives the root its stored active flag, so components see their field values from Awake on.
// A component type named "Transform" sets fields on the object's own transform; a node that lists a
// "RectTransform" is made as a UI object with that transform, whose fields it sets. A field the class
// refuses is logged as an error naming the object path, the component and the field, and skipped.
// A field value (or list element) {"$object": path, "$component": class} names an object of the same
// tree by its path below the root ("" for the root) or, with "$component", that object's component of
// the class: the new tree's own object, resolved once every object and component of the tree exists.
// A path or component not found is logged and the value reads as null.
//
// Thread: main thread only.

#include <string>
#include <vector>

#include "engine/content/asset.h"
#include "engine/core/type_variant.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class SceneObject;
class Transform;
class World;

// A node whose field values have become Variants (references resolved to objects).
struct ResolvedComponent {
  std::string typeName;
  bool enabled = true;
  Variant fields;  // a map
  bool hasTreeReferences = false;  // some field names an object of the tree
};

// Whether `value` holds an {"$object": ...} reference into the tree, at any depth.
bool HoldsTreeReference(const Variant& value);
struct ResolvedNode {
  std::string name;
  bool active = true;
  int layer = 0;
  std::string tag;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  std::vector<ResolvedComponent> components;
  std::vector<ResolvedNode> children;
};

class ObjectTemplate final : public Asset {
 public:
  ObjectTemplate(std::string name, ResolvedNode root) : Asset(AssetType::ObjectTemplate, std::move(name)), root_(std::move(root)) {}
  const ResolvedNode& Root() const { return root_; }

  // A new object tree in the current World, under `parent` (local values kept) or as a root. Its root
  // is named as the template's root node plus "(Clone)". Never null.
  SceneObject* Instantiate(Transform* parent = nullptr) const;

 private:
  ResolvedNode root_;
};

class SceneAsset final : public Asset {
 public:
  SceneAsset(std::string name, std::vector<ResolvedNode> roots) : Asset(AssetType::Scene, std::move(name)), roots_(std::move(roots)) {}
  const std::vector<ResolvedNode>& Roots() const { return roots_; }
  // Creates the scene's root objects (names as stored) in `world`.
  void Build(World& world) const;

 private:
  std::vector<ResolvedNode> roots_;
};

// Builds one node tree in the current World (used by both classes). `cloneSuffix` is appended to the
// root's name.
SceneObject* BuildNodeTree(const ResolvedNode& node, Transform* parent, std::string_view rootSuffix);

}  // namespace engine
