/*
 * Reports the stages of start-up, from StartCG to LoadSceneSucceed, to two receivers: the
 * attribution SDK by token and PReport by name and index. Each stage goes through Step, where a
 * null token or a null name leaves that receiver out. No state is kept here, so a stage called
 * twice is passed on twice.
 */
#include "platform/analytics.h"

#include <stdexcept>
#include <string>

#include "platform/adjust.h"
#include "platform/p_report.h"
#include "platform/platform_config.h"

namespace Vantor::Platform {

namespace {

const AttributionTokens& Tokens() { return PlatformConfig::Get().attributionTokens; }

// The attribution event goes before the report event.
void Step(const std::string* token, const char* reportName, std::int32_t index) {
  if (token) AdjustProxy::TrackEvent(*token);
  if (reportName) PReport::TrackEvent(reportName, index);
}

}  // namespace

// The trailing space is part of the name handed to PReport, here and in the next two stages.
void Analytics::StartCG() { Step(nullptr, "StartCG ", 1000); }
void Analytics::EndCG() { Step(nullptr, "EndCG ", 2000); }
void Analytics::ManifestReadStarted() { Step(&Tokens().ManifestReadStarted, "ManifestReadStarted ", 3000); }
void Analytics::OBBExist() { Step(&Tokens().OBBExist, "OBBExist", 4000); }
void Analytics::OBBNotExist() { Step(&Tokens().OBBNotExist, "OBBNotExist", 5000); }
void Analytics::Click2DownOBB() { Step(&Tokens().Click2DownOBB, "Click2DownOBB", 6000); }

void Analytics::OBBDownProgress(std::int32_t progress) {
  const auto& steps = Tokens().OBBDowns;
  // Checked while still signed: cast to size_t, -1 would become a huge index into the nine tokens.
  if (progress < 0 || progress >= static_cast<std::int32_t>(steps.size()))
    throw std::out_of_range("Analytics.OBBDownProgress: progress " + std::to_string(progress) + " is outside 0..8");
  const std::string* token = &steps[static_cast<std::size_t>(progress)];
  // Two steps also go to PReport: 3 sends its token and then index 7000, while 4 sends its token
  // alone.
  if (progress == 3)
    Step(token, "OBBDown30", 7000);
  else if (progress == 6)
    Step(token, "OBBDown60", 8000);
  else
    Step(token, nullptr, 0);
}

void Analytics::OBBDownCompleted() { Step(&Tokens().OBBDownCompleted, "OBBDownCompleted", 9000); }
void Analytics::CheckExtractStarted() { Step(&Tokens().CheckExtractStarted, "CheckExtractStarted", 10000); }
// The receivers know this stage by different names: the token is ExtractNotStarted, the report
// NotEnoughDisk.
void Analytics::NotEnoughDisk() { Step(&Tokens().ExtractNotStarted, "NotEnoughDisk", 11000); }
void Analytics::ExtractStarted() { Step(&Tokens().ExtractStarted, "CheckDiskSucceed", 12000); }
void Analytics::Export7z() { Step(nullptr, "Export7z", 13000); }
void Analytics::Extract7z() { Step(nullptr, "Extract7z", 14000); }
void Analytics::Delete7z() { Step(nullptr, "Delete7z", 15000); }
void Analytics::ExtractCompleted() { Step(&Tokens().ExtractCompleted, "CheckExtract", 16000); }
void Analytics::BeginScene() { Step(&Tokens().LoadSceneStarted, "BeginScene", 17000); }
void Analytics::LoadSceneSucceed() { Step(&Tokens().LoadSceneSucceed, nullptr, 0); }

}  // namespace Vantor::Platform
