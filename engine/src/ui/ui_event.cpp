// engine::UIEvent: template calls through the type registry, listener failures, and the registration
// of the event classes the controls hand out.

#include "engine/ui/ui_event.h"

#include <exception>
#include <string>

#include "core/hook_call.h"
#include "engine/core/log.h"
#include "engine/core/type_builder.h"

namespace engine {

namespace {

// Runs calls that an event stores as data: a target object, a method name and an optional
// argument. SetTemplateCallsFromContent and TemplateCallsAsContent convert them from and to
// variants, and CallTemplates looks up each method by name in the target's class. The
// EventArgument overloads wrap an event's values as variants. A call that fails is logged and the
// next one still runs. RegisterUiEvents makes one script class for each argument list.
Variant Shared(const ClassInfo& cls, std::shared_ptr<void> object) { return Variant(InstanceValue{&cls, std::move(object)}); }

// True when some overload of the method takes that many arguments.
bool TakesCount(const MethodInfo& method, std::size_t count) {
  // An overload with 1 required and 2 declared parameters takes 1 or 2 arguments, but not 0 or 3.
  for (const Overload& o : method.overloads)
    if (static_cast<std::size_t>(o.required) <= count && count <= o.params.size()) return true;
  return false;
}

}  // namespace

Variant EventArgument(bool value) { return Variant(value); }
Variant EventArgument(float value) { return Variant(static_cast<double>(value)); }
Variant EventArgument(const std::string& value) { return Variant(value); }
// The vector is copied to the heap, so the variant owns its value and does not depend on the
// lifetime of the caller's.
Variant EventArgument(const Vector2& value) { return Shared(ClassOf<Vector2>(), std::make_shared<Vector2>(value)); }
Variant EventArgument(const std::shared_ptr<BaseEventData>& value) {
  if (!value) return {};
  // The derived class is tried first: wrapped as BaseEventData, a pointer event would reach the
  // called method under its base class. Both branches share ownership of the same object and make
  // no copy.
  if (auto pointer = std::dynamic_pointer_cast<PointerEventData>(value))
    return Shared(ClassOf<PointerEventData>(), std::static_pointer_cast<void>(pointer));
  return Shared(ClassOf<BaseEventData>(), std::static_pointer_cast<void>(value));
}

void UIEventBase::AddTemplateCall(Object* target, std::string method, Variant argument) {
  templateCalls_.push_back({Ref<Object>(target), std::move(method), std::move(argument)});
}

void UIEventBase::SetTemplateCallsFromContent(const Variant& calls) {
  if (calls.GetKind() != Variant::Kind::List)
    throw BindingError("UIEvent calls: a list of {target, method, argument} expected, got " +
                       std::string(Variant::KindName(calls.GetKind())));
  // Calls are read into a local list that replaces templateCalls_ only at the end, so a
  // BindingError halfway leaves the previous calls in place.
  std::vector<TemplateCall> read;
  for (const Variant& entry : calls.AsList()) {
    if (entry.GetKind() != Variant::Kind::Map) throw BindingError("UIEvent calls: each call is a map");
    TemplateCall call;
    for (const auto& [key, value] : entry.AsMap()) {
      if (key == "target") {
        // A nil target is accepted and leaves the call without one; CallTemplates then skips it.
        if (value.GetKind() != Variant::Kind::Object && !value.IsNil())
          throw BindingError("UIEvent calls: 'target' must be an object");
        if (!value.IsNil()) call.target = value.AsObject();
      } else if (key == "method") {
        if (value.GetKind() != Variant::Kind::String || value.AsString().empty())
          throw BindingError("UIEvent calls: 'method' must be a method name");
        call.method = value.AsString();
      } else if (key == "argument") {
        call.argument = value;
      } else {
        // Unknown keys are refused, so a misspelt "argument" is reported and not silently dropped.
        throw BindingError("UIEvent calls: unknown key '" + key + "'");
      }
    }
    // An empty name was refused above; this catches a map that has no "method" key at all.
    if (call.method.empty()) throw BindingError("UIEvent calls: a call needs 'method'");
    read.push_back(std::move(call));
  }
  templateCalls_ = std::move(read);
}

Variant UIEventBase::TemplateCallsAsContent() const {
  Variant::List list;
  // Writes the same three keys that the setter reads. A call without an argument gets a nil one,
  // which the setter takes back as no argument.
  for (const TemplateCall& call : templateCalls_)
    list.emplace_back(Variant::Map{{"target", Variant(call.target)}, {"method", Variant(call.method)},
                                   {"argument", call.argument}});
  return Variant(std::move(list));
}

void UIEventBase::CallTemplates(std::span<const Variant> eventArguments, const char* eventName) const {
  // By index and by copy: a call may add template calls to this very event.
  for (std::size_t i = 0; i < templateCalls_.size(); ++i) {
    // The loop reads the size anew each round, so a call added by a running call is also made in
    // this pass.
    const TemplateCall call = templateCalls_[i];
    Object* target = call.target.Get();
    // A target that was never set or no longer exists is passed over without a log entry.
    if (!target) continue;
    const ClassInfo* cls = TypeRegistry::Global().ClassOfObject(*target, nullptr);
    const MethodInfo* method = cls ? cls->FindMethod(call.method) : nullptr;
    const std::string what = std::string(eventName) + ": the call of '" + call.method + "' on '" + target->GetName() + "'";
    if (!method) {
      Log::Error(what + " failed: its class has no such method");
      continue;
    }
    std::span<const Variant> args;
    // A stored argument wins over the event's own values. Otherwise those are passed only if some
    // overload takes their number: for a bool event, a method with one parameter gets the value,
    // while one without parameters is called with an empty list.
    if (!call.argument.IsNil())
      args = std::span<const Variant>(&call.argument, 1);
    else if (TakesCount(*method, eventArguments.size()))
      args = eventArguments;
    try {
      CallMethod(*cls, cls->FromObject(target), call.method, args);
    } catch (...) {
      Log::Error(what + " failed: " + detail::DescribeException(std::current_exception()));
    }
  }
}

// Must be called from inside a catch block, because std::current_exception is null when no
// exception is being handled.
void UIEventBase::ReportListenerFailure(const char* eventName) {
  Log::Error(std::string("Exception in a listener of ") + eventName + ": " +
             detail::DescribeException(std::current_exception()));
}

namespace {

template <class... A>
void RegisterEvent(const char* name) {
  using E = UIEvent<A...>;
  // The test goes by type and not by name, so a second registration does nothing.
  if (ClassOfOrNull<E>()) return;
  ClassBuilder<E>(name)
      .Constructor([] { return std::make_shared<E>(); })
      .Method("AddListener", [](E& e, typename E::Listener listener) { e.AddListener(std::move(listener)); })
      .Method("RemoveListener", [](E& e, const typename E::Listener& listener) { e.RemoveListener(listener); })
      .Method("RemoveAllListeners", &E::RemoveAllListeners)
      .Method("Invoke", [](E& e, A... args) { e.Invoke(std::move(args)...); })
      .Method("GetPersistentEventCount", &E::GetPersistentEventCount)
      .Property("listenerCount", &E::ListenerCount)
      .ContentProperty("calls", &E::TemplateCallsAsContent, &E::SetTemplateCallsFromContent);
}

}  // namespace

void RegisterUiEvents() {
  RegisterEvent<>("UIEvent");
  RegisterEvent<bool>("UIEventBool");
  RegisterEvent<float>("UIEventFloat");
  RegisterEvent<std::string>("UIEventString");
  RegisterEvent<Vector2>("UIEventVector2");
  RegisterEvent<std::shared_ptr<BaseEventData>>("UIEventData");
}

}  // namespace engine
