// Copying a live object tree (World::Instantiate). The source tree is listed first, so a parent inside
// that tree does not make the copy copy itself. Then two passes: every object and component is made
// (the root inactive, as a template builds), and only then are the registered members copied, so that
// a reference to anything of the source tree can be pointed at its copy whatever the order.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Shared values nest (an event trigger's entries hold events); a cycle stops here.
constexpr int kMaxValueDepth = 16;

struct SourceNode {
  SceneObject* object;
  int parent;  // index into the list; -1 for the root
};

struct ComponentPair {
  Component* source;
  Component* copy;
  const ClassInfo* cls;  // the source's most derived registered class; null: placement only
};

void ListSubtree(SceneObject& object, int parent, std::vector<SourceNode>& out) {
  const int self = static_cast<int>(out.size());
  out.push_back({&object, parent});
  for (Transform* child : object.GetTransform()->Children())
    if (child->IsAlive()) ListSubtree(*child->GetSceneObject(), self, out);
}

// Depth first in sibling order, the root first.
std::vector<SourceNode> ListTree(SceneObject& root) {
  std::vector<SourceNode> nodes;
  ListSubtree(root, -1, nodes);
  return nodes;
}

// The classes whose own members a copy takes, base first. Object, Component and Transform members are
// the object's own state (name, enabled, placement, parent) and are copied directly instead.
std::vector<const ClassInfo*> CopiedClasses(const ClassInfo& cls) {
  const ClassInfo* component = ClassOfOrNull<Component>();
  const ClassInfo* transform = ClassOfOrNull<Transform>();
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = &cls; c && c != component && c != transform; c = c->Base()) chain.push_back(c);
  return {chain.rbegin(), chain.rend()};
}

bool IsCopied(const PropertyInfo& p) { return !p.isStatic && p.get && p.set; }

// An object (or none) that the copy already reads is left alone: a getter that falls back to a default
// (a graphic's material, its font's) must not turn the default into a value set on purpose. Plain
// values are set as they are (setting an equal value changes nothing).
bool IsObjectOrNone(const Variant& value) { return value.GetKind() == Variant::Kind::Object || value.IsNil(); }
const Object* HeldObject(const Variant& value) {
  return value.GetKind() == Variant::Kind::Object ? value.AsObject().Get() : nullptr;
}
bool AlreadyHeld(const Variant& value, const Variant& current) {
  return IsObjectOrNone(current) && HeldObject(value) == HeldObject(current);
}

class TreeCopier {
 public:
  SceneObject* Copy(SceneObject& source, Transform* parent, bool keepWorld) {
    const std::vector<SourceNode> nodes = ListTree(source);
    copies_.reserve(nodes.size() * 4);
    std::vector<SceneObject*> made;
    made.reserve(nodes.size());
    for (const SourceNode& node : nodes) {
      Transform* into = node.parent < 0 ? parent : made[static_cast<std::size_t>(node.parent)]->GetTransform();
      made.push_back(MakeObject(*node.object, into, node.parent < 0));
    }
    for (const ComponentPair& pair : components_) CopyMembers(pair);
    SceneObject* root = made.front();
    if (!parent || keepWorld) {
      root->GetTransform()->SetPosition(source.GetTransform()->GetPosition());
      root->GetTransform()->SetRotation(source.GetTransform()->GetRotation());
    }
    root->SetActive(source.ActiveSelf());
    return root;
  }

 private:
  SceneObject* MakeObject(SceneObject& source, Transform* parent, bool isRoot) {
    Transform* from = source.GetTransform();
    SceneObject* copy = World::Current().CreateObject(isRoot ? source.GetName() + "(Clone)" : source.GetName(),
                                                      from->NewOfSameKind());
    // The root stays inactive until every member is copied; the others keep their own flag under it.
    if (isRoot) copy->SetActive(false);
    if (parent) copy->GetTransform()->SetParent(parent, false);
    if (!isRoot && !source.ActiveSelf()) copy->SetActive(false);
    copy->SetLayer(source.GetLayer());
    copy->SetTag(source.GetTag());
    Transform* to = copy->GetTransform();
    to->SetLocalPosition(from->GetLocalPosition());
    to->SetLocalRotation(from->GetLocalRotation());
    to->SetLocalScale(from->GetLocalScale());
    copies_[&source] = copy;
    copies_[from] = to;
    components_.push_back({from, to, TypeRegistry::Global().ClassOfObject(*from, nullptr)});

    const TypeRegistry& registry = TypeRegistry::Global();
    for (Component* component : source.GetComponents()) {
      if (component == from) continue;
      const ClassInfo* cls = registry.ClassOfObject(*component, nullptr);
      Component* added = cls && cls->CanAdd() ? cls->AddTo(*copy) : nullptr;
      if (!added) {
        Log::Warning("Instantiate: component " + std::string(component->TypeName()) + " of '" + source.GetName() +
                     "' cannot be copied (its class is not registered as addable)");
        continue;
      }
      added->SetEnabled(component->IsEnabled());
      copies_[component] = added;
      components_.push_back({component, added, cls});
    }
    return copy;
  }

