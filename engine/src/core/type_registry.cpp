// The type registry's storage and lookups, and overload choice.
//
// Classes are kept in registration order behind one shared mutex: registration takes it exclusively,
// lookups shared. ClassInfo objects are never moved or freed once added, so a pointer handed out
// stays valid for the life of the process.

#include "engine/core/type_registry.h"

#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/type_variant.h"

namespace engine {

namespace {

// ORDER Operator
constexpr std::string_view kOperatorNames[] = {"Add", "Sub", "Mul", "Div", "Unm", "Eq", "Lt", "Le", "ToString"};
// The enum value is the index into this table. The assert catches a missing or extra name, but not
// two names in the wrong order.
static_assert(std::size(kOperatorNames) == static_cast<std::size_t>(Operator::Count));

std::string_view ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no value";
    case ArgKind::Nil: return "nil";
    case ArgKind::Bool: return "boolean";
    case ArgKind::Number: return "number";
    case ArgKind::String: return "string";
    case ArgKind::Instance: return "userdata";
    case ArgKind::Function: return "function";
    case ArgKind::Table: return "table";
    case ArgKind::Other: return "value";
  }
  return "value";
}

// How well an argument fits a parameter: -1 not at all, 1 by conversion, 2 exactly.
int Fit(CallFrame& frame, int index, const ParamDesc& p) {
  const ArgKind k = frame.KindOf(index);
  // An omitted optional parameter scores as high as an exact match, so leaving it out does not
  // count against an overload.
  if (k == ArgKind::None) return p.optional ? 2 : -1;
  if (k == ArgKind::Nil) return (p.nullable || p.kind == ParamKind::Any) ? 2 : -1;
  switch (p.kind) {
    // Any scores below an exact match, so a number passed to one overload taking Number and
    // another taking Any picks Number, 2 against 1.
    case ParamKind::Any: return 1;
    case ParamKind::Bool: return k == ArgKind::Bool ? 2 : -1;
    case ParamKind::Integer:
    case ParamKind::Number: return k == ArgKind::Number ? 2 : -1;
    case ParamKind::String:
    // A number is accepted for text at the lower score, so a Number overload beats a String one
    // when both could take it.
    case ParamKind::Bytes: return k == ArgKind::String ? 2 : (k == ArgKind::Number ? 1 : -1);
    case ParamKind::Function: return k == ArgKind::Function ? 2 : -1;
    case ParamKind::List:
    case ParamKind::Table: return k == ArgKind::Table ? 2 : -1;
    case ParamKind::Instance: {
      if (k != ArgKind::Instance) return -1;
      const ClassInfo* want = p.cls ? p.cls() : nullptr;
      const ClassInfo* have = frame.ClassOf(index);
      if (!want || !have || !have->IsA(*want)) return -1;
      // Distance up the chain is not weighed: a child and a grandchild of the wanted class both
      // score 1.
      return have == want ? 2 : 1;
    }
  }
  return -1;
}

}  // namespace

// There is no range check, so op must be below Operator::Count.
std::string_view OperatorName(Operator op) { return kOperatorNames[static_cast<std::size_t>(op)]; }

// ---- ClassInfo ----

ClassInfo::ClassInfo(std::string fullName, ClassKind kind, const std::type_info* type)
    : fullName_(std::move(fullName)), kind_(kind), type_(type) {
  // Dots separate the parts of a path and no part may be empty: "A.B" passes, while "", ".A", "A."
  // and "A..B" throw.
  if (fullName_.empty() || fullName_.front() == '.' || fullName_.back() == '.' ||
      fullName_.find("..") != std::string::npos)
    throw std::logic_error("type registry: bad class path '" + fullName_ + "'");
  // A class without a base is a chain of one. SetBase replaces this with the base's chain plus
  // this class, so the order runs from root to self.
  chain_.push_back(this);
}

// The view points into fullName_ and lives as long as this ClassInfo. "Game.Ui.Button" gives
// "Button", and a name without a dot comes back whole.
std::string_view ClassInfo::ShortName() const {
  const std::size_t dot = fullName_.rfind('.');
  return dot == std::string::npos ? std::string_view(fullName_) : std::string_view(fullName_).substr(dot + 1);
}

// "Game.Ui.Button" gives "Game.Ui", and a name without a dot gives an empty view.
std::string_view ClassInfo::NamespacePath() const {
  const std::size_t dot = fullName_.rfind('.');
  return dot == std::string::npos ? std::string_view() : std::string_view(fullName_).substr(0, dot);
}

// The base's chain and depth are copied here, not followed later, so a base must have its own base
// set before a class derives from it. A second call throws.
void ClassInfo::SetBase(const ClassInfo* base) {
  if (base_) throw std::logic_error("type registry: '" + fullName_ + "' already has a base");
  // Kinds must match, with one exception: a Value class may derive from a Shared one, but not the
  // other way round.
  if (base->kind_ != kind_ && !(base->kind_ == ClassKind::Shared && kind_ == ClassKind::Value))
    throw std::logic_error("type registry: '" + fullName_ + "' and its base '" + base->fullName_ +
                           "' are of different kinds");
  base_ = base;
  chain_ = base->chain_;
  chain_.push_back(this);
  depth_ = base->depth_ + 1;
}

