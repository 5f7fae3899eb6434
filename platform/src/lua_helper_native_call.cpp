// LuaHelper's native call (the movie) goes through the native extension bridge; the foundation holds
// only the hook, as it does not link this layer.

#include "foundation/scripting/lua_helper.h"
#include "platform/native_extension.h"

namespace Vantor::Platform {

namespace {

void CallNative(std::string_view method, std::string_view text, bool flag1, bool flag2) {
  NativeExtension::TryCall(method, {NativeValue(std::string(text)), NativeValue(flag1), NativeValue(flag2)});
}

}  // namespace

void InstallLuaHelperNativeCall() { Utils::LuaHelper::SetNativeCall(&CallNative); }

}  // namespace Vantor::Platform
