// Generic member access over Variants: the CallFrame backend that content loading uses.
//
// A VariantFrame reads its arguments from Variants and collects its results as Variants. A map
// Variant handed to a parameter of a registered class is built into a fresh instance of that class
// (default-constructed, then its entries set by name), kept alive by the frame for the call.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/content/content_value.h"
#include "engine/core/object.h"
#include "engine/core/type_registry.h"
#include "core/member_frame_rules.h"

namespace engine {

namespace {

namespace rules = member_frame_rules;

// The value is 1048576. Argument indices lie far below it, so one int can name either an argument
// or an element, and Find tells them apart by this limit.
constexpr int kElementBase = 1 << 20;  // indices at or above this name list elements

class VariantFrame final : public CallFrame {
 public:
  // The member `name` of cls: error texts name it "Class.name" (made only for an error: content
  // loading sets many members).
  VariantFrame(const ClassInfo& cls, std::string_view name, const Variant* args, int argc)
      : cls_(cls), name_(name), args_(args), argc_(argc) {}

  // Moves the first result out, so it is meant to be called once, after the call is done. A member
  // that pushed nothing gives nil.
  Variant TakeResult() { return results_.empty() ? Variant() : std::move(results_.front()); }

  int ArgCount() const override { return argc_; }

  ArgKind KindOf(int index) const override {
    const Variant* v = Find(index);
    if (!v) return ArgKind::None;
    // A reference whose object is gone counts as nil, so overload resolution treats it like an
    // empty argument.
    if (v->GetKind() == Variant::Kind::Object && !v->AsObject()) return ArgKind::Nil;
    return rules::ArgKindOf(v->GetKind());
  }

  const ClassInfo* ClassOf(int index) const override {
    const Variant* v = Find(index);
    if (!v) return nullptr;
    if (v->GetKind() == Variant::Kind::Instance) return v->AsInstance().cls;
    if (v->GetKind() == Variant::Kind::Object && v->AsObject())
      return TypeRegistry::Global().ClassOfObject(*v->AsObject().Get(), nullptr);
    return nullptr;
  }

  bool ToBool(int index) override { return Want(index, Variant::Kind::Bool, "boolean").AsBool(); }

  double ToNumber(int index) override {
    const Variant& v = Get(index);
    if (!v.IsNumeric()) Mismatch(index, "number");
    return v.AsNumber();
  }

  std::int64_t ToInteger(int index, std::int64_t min, std::int64_t max) override {
    const Variant& v = Get(index);
    // Integers take their own path, because a double cannot hold every 64-bit value:
    // 9007199254740993 would lose its last digit on the way.
    if (v.GetKind() == Variant::Kind::Integer) return rules::IntegerInRange(*this, index, v.AsInteger(), min, max);
    if (v.GetKind() != Variant::Kind::Number) Mismatch(index, "number");
    return rules::TruncatedInRange(*this, index, v.AsNumber(), min, max);
  }

  std::string_view ToString(int index) override { return Want(index, Variant::Kind::String, "string").AsString(); }

  // The pointer returned is borrowed. It belongs to the object, to the Variant's instance or, for
  // a map, to keep_, so the callee may use it during the call but must not keep it.
  void* ToInstance(int index, const ClassInfo& cls, bool nullable) override {
    const Variant& v = Get(index);
    switch (v.GetKind()) {
      case Variant::Kind::Nil:
        if (!nullable) Mismatch(index, cls.ShortName());
        return nullptr;
      case Variant::Kind::Object: {
        Object* o = v.AsObject().Get();
        // A destroyed object gets its own message, as "expected X, got object" would not explain
        // it. Where null is allowed it passes as null.
        if (!o) {
          if (!nullable) ArgError(index, "the object has been destroyed");
          return nullptr;
        }
        void* self = rules::ObjectAs(cls, *o);
        if (!self) Mismatch(index, cls.ShortName());
        return self;
      }
      case Variant::Kind::Instance: {
        const InstanceValue& inst = v.AsInstance();
        if (!inst.cls || !inst.cls->IsA(cls) || !inst.object) Mismatch(index, cls.ShortName());
        // The stored pointer is of the instance's own class. It has to be converted, because a
        // base class part may sit at a different address.
        return inst.cls->UpcastTo(inst.object.get(), cls);
      }
      case Variant::Kind::Map: {
        // A class that cannot be created this way gives null, and the map is then reported as a
        // wrong type.
        std::shared_ptr<void> made = cls.Create();
        if (!made) Mismatch(index, cls.ShortName());
        // Runs through SetMember with a new frame for each entry, so a map inside the map builds
        // its own instance the same way. An unknown name or a bad value throws, and the half-built
        // instance is released.
        SetMembers(cls, made.get(), v);
        // The caller gets a bare pointer, so the frame holds the instance until the call is over.
        keep_.push_back(made);
        return made.get();
      }
      default: Mismatch(index, cls.ShortName());
    }
  }

