#include "javaside/java_object.h"

#include <stdexcept>

namespace javaside {

namespace {

bool IsReference(JavaType type) {
  return type == JavaType::String || type == JavaType::StringArray || type == JavaType::Object ||
         type == JavaType::Proxy;
}

bool Fits(const JavaParam& param, const JavaValue& value) {
  if (value.IsNull()) return IsReference(param.type);
  if (value.Type() != param.type) return false;
  if (param.className.empty()) return true;
  if (param.type == JavaType::Object) return value.AsObject()->ClassName() == param.className;
  if (param.type == JavaType::Proxy) return value.AsProxy()->InterfaceName() == param.className;
  return true;
}

std::string ParamName(const JavaParam& param) {
  return param.className.empty() ? std::string(JavaTypeName(param.type)) : param.className;
}

}  // namespace

bool JavaSignature::Accepts(const JavaArgs& args) const {
  if (args.size() != params.size()) return false;
  for (std::size_t i = 0; i < args.size(); ++i)
    if (!Fits(params[i], args[i])) return false;
  return true;
}

std::string JavaSignature::ParamText() const {
  std::string out = "(";
  for (std::size_t i = 0; i < params.size(); ++i) out += (i ? ", " : "") + ParamName(params[i]);
  return out + ")";
}

std::string ArgTypesText(const JavaArgs& args) {
  std::string out = "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    const JavaValue& a = args[i];
    std::string name = a.IsNull()                        ? "null"
                       : a.Type() == JavaType::Object ? a.AsObject()->ClassName()
                       : a.Type() == JavaType::Proxy  ? a.AsProxy()->InterfaceName()
                                                      : std::string(JavaTypeName(a.Type()));
    out += (i ? ", " : "") + name;
  }
  return out + ")";
}

void JavaMethodTable::Define(std::string name, JavaSignature signature, JavaBody body) {
  if (methods_.count(name)) throw std::logic_error("Java method declared twice: " + name);
  methods_.emplace(std::move(name), Method{std::move(signature), std::move(body)});
}

const JavaSignature* JavaMethodTable::Find(std::string_view name) const {
  auto it = methods_.find(name);
  return it == methods_.end() ? nullptr : &it->second.signature;
}

JavaValue JavaMethodTable::Invoke(std::string_view owner, bool isStatic, std::string_view name,
                                  const JavaArgs& args) const {
  const char* what = isStatic ? "static method" : "method";
  auto it = methods_.find(name);
  if (it == methods_.end())
    throw JavaException("java.lang.NoSuchMethodError",
                        std::string("no ") + what + " \"" + std::string(name) + "\" in class " + std::string(owner));
  const Method& m = it->second;
  if (!m.signature.Accepts(args))
    throw JavaException("java.lang.NoSuchMethodError",
                        std::string("no ") + what + " \"" + std::string(name) + ArgTypesText(args) + "\" in class " +
                            std::string(owner) + " (it takes " + m.signature.ParamText() + ")");
  JavaValue result = m.body(args);
  const bool fits = m.signature.result == JavaType::Null ? result.IsNull()
                                                         : Fits(JavaParam{m.signature.result, {}}, result);
  if (!fits)
    throw std::logic_error("Java stand-in " + std::string(owner) + "." + std::string(name) + " answered " +
                           std::string(JavaTypeName(result.Type())) + " for " +
                           std::string(JavaTypeName(m.signature.result)));
  return result;
}

}  // namespace javaside