  void CopyMembers(const ComponentPair& pair) {
    const ClassInfo* cls = pair.cls;
    if (!cls) return;  // a Transform subclass the registry does not know: placement only
    void* from = cls->FromObject(pair.source);
    void* to = cls->FromObject(pair.copy);
    for (const auto& [owner, p] : CopiedMembers(*cls)) {
      try {
        void* target = cls->UpcastTo(to, *owner);
        Variant value = CopyValue(GetProperty(*p, cls->UpcastTo(from, *owner)), 0);
        if (!IsObjectOrNone(value) || !AlreadyHeld(value, GetProperty(*p, target))) SetProperty(*p, target, value);
      } catch (const std::exception& e) {
        Log::Error("Instantiate: '" + pair.source->GetSceneObject()->GetName() + "' component " +
                   std::string(cls->ShortName()) + " field '" + p->name + "': " + e.what());
      }
    }
  }

  using MemberList = std::vector<std::pair<const ClassInfo*, const PropertyInfo*>>;

  // The copied members of a class, base classes first; listed once per class and copy.
  const MemberList& CopiedMembers(const ClassInfo& cls) {
    auto [it, inserted] = members_.try_emplace(&cls);
    if (inserted)
      for (const ClassInfo* c : CopiedClasses(cls))
        for (const PropertyInfo& p : c->Properties())
          if (IsCopied(p)) it->second.emplace_back(c, &p);
    return it->second;
  }

  Variant CopyValue(const Variant& value, int depth) {
    switch (value.GetKind()) {
      case Variant::Kind::Object: {
        auto found = copies_.find(value.AsObject().Get());
        return found == copies_.end() ? value : Variant(Ref<Object>(found->second));
      }
      case Variant::Kind::Instance: {
        const InstanceValue& inst = value.AsInstance();
        // Shared system values (events with their stored calls) would be shared by both trees: they
        // are rebuilt from their members. Values are copies already.
        if (!inst.cls || !inst.object || inst.cls->Kind() != ClassKind::Shared || depth >= kMaxValueDepth ||
            !CanRebuild(*inst.cls))
          return value;
        return MembersOf(inst, depth + 1);
      }
      case Variant::Kind::List: {
        Variant::List out;
        out.reserve(value.AsList().size());
        for (const Variant& e : value.AsList()) out.push_back(CopyValue(e, depth + 1));
        return Variant(std::move(out));
      }
      case Variant::Kind::Map: {
        Variant::Map out;
        out.reserve(value.AsMap().size());
        for (const auto& [k, e] : value.AsMap()) out.emplace_back(k, CopyValue(e, depth + 1));
        return Variant(std::move(out));
      }
      default: return value;
    }
  }

  // A map of the instance's settable members: content loading's form, from which SetMember builds a
  // new instance.
  Variant MembersOf(const InstanceValue& inst, int depth) {
    Variant::Map out;
    for (const auto& [owner, p] : CopiedMembers(*inst.cls))
      out.emplace_back(p->name, CopyValue(GetProperty(*p, inst.cls->UpcastTo(inst.object.get(), *owner)), depth));
    return Variant(std::move(out));
  }

  bool CanRebuild(const ClassInfo& cls) {
    auto [it, inserted] = canRebuild_.try_emplace(&cls, false);
    if (inserted) it->second = cls.Create() != nullptr;
    return it->second;
  }

  std::unordered_map<const Object*, Object*> copies_;
  std::vector<ComponentPair> components_;
  std::unordered_map<const ClassInfo*, bool> canRebuild_;
  std::unordered_map<const ClassInfo*, MemberList> members_;
};

}  // namespace

SceneObject* World::Instantiate(SceneObject* source, Transform* parent, bool keepWorld) {
  if (!source || !source->IsAlive()) {
    Log::Error("Instantiate: the object to copy is null or destroyed");
    return nullptr;
  }
  if (parent && !parent->IsAlive()) {
    Log::Error("Instantiate: the parent of the copy is destroyed");
    return nullptr;
  }
  return TreeCopier().Copy(*source, parent, keepWorld);
}

}  // namespace engine
