#include <memory>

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

}  // namespace Vantor::Platform