  std::shared_ptr<void> ToShared(int index, const ClassInfo& cls, bool nullable) override {
    const Variant& v = Get(index);
    if (v.GetKind() == Variant::Kind::Instance) {
      const InstanceValue& inst = v.AsInstance();
      if (!inst.cls || !inst.cls->IsA(cls)) Mismatch(index, cls.ShortName());
      // Shares ownership with the Variant's instance while pointing at its base class part, so the
      // whole instance lives as long as the result does.
      return std::shared_ptr<void>(inst.object, inst.cls->UpcastTo(inst.object.get(), cls));
    }
    void* p = ToInstance(index, cls, nullable);  // nil or a map built into a new instance
    return p ? keep_.back() : nullptr;
  }

  std::shared_ptr<ScriptCallable> ToCallable(int index, bool nullable) override {
    // Variants carry no script functions, so nil is the one value that can be accepted here, and
    // only where the parameter allows it.
    if (nullable && Get(index).IsNil()) return nullptr;
    ArgError(index, rules::kNoScriptFunction);
  }

  Variant ToVariant(int index) override { return Get(index); }

  std::size_t ListSize(int index) override { return Want(index, Variant::Kind::List, "list").AsList().size(); }

  int ListElement(int index, std::size_t k) override {
    const Variant::List& list = Want(index, Variant::Kind::List, "list").AsList();
    // Stores a pointer, not a copy, and hands out its position: the first element open gets
    // 1048576, one inside it 1048577. Elements must be released in reverse order through
    // PopElement, which drops the last one.
    elements_.push_back(&list.at(k));
    return kElementBase + static_cast<int>(elements_.size()) - 1;
  }
  void PopElement() override { elements_.pop_back(); }

  void PushNil() override { Put(); }
  void PushBool(bool value) override { Put(value); }
  void PushNumber(double value) override { Put(value); }
  void PushInteger(std::int64_t value) override { Put(value); }
  void PushString(std::string_view value) override { Put(value); }
  void PushObject(const ClassInfo&, Object* object) override { Put(Ref<Object>(object)); }
  void PushShared(const ClassInfo& cls, std::shared_ptr<void> object) override {
    Put(InstanceValue{&cls, std::move(object)});
  }
  // The value belongs to the callee and may go away after the call, so the result gets a copy of
  // its own.
  void PushCopy(const ClassInfo& cls, const void* value) override { Put(InstanceValue{&cls, cls.Copy(value)}); }
  // There is no Variant form for a script function in this frame, so the result is nil; the place
  // is still filled, which keeps list counts right.
  void PushCallable(std::shared_ptr<ScriptCallable>) override { Put(); }
  void PushVariant(const Variant& value) override { Put(value); }
  void BeginList(std::size_t n) override {
    lists_.push_back({n, {}});
    lists_.back().elements.reserve(n);
    // A list of zero elements is complete at once. No AppendToList will follow that could close
    // it.
    CloseFullLists();
  }
  // Expects the element to have just been pushed as a result. For [[1, 2], 3], the inner list
  // closes on its second append and becomes a result itself; the next append then moves it into
  // the outer list.
  void AppendToList() override {
    Variant element = std::move(results_.back());
    results_.pop_back();
    lists_.back().elements.push_back(std::move(element));
    CloseFullLists();
  }

  void* Backend(const void*) override { return nullptr; }