// Finds or creates the one slot for a name and staticness, so repeated calls return the same
// MethodInfo and its overloads gather there.
MethodInfo& ClassInfo::MethodSlot(std::string_view name, bool isStatic) {
  if (propertyIndex_.find(name) != propertyIndex_.end())
    throw std::logic_error("type registry: '" + fullName_ + "." + std::string(name) + "' is already a property");
  // A static and an instance method may share a name (Vector3i.DistanceSquared(a, b) and
  // v:DistanceSquared(w)): scripts reach the one on the class table, the other on instances.
  auto& index = isStatic ? staticMethodIndex_ : methodIndex_;
  if (auto it = index.find(name); it != index.end()) return methods_[it->second];
  // The size is read before the element is added, which makes it the new element's position. Both
  // indexes point into the same methods_.
  index.emplace(std::string(name), methods_.size());
  MethodInfo& m = methods_.emplace_back();
  m.name = std::string(name);
  m.isStatic = isStatic;
  m.owner = this;
  return m;
}

// Stricter than MethodSlot: a property shares its name with no other member of this class, static
// or not. Bases are not checked, so a property may hide an inherited one.
PropertyInfo& ClassInfo::AddProperty(std::string name, bool isStatic) {
  if (propertyIndex_.find(name) != propertyIndex_.end() || methodIndex_.find(name) != methodIndex_.end() ||
      staticMethodIndex_.find(name) != staticMethodIndex_.end())
    throw std::logic_error("type registry: '" + fullName_ + "." + name + "' is declared twice");
  // The index copies the name here; the move into the PropertyInfo has to come after.
  propertyIndex_.emplace(name, properties_.size());
  PropertyInfo& p = properties_.emplace_back();
  p.name = std::move(name);
  p.isStatic = isStatic;
  p.owner = this;
  return p;
}

// The nearest class that declares the operator wins. An empty overload list means it is not
// declared at that level, and the walk goes on to the base.
const MethodInfo* ClassInfo::OperatorMethod(Operator op) const {
  for (const ClassInfo* c = this; c; c = c->base_) {
    const MethodInfo& m = c->operators_[static_cast<std::size_t>(op)];
    if (!m.overloads.empty()) return &m;
  }
  return nullptr;
}

// Each level is searched in full before its base, instance methods first. A static method on a
// derived class therefore hides an instance method of the same name on its base.
const MethodInfo* ClassInfo::FindMethod(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->base_) {
    if (auto it = c->methodIndex_.find(name); it != c->methodIndex_.end()) return &c->methods_[it->second];
    if (auto it = c->staticMethodIndex_.find(name); it != c->staticMethodIndex_.end()) return &c->methods_[it->second];
  }
  return nullptr;
}

const PropertyInfo* ClassInfo::FindProperty(std::string_view name) const {
  for (const ClassInfo* c = this; c; c = c->base_)
    if (auto it = c->propertyIndex_.find(name); it != c->propertyIndex_.end()) return &c->properties_[it->second];
  return nullptr;
}

// Each step applies the current class's own conversion to its direct base. From C over B to A, C's
// upcast_ runs first and then B's; a class without one leaves the pointer unchanged. When target
// is this class, p comes back as it was.
void* ClassInfo::UpcastTo(void* p, const ClassInfo& target) const {
  const ClassInfo* c = this;
  while (c != &target) {
    // The walk only starts when IsA(target) holds, so a base is always there.
    p = c->upcast_ ? c->upcast_(p) : p;
    c = c->base_;
  }
  return p;
}

// ---- TypeRegistry ----

struct TypeRegistry::State {
  mutable std::shared_mutex mutex;
  // The sole owner of the ClassInfo objects. The maps below hold plain pointers into it.
  std::vector<std::unique_ptr<ClassInfo>> classes;
  std::unordered_map<std::string, const ClassInfo*> byFullName;
  // Classes in different namespaces may share a short name, hence a list for each name.
  std::unordered_map<std::string, std::vector<const ClassInfo*>> byShortName;
  std::unordered_map<std::type_index, const ClassInfo*> byType;
};

TypeRegistry::TypeRegistry() : state_(new State) {}

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry* registry = new TypeRegistry;  // never destroyed: see the header
  return *registry;
}

// A full name takes precedence. A short name resolves only while it is unique: once "A.Item" and
// "B.Item" both exist, "Item" gives null.
const ClassInfo* TypeRegistry::Find(std::string_view name) const {
  std::shared_lock lock(state_->mutex);
  const std::string key(name);
  if (auto it = state_->byFullName.find(key); it != state_->byFullName.end()) return it->second;
  if (auto it = state_->byShortName.find(key); it != state_->byShortName.end() && it->second.size() == 1)
    return it->second.front();
  return nullptr;
}

