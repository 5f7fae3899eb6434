#pragma once
// engine::UIEvent<A...>: the event of a UI control (a button's click, a slider's value, ...), with two
// kinds of receivers:
// - template calls, stored with the control (content sets them): a target object, the name of one of
//   its methods in the type registry, and an argument. Invoke calls the method on the target with the
//   argument, or, without one, with the event's own arguments when the method takes them (else with
//   none). A destroyed target is skipped; a failed call is logged and the rest go on.
// - code listeners (C++ functions, script functions): called after the template calls, in the order
//   they were added. RemoveAllListeners drops every code listener and keeps the template calls.
// Listeners added during Invoke are called in the same Invoke; removed ones are not called again (the
// engine's list rule). An exception from a listener (a script error, say) is logged and the next one
// is called.
//
// Instances are shared (controls hand theirs to scripts as std::shared_ptr). Scripts see UIEvent<> as
// "UIEvent" and the others under the names of RegisterUiEvents below.
// Thread: main thread only.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/type_conv.h"
#include "engine/core/type_variant.h"
#include "engine/math/vector2.h"
#include "engine/ui/event_data.h"

namespace engine {

// An event argument as a template call passes it on.
Variant EventArgument(bool value);
Variant EventArgument(float value);
Variant EventArgument(const std::string& value);
Variant EventArgument(const Vector2& value);
Variant EventArgument(const std::shared_ptr<BaseEventData>& value);

class UIEventBase {
 public:
  using ListenerId = std::uint64_t;

  struct TemplateCall {
    Ref<Object> target;
    std::string method;
    Variant argument;  // nil: the event's own arguments
  };

  virtual ~UIEventBase() = default;

  void AddTemplateCall(Object* target, std::string method, Variant argument = {});
  const std::vector<TemplateCall>& TemplateCalls() const { return templateCalls_; }
  int GetPersistentEventCount() const { return static_cast<int>(templateCalls_.size()); }
  // Content form: a list of maps {target (object), method (string), argument (optional)}. A value of
  // another shape throws BindingError and changes nothing.
  void SetTemplateCallsFromContent(const Variant& calls);
  Variant TemplateCallsAsContent() const;

  virtual void RemoveAllListeners() = 0;
  virtual int ListenerCount() const = 0;

 protected:
  // The template calls with the event's arguments; `eventName` names the event in error lines.
  void CallTemplates(std::span<const Variant> eventArguments, const char* eventName) const;
  static void ReportListenerFailure(const char* eventName);

 private:
  std::vector<TemplateCall> templateCalls_;
};

template <class... A>
class UIEvent final : public UIEventBase {
 public:
  using Listener = std::function<void(A...)>;

  // Returns the listener's id (0 for an empty function, which is not added).
  ListenerId AddListener(Listener listener) {
    if (!listener) return 0;
    listeners_.push_back({++lastId_, std::move(listener), false});
    return lastId_;
  }
  void RemoveListener(ListenerId id) {
    Remove([id](const Entry& e) { return e.id == id; });
  }
  // Removes every listener made from the same script function as `listener` (the way scripts remove
  // theirs); other listeners cannot be compared and are left.
  void RemoveListener(const Listener& listener) {
    const auto* wanted = listener.template target<ScriptDelegate<void, A...>>();
    if (!wanted || !wanted->callable) return;
    Remove([wanted](const Entry& e) {
      const auto* held = e.fn.template target<ScriptDelegate<void, A...>>();
      return held && held->callable && held->callable->SameFunction(*wanted->callable);
    });
  }
  void RemoveAllListeners() override {
    Remove([](const Entry&) { return true; });
  }
  int ListenerCount() const override {
    int count = 0;
    for (const Entry& e : listeners_) count += e.removed ? 0 : 1;
    return count;
  }

  void Invoke(A... args) {
    if (!TemplateCalls().empty()) {
      const std::array<Variant, sizeof...(A)> variants{EventArgument(args)...};
      CallTemplates(variants, "UIEvent");
    }
    ++invoking_;
    // A deque keeps entries in place while a listener adds more.
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
      if (listeners_[i].removed) continue;
      try {
        listeners_[i].fn(args...);
      } catch (...) {
        ReportListenerFailure("UIEvent");
      }
    }
    if (--invoking_ == 0) std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
    bool removed;
  };

  template <class Pred>
  void Remove(Pred pred) {
    for (Entry& e : listeners_)
      if (!e.removed && pred(e)) e.removed = true;
    if (invoking_ == 0) std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
  }

  std::deque<Entry> listeners_;
  ListenerId lastId_ = 0;
  int invoking_ = 0;
};

// A control's event replaced from outside: null gives an empty event, so a control never holds none.
template <class E>
void ReplaceEvent(std::shared_ptr<E>& slot, std::shared_ptr<E> event) {
  slot = event ? std::move(event) : std::make_shared<E>();
}

// The events the controls use.
using UIEventBool = UIEvent<bool>;
using UIEventFloat = UIEvent<float>;
using UIEventString = UIEvent<std::string>;
using UIEventVector2 = UIEvent<Vector2>;
using UIEventData = UIEvent<std::shared_ptr<BaseEventData>>;

// Registers UIEvent, UIEventBool, UIEventFloat, UIEventString, UIEventVector2 and UIEventData
// (shared classes: AddListener, RemoveListener, RemoveAllListeners, Invoke, listenerCount,
// GetPersistentEventCount; the template calls as content data "calls"). Needs Vector2 and the event
// data registered first.
void RegisterUiEvents();

}  // namespace engine
