#pragma once
// The net layer's classes as the type registry knows them: one Register<Class>() at the bottom of each
// class's own source file, listed in order by RegisterNetExports (net_exports.cpp). Each runs once;
// only that list calls them.

namespace QNet {
void RegisterLuaPacket();
void RegisterKorNet();
void RegisterKorNetProxy();
}  // namespace QNet

namespace Vantor::Net {
void RegisterChatMsgType();
void RegisterChatElement();
void RegisterChatNet();
}  // namespace Vantor::Net