const ClassInfo* TypeRegistry::FindByType(const std::type_info& type) const {
  std::shared_lock lock(state_->mutex);
  auto it = state_->byType.find(std::type_index(type));
  return it == state_->byType.end() ? nullptr : it->second;
}

// Only an exact type match counts. An object of an unregistered subclass gets the fallback, not
// its nearest registered base, and a null fallback is returned as null.
const ClassInfo* TypeRegistry::ClassOfObject(const Object& object, const ClassInfo* fallback) const {
  const ClassInfo* exact = FindByType(typeid(object));
  return exact ? exact : fallback;
}

// A snapshot in registration order; classes added after the lock is released do not appear in it.
std::vector<const ClassInfo*> TypeRegistry::Classes() const {
  std::shared_lock lock(state_->mutex);
  std::vector<const ClassInfo*> out;
  out.reserve(state_->classes.size());
  for (const auto& c : state_->classes) out.push_back(c.get());
  return out;
}

// The lock is released on return, so another thread can still take the name before Add runs. That
// is why Add checks again.
void TypeRegistry::CheckNameFree(std::string_view fullName) const {
  std::shared_lock lock(state_->mutex);
  if (state_->byFullName.count(std::string(fullName)))
    throw std::logic_error("type registry: '" + std::string(fullName) + "' is registered twice");
}

const ClassInfo* TypeRegistry::Add(std::unique_ptr<ClassInfo> info) {
  std::unique_lock lock(state_->mutex);
  // On null the rejected ClassInfo is destroyed along with info, so pointers to it must not be
  // kept.
  if (state_->byFullName.count(info->FullName())) return nullptr;  // a racing twin; the first one stays
  const ClassInfo* c = info.get();
  state_->byFullName.emplace(c->FullName(), c);
  state_->byShortName[std::string(c->ShortName())].push_back(c);
  // Enums are left out, so FindByType does not find them. If two classes carry the same C++ type,
  // emplace keeps the first.
  if (c->Type() && c->Kind() != ClassKind::Enum) state_->byType.emplace(std::type_index(*c->Type()), c);
  state_->classes.push_back(std::move(info));
  return c;
}

namespace detail {
void ThrowNotRegistered(const std::type_info& type) {
  throw BindingError(std::string("type registry: the C++ type '") + type.name() + "' is not registered");
}
}  // namespace detail

// ---- overloads ----

std::string DescribeArguments(CallFrame& frame) {
  std::string out = "(";
  for (int i = 0; i < frame.ArgCount(); ++i) {
    if (i) out += ", ";
    const ArgKind k = frame.KindOf(i);
    // An instance whose class is unknown falls back to "userdata". A typical result is "(number,
    // Vector3i, nil)".
    const ClassInfo* c = k == ArgKind::Instance ? frame.ClassOf(i) : nullptr;
    out += c ? std::string(c->ShortName()) : std::string(ArgKindName(k));
  }
  return out + ")";
}

// Adds up Fit over the parameters and takes the highest total; throws BindingError when nothing
// fits. The returned reference points into method.overloads.
const Overload& ResolveOverload(const MethodInfo& method, CallFrame& frame) {
  const int argc = frame.ArgCount();
  const Overload* best = nullptr;
  // Starting at -1 rejects overloads that do not fit, yet lets one without parameters win with its
  // score of 0.
  int bestScore = -1;
  for (const Overload& o : method.overloads) {
    const int total = static_cast<int>(o.params.size());
    if (argc < o.required || argc > total) continue;
    int score = 0;
    // The loop covers omitted parameters too, and each optional one reported as None adds 2. It
    // stops at the first misfit.
    for (int i = 0; i < total && score >= 0; ++i) {
      const int fit = Fit(frame, i, o.params[static_cast<std::size_t>(i)]);
      score = fit < 0 ? -1 : score + fit;
    }
    // The strict comparison leaves a tie with the overload declared first.
    if (score > bestScore) {
      best = &o;
      bestScore = score;
    }
  }
  if (!best) {
    const std::string owner = method.owner ? std::string(method.owner->ShortName()) + "." : std::string();
    throw BindingError("no overload of '" + owner + method.name + "' takes " + DescribeArguments(frame));
  }
  return *best;
}

// ---- Variant ----

double Variant::AsNumber() const {
  // Integers beyond 2^53 may be rounded. A kind that is neither integer nor number makes std::get
  // throw.
  return GetKind() == Kind::Integer ? static_cast<double>(std::get<std::int64_t>(storage_))
                                    : std::get<double>(storage_);
}

const Variant* Variant::Find(std::string_view key) const {
  // A value that is not a map and a missing key both give null, so callers cannot tell them apart.
  if (GetKind() != Kind::Map) return nullptr;
  for (const auto& [k, v] : AsMap())
    if (k == key) return &v;
  return nullptr;
}

std::string_view Variant::KindName(Kind kind) {
  // ORDER VariantKind
  constexpr std::string_view kNames[] = {"nil",  "boolean", "integer", "number",  "string",
                                         "list", "map",     "object",  "instance"};
  return kNames[static_cast<std::size_t>(kind)];
}

}  // namespace engine
