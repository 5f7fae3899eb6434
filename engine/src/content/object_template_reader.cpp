// Object templates and scenes: trees of nodes read from value maps, whose components are checked
// against the type registry and whose field values become Variants when the asset is made.
#include "asset_readers.h"
#include "engine/content/content_error.h"
#include "engine/content/object_template.h"
#include "engine/core/type_registry.h"

namespace engine::content_detail {
namespace {

// Builds object templates and scenes in two steps. ReadNode walks the stored maps recursively into
// plain ObjectNode trees, without looking at the type registry or at other assets. ResolveNode
// then walks those trees, checks component classes and converts their fields through the
// AssetResolver. ReadObjectTemplate and ReadScene run the first step, the MakeAsset overloads the
// second. Both walks join node names with slashes into the path that their error texts use.
ObjectNode ReadNode(const ContentValue& value, std::string_view source, const std::string& path, int depth) {
  FieldReader f(value, source, path);
  // A node level uses two levels of stored values, the children list and the child's own map, so
  // nodes may nest only half as deep as values. The root counts as depth 0.
  if (depth > kMaxContentDepth / 2) f.Fail("children", "nest too deeply");
  ObjectNode node;
  node.name = f.Text("name");
  node.active = f.Bool("active", true);
  node.layer = f.IntIn("layer", 0, 0, 31);
  node.tag = f.Text("tag", "Untagged");
  Vector4 p = f.Numbers("position", 3, 3, {});
  node.position = Vector3(p.x, p.y, p.z);
  if (const ContentValue* r = f.Find("rotation")) {
    Vector4 q;
    // The number of parts picks the form: [0, 90, 0] is taken as Euler angles, [0, 0, 0, 1] as x,
    // y, z, w of a quaternion. Without the field the node keeps its default rotation.
    if (ToVector(*r, 3, 3, 0.0f, q)) {
      node.rotation = Quaternion::Euler(q.x, q.y, q.z);
    } else if (ToVector(*r, 4, 4, 0.0f, q)) {
      node.rotation = Quaternion(q.x, q.y, q.z, q.w);
    } else {
      f.Fail("rotation", "must be 3 Euler angles or 4 quaternion parts");
    }
  }
  Vector4 s = f.Numbers("scale", 3, 3, Vector4(1, 1, 1, 0));
  node.scale = Vector3(s.x, s.y, s.z);
  // A root has an empty path, so its name stands alone; a child "Arm" of "Body" becomes
  // "Body/Arm".
  std::string here = path.empty() ? node.name : path + "/" + node.name;
  for (const auto& c : f.List("components")) {
    FieldReader cf(c, source, here + " component");
    ComponentSpec spec;
    spec.typeName = cf.Text("type");
    spec.enabled = cf.Bool("enabled", true);
    spec.fields = cf.MapOrEmpty("fields");
    node.components.push_back(std::move(spec));
  }
  for (const auto& child : f.List("children")) {
    node.children.push_back(ReadNode(child, source, here, depth + 1));
  }
  return node;
}

ResolvedNode ResolveNode(const ObjectNode& node, const AssetResolver& resolve, std::string_view source,
                         const std::string& path) {
  // Positional initialisation, so the order must follow ResolvedNode's fields. The two empty
  // braces are the components and children filled in below.
  ResolvedNode out{node.name, node.active, node.layer, node.tag, node.position, node.rotation, node.scale, {}, {}};
  std::string here = path.empty() ? node.name : path + "/" + node.name;
  for (const auto& c : node.components) {
    // A Transform entry skips the registry check, whether written plainly or with a prefix ending
    // in ".Transform", but its fields are converted and kept like those of other components.
    const bool isTransform = c.typeName == "Transform" || c.typeName.ends_with(".Transform");
    const ClassInfo* cls = isTransform ? nullptr : TypeRegistry::Global().Find(c.typeName);
    if (!isTransform && (!cls || !cls->IsComponent())) {
      throw ContentError(source, "node '" + here + "': " + c.typeName + " is not a registered component class");
    }
    Variant fields = VariantFromContent(c.fields, resolve);
    // Must be asked before fields is moved into the component entry on the next line.
    const bool treeReferences = HoldsTreeReference(fields);
    out.components.push_back({c.typeName, c.enabled, std::move(fields), treeReferences});
  }
  for (const auto& child : node.children) out.children.push_back(ResolveNode(child, resolve, source, here));
  return out;
}

}  // namespace

ObjectTemplateData ReadObjectTemplate(const AssetPayload& payload) {
  payload.Fields();  // a root that is no map is reported as the asset's fault
  return {ReadNode(payload.Value(), payload.Source(), "", 0)};
}

std::unique_ptr<Asset> MakeAsset(std::string assetName, ObjectTemplateData&& decoded, AssetLinks& links) {
  return std::make_unique<ObjectTemplate>(std::move(assetName),
                                          ResolveNode(decoded.root, links.Resolver(), links.Source(), ""));
}

SceneData ReadScene(const AssetPayload& payload) {
  SceneData scene;
  FieldReader f = payload.Fields();
  for (const auto& root : f.List("roots")) {
    scene.roots.push_back(ReadNode(root, payload.Source(), "", 0));
  }
  return scene;
}

std::unique_ptr<Asset> MakeAsset(std::string assetName, SceneData&& decoded, AssetLinks& links) {
  AssetResolver resolve = links.Resolver();
  std::vector<ResolvedNode> roots;
  for (const auto& root : decoded.roots) roots.push_back(ResolveNode(root, resolve, links.Source(), ""));
  return std::make_unique<SceneAsset>(std::move(assetName), std::move(roots));
}

}  // namespace engine::content_detail
