#include "platform/reset_for_tests.h"

#include "platform/jpush_manager.h"
#include "platform/msdk_dns_helper.h"
#include "platform/p_report.h"
#include "platform/platform_config.h"
#include "platform/talking_data.h"
#include "platform/unix_clock.h"

namespace Vantor::Platform {

void ResetForTests() {
  PlatformConfig::Set({});
  UnixClock::SetSource({});
  PReport::ClearFailedEvents();
  TalkingDataProxy::ClearAccount();
  MsdkDnsHelper::Shutdown();
  JPushManager::str_message.clear();
}

}  // namespace Vantor::Platform
