#pragma once
// PlatformConfig: the publisher's and vendors' ids, keys and hosts that the platform glue uses. They
// are settings, not code: a host fills them (from its deployment) with Set() before start-up; the
// defaults are placeholders of the right shapes. The partner's upload protocol (key and IV, signature)
// is spoken with whatever key is set here.
//
// Secrets (partnerKey, partnerApiKey, reportAppKey) are never written to the log.
// Thread: main thread only.

#include <array>
#include <string>

namespace Vantor::Platform {

// The attribution SDK's event tokens (script-readable through AdjustProxy).
struct AttributionTokens {
  std::string ManifestReadStarted = "mrs001";
  std::string OBBExist = "obe001";
  std::string OBBNotExist = "obn001";
  std::string Click2DownOBB = "cdo001";
  std::string OBBDownCompleted = "odc001";
  std::string CheckExtractStarted = "ces001";
  std::string ExtractNotStarted = "ens001";
  std::string ExtractStarted = "exs001";
  std::string ExtractCompleted = "exc001";
  std::string LoadSceneStarted = "lss001";
  std::string LoadSceneSucceed = "lsd001";
  std::string LoadSceneFailed = "lsf001";
  std::string PatchDownStarted = "pds001";
  std::string PatchDownCompleted = "pdc001";
  std::string AuthSucceed = "aus001";
  std::string SvrConnected = "svc001";
  std::string CivSelected = "civ001";
  std::string TutorialCompleted = "tuc001";
  std::string Registration = "reg001";
  // OBBDown_10 ... OBBDown_90; all empty: no attribution event is sent for download progress.
  std::array<std::string, 9> OBBDowns{};
};

struct PlatformConfig {
  // The publishing partner: role information upload (HTTP PUT to http://host:port/...).
  std::string partnerHost = "partner.invalid";
  int partnerPort = 8080;
  std::string partnerGameId = "101";              // three decimal digits
  std::string partnerKey = "vantorpartnerkey";    // 16 ASCII characters: AES-128 key and IV
  std::string partnerApiKey = "vtapikey";         // 8 characters, signs the upload

  // The publisher's pre-login statistics (HTTP form POST to http://host:port/api/stat/prelogin).
  std::string statsHost = "stats.invalid";
  int statsPort = 80;
  std::string reportAppId = "0123456789abcdef0123456789abcdef";   // 32 lower-case hex digits
  std::string reportAppKey = "fedcba9876543210fedcba9876543210";  // 32 lower-case hex digits, never sent

  // The attribution SDK.
  std::string attributionAppToken = "vantorapp001";  // 12 lower-case letters and digits
  AttributionTokens attributionTokens;

  // The crash-report SDK (9 decimal digits each; only the Android one is used).
  std::string crashReportAppIdAndroid = "900000001";
  std::string crashReportAppIdIos = "900000002";

  // The analytics SDK (32 upper-case hex digits).
  std::string analyticsAppId = "0123456789ABCDEF0123456789ABCDEF";

  static const PlatformConfig& Get();
  static void Set(PlatformConfig config);
};

}  // namespace Vantor::Platform
