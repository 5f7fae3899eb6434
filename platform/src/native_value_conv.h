#pragma once
// How a NativeValue crosses the script boundary: nil, booleans, numbers and strings as themselves; a
// script function becomes a ScriptCallback that calls it with one string (on the main thread, where
// every bridge callback runs); anything else is a bad argument. A callback result reads back as nil.

#include <memory>
#include <string>

#include "engine/core/type_conv.h"
#include "platform/native_value.h"

namespace engine {

template <>
struct TypeConv<Vantor::Platform::NativeValue> {
  using NativeValue = Vantor::Platform::NativeValue;
  static constexpr int kResults = 1;
  static ParamDesc Param() { return {ParamKind::Any, nullptr, true, true}; }
  static NativeValue Read(CallFrame& f, int i) {
    switch (f.KindOf(i)) {
      case ArgKind::None:
      case ArgKind::Nil: return {};
      case ArgKind::Bool: return NativeValue(f.ToBool(i));
      case ArgKind::Number: return NativeValue(f.ToNumber(i));
      case ArgKind::String: return NativeValue(std::string(f.ToString(i)));
      case ArgKind::Function: {
        std::shared_ptr<ScriptCallable> callable = f.ToCallable(i, true);
        return NativeValue(Vantor::Platform::ScriptCallback([callable](const std::string& data) {
          auto push = [&data](CallFrame& out) { out.PushString(data); };
          auto ignore = [](CallFrame&) {};
          callable->Call(push, ignore);
        }));
      }
      default: break;
    }
    f.ArgError(i, "nil, boolean, number, string or function expected");
    return {};  // not reached: ArgError throws
  }
  static void Push(CallFrame& f, const NativeValue& v) {
    switch (v.GetKind()) {
      case NativeValue::Kind::Bool: return f.PushBool(v.AsBool());
      case NativeValue::Kind::Integer: return f.PushInteger(v.AsInteger());
      case NativeValue::Kind::Number: return f.PushNumber(v.AsNumber());
      case NativeValue::Kind::String: return f.PushString(v.AsString());
      case NativeValue::Kind::Null:
      case NativeValue::Kind::Callback: return f.PushNil();
    }
  }
};

}  // namespace engine
