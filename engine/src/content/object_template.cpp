// Building object trees from templates and scenes. The root is kept inactive while its subtree and
// components are made and their fields set, so Awake and OnEnable see stored values; fields are set
// after every object and component exists, so that they can name parts of the tree.
#include "engine/content/object_template.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "core/exported_classes.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

constexpr std::string_view kObjectKey = "$object";
constexpr std::string_view kComponentKey = "$component";

bool IsRectTransformType(std::string_view name) {
  return name == "RectTransform" || name.ends_with(".RectTransform");
}

// The object's own transform: a node that lists one of these sets its fields instead of adding it.
bool IsTransformType(std::string_view name) {
  return name == "Transform" || name.ends_with(".Transform") || IsRectTransformType(name);
}

// A node listing a RectTransform is a UI object: it is made with that transform.
SceneObject* CreateNodeObject(const ResolvedNode& node, std::string name) {
  for (const auto& spec : node.components)
    if (IsRectTransformType(spec.typeName)) return RectTransform::CreateObject(World::Current(), std::move(name));
  return World::Current().CreateObject(std::move(name));
}

const Variant* Entry(const Variant::Map& map, std::string_view key) {
  for (const auto& [name, value] : map)
    if (name == key) return &value;
  return nullptr;
}

bool IsTreeReference(const Variant& value) {
  return value.GetKind() == Variant::Kind::Map && Entry(value.AsMap(), kObjectKey) != nullptr;
}

// A component whose stored fields are set once the whole tree exists.
struct PendingFields {
  Component* component;
  const ClassInfo* cls;
  const ResolvedComponent* spec;
  std::string path;
};

// The tree's object or component that a {"$object", "$component"} value names; null, logged, when
// there is none.
Variant ResolveTreeReference(const Variant::Map& reference, SceneObject& root, const std::string& where) {
  const Variant* path = Entry(reference, kObjectKey);
  const Variant* component = Entry(reference, kComponentKey);
  if (path->GetKind() != Variant::Kind::String || (component && component->GetKind() != Variant::Kind::String)) {
    Log::Error(where + ": a tree reference is {\"$object\": path, \"$component\": class name}");
    return {};
  }
  Transform* found = root.GetTransform()->Find(path->AsString());
  if (!found) {
    Log::Error(where + ": no object '" + path->AsString() + "' below the root");
    return {};
  }
  SceneObject* object = found->GetSceneObject();
  if (!component) return Variant(Ref<Object>(object));
  Component* c = GetComponentByName(*object, component->AsString());
  if (!c) {
    Log::Error(where + ": object '" + path->AsString() + "' has no " + component->AsString());
    return {};
  }
  return Variant(Ref<Object>(c));
}

Variant WithTreeReferences(const Variant& value, SceneObject& root, const std::string& where) {
  if (IsTreeReference(value)) return ResolveTreeReference(value.AsMap(), root, where);
  if (!HoldsTreeReference(value)) return value;
  if (value.GetKind() == Variant::Kind::List) {
    Variant::List list;
    list.reserve(value.AsList().size());
    for (const Variant& item : value.AsList()) list.push_back(WithTreeReferences(item, root, where));
    return Variant(std::move(list));
  }
  Variant::Map map;
  map.reserve(value.AsMap().size());
  for (const auto& [name, item] : value.AsMap()) map.emplace_back(name, WithTreeReferences(item, root, where));
  return Variant(std::move(map));
}

void AddComponents(SceneObject& object, const ResolvedNode& node, const std::string& path,
                   std::vector<PendingFields>& pending) {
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
    pending.push_back({component, cls, &spec, path});
  }
}

void SetFields(const PendingFields& target, SceneObject& root) {
  void* self = target.cls->FromObject(target.component);
  for (const auto& [field, stored] : target.spec->fields.AsMap()) {
    const std::string where = "object '" + target.path + "' component " + target.spec->typeName + " field '" + field + "'";
    try {
      if (target.spec->hasTreeReferences && HoldsTreeReference(stored))
        SetMember(*target.cls, self, field, WithTreeReferences(stored, root, where));
      else
        SetMember(*target.cls, self, field, stored);
    } catch (const std::exception& e) {
      Log::Error(where + ": " + e.what());
    }
  }
}

void BuildInto(SceneObject& object, const ResolvedNode& node, const std::string& path,
               std::vector<PendingFields>& pending) {
  object.SetLayer(node.layer);
  object.SetTag(node.tag);
  Transform* t = object.GetTransform();
  t->SetLocalPosition(node.position);
  t->SetLocalRotation(node.rotation);
  t->SetLocalScale(node.scale);
  for (const auto& child : node.children) {
    SceneObject* c = CreateNodeObject(child, child.name);
    c->GetTransform()->SetParent(t, false);
    c->SetActive(child.active);
    BuildInto(*c, child, path + "/" + child.name, pending);
  }
  AddComponents(object, node, path, pending);
}

}  // namespace

bool HoldsTreeReference(const Variant& value) {
  switch (value.GetKind()) {
    case Variant::Kind::List:
      for (const Variant& item : value.AsList())
        if (HoldsTreeReference(item)) return true;
      return false;
    case Variant::Kind::Map:
      if (IsTreeReference(value)) return true;
      for (const auto& [name, item] : value.AsMap())
        if (HoldsTreeReference(item)) return true;
      return false;
    default:
      return false;
  }
}

SceneObject* BuildNodeTree(const ResolvedNode& node, Transform* parent, std::string_view rootSuffix) {
  SceneObject* root = CreateNodeObject(node, node.name + std::string(rootSuffix));
  root->SetActive(false);
  if (parent) root->GetTransform()->SetParent(parent, false);
  // Objects and components first, then the fields, so a field can name any part of the tree.
  std::vector<PendingFields> pending;
  BuildInto(*root, node, node.name, pending);
  for (const PendingFields& target : pending) SetFields(target, *root);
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
