#include <memory>

#include "engine/core/type_builder.h"
#include "exported_classes.h"
#include "platform/adjust.h"
#include "platform/bugly_helper.h"
#include "platform/jpush_manager.h"
#include "platform/msdk_dns_helper.h"
#include "platform/native_extension.h"
#include "platform/p_report.h"
#include "platform/talking_data.h"
#include "platform/tpush_manager.h"

namespace Vantor::Platform {

// The queue is made with the component, not when it starts: a Java answer that arrives before the
// first frame must find somewhere to wait.
NativeExtensionBase::NativeExtensionBase() : actionQueue_(std::make_shared<ActionQueue>()) {}
NativeExtensionBase::~NativeExtensionBase() = default;

NativeValue NativeExtensionBase::DefaultGetValue(std::string_view name) {
  if (name == "sdk_value") return 0;
  return {};
}

bool NativeExtensionBase::DefaultIsFunc(std::string_view) { return false; }

NativeValue NativeExtensionBase::TryCallNative(std::string_view, const NativeArgs&) { return {}; }

NativeValue NativeExtensionBase::GetValueNative(std::string_view name) { return DefaultGetValue(name); }

bool NativeExtensionBase::isFuncNative(std::string_view name) { return DefaultIsFunc(name); }

void NativeExtensionBase::InitSDKS() {
  TalkingDataHelper::instance()->Init();
  JPushManager::instance()->Init();
  AdjustHelper::instance()->Init();
  TPushManager::instance()->Init();
  PReport::Init();
  BuglyHelper::Init();
  MsdkDnsHelper::Init();
}

void NativeExtensionBase::Update() { actionQueue_->RunAll(); }

void RegisterNativeExtensionBase() {
  using B = NativeExtensionBase;
  engine::ClassBuilder<NativeExtensionBase>("NativeExtensionBase")
      .Base<engine::Component>()
      .Constant("FUNC_TYPE0", B::FUNC_TYPE0)
      .Constant("FUNC_TYPE1", B::FUNC_TYPE1)
      .Constant("FUNC_TYPE2", B::FUNC_TYPE2)
      .Constant("TYPE_DEVICE", B::TYPE_DEVICE)
      .Constant("TYPE_PHONE", B::TYPE_PHONE)
      .Constant("TYPE_PLATFORM", B::TYPE_PLATFORM)
      .Constant("TYPE_SOCIAL_FACEBOOK", B::TYPE_SOCIAL_FACEBOOK)
      .Constant("TYPE_SOCIAL_GOOGLE", B::TYPE_SOCIAL_GOOGLE)
      .Constant("TYPE_SOCIAL_WECHAT", B::TYPE_SOCIAL_WECHAT)
      .Constant("TYPE_SOCIAL_QQ", B::TYPE_SOCIAL_QQ)
      .Constant("TYPE_SOCIAL_LIRNA_OVERSEA", B::TYPE_SOCIAL_LIRNA_OVERSEA)
      .Constant("TYPE_SOCIAL_LIRNA", B::TYPE_SOCIAL_LIRNA)
      .Constant("TYPE_SOCIAL_LIRNA_GAMEROOM", B::TYPE_SOCIAL_LIRNA_GAMEROOM)
      .Constant("TYPE_SOCIAL_PELLOR", B::TYPE_SOCIAL_PELLOR)
      .Static("InitSDKS", &NativeExtensionBase::InitSDKS);
}

}  // namespace Vantor::Platform