  // The index is not used: the error names the class and member, which is what a content author
  // can look up.
  [[noreturn]] void ArgError(int, std::string_view what) override { rules::ThrowMemberError(cls_, name_, what); }

 private:
  const Variant* Find(int index) const {
    // at() is checked, so an element index that was already popped throws instead of reading past
    // the end.
    if (index >= kElementBase) return elements_.at(static_cast<std::size_t>(index - kElementBase));
    return index >= 0 && index < argc_ ? &args_[index] : nullptr;
  }
  const Variant& Get(int index) {
    const Variant* v = Find(index);
    if (!v) ArgError(index, "value expected");
    return *v;
  }
  const Variant& Want(int index, Variant::Kind kind, std::string_view name) {
    const Variant& v = Get(index);
    if (v.GetKind() != kind) Mismatch(index, name);
    return v;
  }
  [[noreturn]] void Mismatch(int index, std::string_view expected) {
    ArgError(index, rules::MismatchText(expected, Get(index).GetKind()));
  }
  // Built in place: a Variant moved through a temporary here trips GCC's maybe-uninitialized check.
  template <class... V>
  void Put(V&&... value) {
    results_.emplace_back(std::forward<V>(value)...);
  }
  // A list becomes a value (to be appended to an outer list, or a result) once it has all its elements.
  void CloseFullLists() {
    while (!lists_.empty() && lists_.back().elements.size() == lists_.back().expected) {
      // The elements are moved out before pop_back destroys the entry they live in.
      Variant done(std::move(lists_.back().elements));
      lists_.pop_back();
      Put(std::move(done));
    }
  }
  struct PendingList {
    std::size_t expected;
    Variant::List elements;
  };

  const ClassInfo& cls_;
  std::string_view name_;
  const Variant* args_;
  int argc_;
  std::vector<const Variant*> elements_;
  std::vector<std::shared_ptr<void>> keep_;
  // Results, the first held inline: a member read gives one value, and copies of live trees read
  // members one by one, so that one should not cost an allocation.
  class Results {
   public:
    bool empty() const { return size_ == 0; }
    Variant& front() { return *first_; }
    // The first value lives in first_ and all later ones in rest_, so with three results rest_
    // holds two. Calling this or pop_back on an empty list is not allowed.
    Variant& back() { return size_ == 1 ? *first_ : rest_.back(); }
    template <class... V>
    void emplace_back(V&&... value) {
      if (size_ == 0)
        first_.emplace(std::forward<V>(value)...);
      else
        rest_.emplace_back(std::forward<V>(value)...);
      ++size_;
    }
    void pop_back() {
      if (size_ == 1)
        first_.reset();
      else
        rest_.pop_back();
      --size_;
    }

