#pragma once
// Analytics: the first-launch funnel that start-up, the unpacker and the expansion-file screen call.
// Each step sends an attribution event (AdjustProxy), then a pre-login report event (PReport), or one of
// them, with a fixed name and number:
//
//   StartCG            -                      "StartCG ", 1000
//   EndCG              -                      "EndCG ", 2000
//   ManifestReadStarted  ManifestReadStarted  "ManifestReadStarted ", 3000
//   OBBExist           OBBExist               "OBBExist", 4000
//   OBBNotExist        OBBNotExist            "OBBNotExist", 5000
//   Click2DownOBB      Click2DownOBB          "Click2DownOBB", 6000
//   OBBDownProgress(p) OBBDowns[p] (0..8)     "OBBDown30", 7000 at p = 3; "OBBDown60", 8000 at p = 6
//   OBBDownCompleted   OBBDownCompleted       "OBBDownCompleted", 9000
//   CheckExtractStarted  CheckExtractStarted  "CheckExtractStarted", 10000
//   NotEnoughDisk      ExtractNotStarted      "NotEnoughDisk", 11000
//   ExtractStarted     ExtractStarted         "CheckDiskSucceed", 12000
//   Export7z / Extract7z / Delete7z  -        "Export7z", 13000 / "Extract7z", 14000 / "Delete7z", 15000
//   ExtractCompleted   ExtractCompleted       "CheckExtract", 16000
//   BeginScene         LoadSceneStarted       "BeginScene", 17000
//   LoadSceneSucceed   LoadSceneSucceed       -
// (the trailing blanks of the first three names are part of them).
//
// Thread: main thread only.

#include <cstdint>

namespace Vantor::Platform {

class Analytics {
 public:
  Analytics() = delete;
  static void StartCG();
  static void EndCG();
  static void ManifestReadStarted();
  static void OBBExist();
  static void OBBNotExist();
  static void Click2DownOBB();
  // Throws std::out_of_range for a progress outside 0..8.
  static void OBBDownProgress(std::int32_t progress);
  static void OBBDownCompleted();
  static void CheckExtractStarted();
  static void NotEnoughDisk();
  static void ExtractStarted();
  static void Export7z();
  static void Extract7z();
  static void Delete7z();
  static void ExtractCompleted();
  static void BeginScene();
  static void LoadSceneSucceed();
};

}  // namespace Vantor::Platform
