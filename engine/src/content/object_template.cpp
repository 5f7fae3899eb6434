// Building object trees from templates and scenes. The root is kept inactive while its subtree and
// components are made and their fields set, so Awake and OnEnable see stored values.
#include "engine/content/object_template.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "core/exported_classes.h"

namespace engine {
namespace {

bool IsTransformType(std::string_view name) {
  return name == "Transform" || name.ends_with(".Transform");
}

void ApplyComponents(SceneObject& object, const ResolvedNode& node, const std::string& path) {
  for (const auto& spec : node.components) {
    Component* component = IsTransformType(spec.typeName) ? object.GetTransform()
                                                          : AddComponentByName(object, spec.typeName);
    if (!component) {
      Log::Error("object '" + path + "': cannot add component " + spec.typeName);
      continue;
    }
    if (!IsTransformType(spec.typeName)) component->SetEnabled(spec.enabled);
    const ClassInfo* cls = TypeRegistry::Global().ClassOfObject(*component, TypeRegistry::Global().Find(spec.typeName));
    if (!cls || spec.fields.IsNil() || spec.fields.AsMap().empty()) continue;
    void* self = cls->FromObject(component);
    for (const auto& [field, value] : spec.fields.AsMap()) {
      try {
        SetMember(*cls, self, field, value);
      } catch (const std::exception& e) {
        Log::Error("object '" + path + "' component " + spec.typeName + " field '" + field + "': " + e.what());
      }
    }
  }
}

void BuildInto(SceneObject& object, const ResolvedNode& node, const std::string& path) {
  object.SetLayer(node.layer);
  object.SetTag(node.tag);
  Transform* t = object.GetTransform();
  t->SetLocalPosition(node.position);
  t->SetLocalRotation(node.rotation);
  t->SetLocalScale(node.scale);
  for (const auto& child : node.children) {
    SceneObject* c = World::Current().CreateObject(child.name);
    c->GetTransform()->SetParent(t, false);
    c->SetActive(child.active);
    BuildInto(*c, child, path + "/" + child.name);
  }
  ApplyComponents(object, node, path);
}

}  // namespace

SceneObject* BuildNodeTree(const ResolvedNode& node, Transform* parent, std::string_view rootSuffix) {
  SceneObject* root = World::Current().CreateObject(node.name + std::string(rootSuffix));
  root->SetActive(false);
  if (parent) root->GetTransform()->SetParent(parent, false);
  BuildInto(*root, node, node.name);
  root->SetActive(node.active);
  return root;
}

SceneObject* ObjectTemplate::Instantiate(Transform* parent) const { return BuildNodeTree(root_, parent, "(Clone)"); }

void SceneAsset::Build(World& world) const {
  (void)world;  // objects go to the World being built, which is the current one
  for (const auto& root : roots_) BuildNodeTree(root, nullptr, "");
}

// Scripts and components hold templates (effect references, the object-template pool) by this class.
void RegisterObjectTemplate() { ClassBuilder<ObjectTemplate>("ObjectTemplate").Base<Object>(); }

}  // namespace engine