   private:
    std::optional<Variant> first_;
    std::vector<Variant> rest_;
    std::size_t size_ = 0;
  };
  Results results_;
  std::vector<PendingList> lists_;
};

}  // namespace

namespace {

// Copies (from a const value) or moves (from a value about to go) a content value tree.
template <class Value>
Variant FromContent(Value&& value, const AssetResolver& resolve) {
  // A const source gives false and is copied; a source passed as an rvalue gives true and is taken
  // apart. The choice is made at compile time and carries down the whole tree.
  constexpr bool kMove = !std::is_const_v<std::remove_reference_t<Value>>;
  // decltype(auto) makes it return a reference. With plain auto, each part would be copied or
  // moved into a temporary before being used.
  auto take = [](auto& part) -> decltype(auto) {
    if constexpr (kMove)
      return std::move(part);
    else
      return static_cast<const std::remove_reference_t<decltype(part)>&>(part);
  };
  switch (value.GetKind()) {
    case ContentValue::Kind::Null: return {};
    case ContentValue::Kind::Bool: return Variant(*value.AsBool());
    case ContentValue::Kind::Int: return Variant(*value.AsInt());
    case ContentValue::Kind::Float: return Variant(*value.AsFloat());
    case ContentValue::Kind::Text: return Variant(std::string(take(*value.AsText())));
    case ContentValue::Kind::Bytes: {
      const auto& b = *value.AsBytes();
      // Built with an explicit length, so bytes of value zero do not cut the string short.
      return Variant(std::string(reinterpret_cast<const char*>(b.data()), b.size()));
    }
    case ContentValue::Kind::List: {
      auto& list = *value.AsList();
      Variant::List out;
      out.reserve(list.size());
      for (auto& e : list) out.push_back(FromContent(take(e), resolve));
      return Variant(std::move(out));
    }
    case ContentValue::Kind::Map: {
      auto& map = *value.AsMap();
      Variant::Map out;
      out.reserve(map.size());
      // Entries are appended in the order the source map yields them.
      for (auto& [k, e] : map) out.emplace_back(std::string(take(k)), FromContent(take(e), resolve));
      return Variant(std::move(out));
    }
    case ContentValue::Kind::AssetRef: {
      // Without a resolver, or when it finds no asset, the value becomes nil; no error is raised
      // here.
      Ref<Object> asset = resolve ? resolve(*value.AsAssetRef()) : Ref<Object>();
      return asset ? Variant(std::move(asset)) : Variant();
    }
  }
  return {};
}

}  // namespace

Variant VariantFromContent(const ContentValue& value, const AssetResolver& resolve) { return FromContent(value, resolve); }

Variant VariantFromContent(ContentValue&& value, const AssetResolver& resolve) {
  return FromContent(std::move(value), resolve);
}

void SetMember(const ClassInfo& cls, void* self, std::string_view name, const Variant& value) {
  const PropertyInfo& p = rules::SettableProperty(cls, name);
  VariantFrame frame(cls, name, &value, 1);
  // The property may come from a base class, and its setter expects a pointer to that owner, hence
  // the conversion. The final 0 is the index of the one argument. Instances built from a map are
  // let go by the frame when this function ends.
  p.set(p.setFn, cls.UpcastTo(self, *p.owner), frame, 0);
}

Variant GetMember(const ClassInfo& cls, void* self, std::string_view name) {
  const PropertyInfo& p = rules::InstanceProperty(cls, name);
  VariantFrame frame(cls, name, nullptr, 0);
  // A getter takes no arguments; it pushes its value into the frame, from which TakeResult moves
  // it out.
  p.get(p.getFn, cls.UpcastTo(self, *p.owner), frame);
  return frame.TakeResult();
}

// For callers that already hold the PropertyInfo. There is no lookup by name and no conversion, so
// self must already point to the property's owner class.
Variant GetProperty(const PropertyInfo& p, void* self) {
  VariantFrame frame(*p.owner, p.name, nullptr, 0);
  p.get(p.getFn, self, frame);
  return frame.TakeResult();
}

void SetProperty(const PropertyInfo& p, void* self, const Variant& value) {
  // The name lookup that refuses read-only properties is bypassed here, so a missing setter has to
  // be caught before it is called.
  if (!p.set) rules::ThrowReadOnly(*p.owner, p.name);
  VariantFrame frame(*p.owner, p.name, &value, 1);
  p.set(p.setFn, self, frame, 0);
}

Variant CallMethod(const ClassInfo& cls, void* self, std::string_view name, std::span<const Variant> args) {
  const MethodInfo* method = cls.FindMethod(name);
  // Static methods are refused, as this call always works on an instance.
  if (!method || method->isStatic)
    throw BindingError("'" + std::string(cls.ShortName()) + "' has no method '" + std::string(name) + "'");
  VariantFrame frame(cls, name, args.data(), static_cast<int>(args.size()));
  // The overload is chosen by asking the frame for the number and kinds of the arguments; the same
  // frame then supplies the values and collects the result.
  const Overload& overload = ResolveOverload(*method, frame);
  overload.invoke(overload.fn, cls.UpcastTo(self, *method->owner), frame);
  return frame.TakeResult();
}

void SetMembers(const ClassInfo& cls, void* self, const Variant& fields) {
  if (fields.GetKind() != Variant::Kind::Map) rules::ThrowNotAMap(cls, Variant::KindName(fields.GetKind()));
  // Entries are set in map order, and the first one that fails throws. Those before it stay set,
  // so self can be left partly changed.
  for (const auto& [name, value] : fields.AsMap()) SetMember(cls, self, name, value);
}

}  // namespace engine
