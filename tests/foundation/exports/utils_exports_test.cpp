// The foundation's script-visible surface, checked from Lua through a real script state.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "foundation/foundation_exports.h"
#include "foundation/text/localization.h"
#include "test_support/log_capture.h"
#include "test_support/script_runner.h"
#include "../test_support.h"

namespace {

using vantor_test::LogCapture;
using foundation_test::FoundationWorld;
using foundation_test::TempWorld;

// Checks from Lua the utility names that scripts use: paths, hashes and ciphers, integer vectors,
// the logger, key data and language tables. SetUp registers the exports before the script state
// starts, and Run feeds a chunk to that state inside a temporary world. The path, hashing and
// vector tests stay wholly inside Lua. The last two also look from C++ at effects outside the
// script: the log, the language tables asked for and the stored preferences.
class ExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Vantor::RegisterFoundationExports();
    Vantor::RegisterFoundationExports();  // idempotent
    // A fatal failure inside Start would by itself leave only Start; the macro makes SetUp return
    // as well.
    ASSERT_NO_FATAL_FAILURE(lua_.Start());
  }

  void Run(const std::string& code) { lua_.Run(code, "=exports_test"); }

  // The identifier set here is what PathsAndNames expects from CUtils.bundleIdentifier, so the two
  // must change together.
  TempWorld world_{FoundationWorld([](engine::AppFacts& f) { f.appIdentifier = "com.vantor.test"; })};
  vantor_test::ScriptRunner lua_;
};

TEST_F(ExportsTest, PathsAndNames) {
  // GetRightFileName hashes only the part before the suffix and puts the suffix back. GetBaseName
  // removes just the last suffix, so "x/a.u3d.hd" keeps its ".u3d". GetSuffix drops the query
  // first, otherwise the dot in "?v=1.2" would count. Each rule in the loop is called with nil and
  // with no argument, which a binding can treat differently. Assigning realPersistentDataPath is
  // allowed, but the value is ignored.
  Run(R"lua(
    local CUtils = Vantor.Utils.CUtils
    assert(CUtils.platformFloder == "c31b32364ce19ca8fcd150a417ecce58")
    assert(CUtils.GetRightFileName("main.u3d") == Vantor.Cryptograph.CryptographHelper.Md5String("main") .. ".u3d")
    assert(CUtils.PathCombine("a/", "/b") == "a/b")
    assert(CUtils.GetBaseName("x/a.u3d.hd") == "x/a.u3d")
    assert(CUtils.GetSuffix("a/b.u3d?v=1.2") == "u3d")
    assert(CUtils.GetAssetName("ui/a.u3d") == "a")
    assert(CUtils.GetAssetBundleName("x?y") == "x")
    assert(CUtils.InsertAssetBundleName("ui/a.u3d", "_x") == "ui/a_x.u3d")
    -- A nil name is the empty name: the rules answer "" (the asset path: the platform folder).
    for _, rule in ipairs({ "GetRightFileName", "GetAssetName", "GetSuffix", "GetBaseName", "GetAssetBundleName" }) do
      assert(CUtils[rule](nil) == "" and CUtils[rule]() == "", rule)
    end
    assert(CUtils.GetAssetPath(nil) == CUtils.platformFloder)
    assert(CUtils.CheckWWWUrl("/sdcard/a") == "file:////sdcard/a")
    assert(CUtils.GetUDKey("http://a/b") == "aHR0cDovL2EvYg==")
    assert(CUtils.GetPlatformFolderForAssetBundles() == "android")
    assert(CUtils.isRelease == true and CUtils.printLog == true and CUtils.platform == "android")
    assert(CUtils.bundleIdentifier == "com.vantor.test")
    CUtils.currPersistentExist = true
    assert(CUtils.currPersistentExist == true)
    CUtils.realPersistentDataPath = "ignored"
    assert(CUtils.realPersistentDataPath == CUtils.GetRealPersistentDataPath())
    assert(type(CUtils.DebugCastTime("")) == "number")
    -- Not visible to scripts.
    assert(CUtils.AnalysePathName == nil and CUtils.GetFileFullPath == nil)

    local Common = Vantor.Utils.Common
    assert(Common.ASSETBUNDLE_SUFFIX == "u3d" and Common.CHECK_ASSETBUNDLE_SUFFIX == ".u3d")
    assert(Common.CRC32_FILELIST_NAME == "filemanifest.u3d" and Common.IS_WEB_MODE == false)
    assert(Common.LUACFOLDER == nil and Common.LANGUAGE_PREFIX == nil)

    assert(GUtility.HashString("") == 0x011C9DC5)
    assert(GUtility.Md5Sum("abc") == "900150983cd24fb0d6963f7d28e17f72")
  )lua");
}

TEST_F(ExportsTest, HashingAndCiphers) {
  // Base64ToString encodes bytes to text and Base64ToBinary decodes: the bytes 0 and 255 give
  // "AP8=" and come back whole. "Zm9" has three characters, not a multiple of four, and raises an
  // error. In the Lua pattern the hyphen is special, hence "%-". Six bytes of "secret" are padded
  // to one cipher block of 16, while "short" is no whole block and cannot be decrypted.
  Run(R"lua(
    local C = Vantor.Cryptograph.CryptographHelper
    assert(C.Md5String("") == "d41d8cd98f00b204e9800998ecf8427e")
    assert(C.Md5Bytes("abc") == "900150983cd24fb0d6963f7d28e17f72")
    assert(C.CrypfString("abc") == "YWJj" and C.CrypfString("abc", "key") == "YWJj")
    assert(C.Base64ToString("\0\255") == "AP8=")
    assert(C.Base64ToBinary("AP8=") == "\0\255")
    local ok, message = pcall(C.Base64ToBinary, "Zm9")
    assert(not ok and tostring(message):find("Base%-64"), tostring(message))
    local key, iv = string.rep("k", 16), string.rep("i", 16)
    local cipher = C.Encrypt("secret", key, iv)
    assert(#cipher == 16)
    assert(C.Decrypt(cipher, key, iv) == "secret")
    assert(not pcall(C.Decrypt, "short", key, iv))
    assert(C.KeepClass == nil)
  )lua");
}

TEST_F(ExportsTest, IntegerVectors) {
  // Convert rounds to the nearest integer and takes halves away from zero: 0.5 gives 1, -0.5 gives
  // -1, -1.5 gives -2, and 1.49 gives 1. DistanceSquared works as a static function and as a
  // method: the differences 3, 4 and 0 give 9 + 16 + 0 = 25. Max and Min choose per component, so
  // the result may equal neither input. Equals answers false for another type instead of raising
  // an error. The rotation is compared with a tolerance because a quarter turn is not exact in
  // floating point.
  Run(R"lua(
    local v = Vector3i(1, -2, 3)
    assert(v:ToString() == "vector3i(1_-2_3)" and tostring(v) == "vector3i(1_-2_3)")
    assert(Vector3i(1, 2).z == 0)
    assert(v + Vector3i.one == Vector3i(2, -1, 4))
    assert(v - v == Vector3i.zero)
    assert(Vector3i.Convert(Vector3(0.5, -0.5, 0)) == Vector3i(1, -1, 0))
    assert(Vector3i.Convert(1.49, -1.5, -0.2) == Vector3i(1, -2, 0))
    assert(Vector3i.directions[1] == Vector3i.left and Vector3i.directions[6] == Vector3i.up)
    assert(Vector3i.DistanceSquared(Vector3i(1, 2, 3), Vector3i(4, 6, 3)) == 25)
    assert(Vector3i(1, 2, 3):DistanceSquared(Vector3i(4, 6, 3)) == 25 and v:DistanceSquared(v) == 0)
    assert(v:GetHashCode() == -7)
    assert(v:Equals(Vector3i(1, -2, 3)) and not v:Equals(Vector2i(1, -2)) and not v:Equals("x"))
    assert(Vector3i.Max(Vector3i(1, 5, -1), Vector3i(3, 2, -2)) == Vector3i(3, 5, -1))
    local w = Vector2i(3, -4)
    w.x = 7
    assert(tostring(w) == "vector2i(7_-4)" and Vector2i.Min(w, Vector2i.one) == Vector2i(1, -4))
    local r = VectorUtils.RotateVector2ByDeg(Vector2(1, 0), 90)
    assert(math.abs(r.x) < 1e-6 and math.abs(r.y - 1) < 1e-6)
    assert(VectorUtils.Vector2To3D(Vector2(1, 2)) == Vector3(1, 0, 2))
  )lua");
}

TEST_F(ExportsTest, LoggerAndKeyData) {
  // Must exist before the chunk runs, or its two logger lines would be missed.
  LogCapture log;
  // DESHelper.instance is set as soon as AddComponent returns. Key is "" while there is no KEYData
  // and afterwards gives the KEY of the assigned data.
  Run(R"lua(
    TLogger.LogSys("start")
    TLogger.Err("net", "lost")
    local holder = SceneObject("keys")
    local des = holder:AddComponent("Vantor.Cryptograph.DESHelper")
    assert(Vantor.Cryptograph.DESHelper.instance == des)
    assert(des.Key == "" and des.KEYData == nil)
    local data = Vantor.Cryptograph.KeyVData()
    data.KEY = "0123456789abcdef"
    data.verion = "1"
    des.KEYData = data
    assert(des.Key == "0123456789abcdef")
  )lua");
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "[Log][sys_cs] start"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[FBI WARNING][net] lost"), 1);
}

TEST_F(ExportsTest, LanguageTablesFromScripts) {
  // A stand-in for the loader's table source: the names asked for.
  auto asked = std::make_shared<std::vector<std::string>>();
  // The lambda holds its own share of the list, so the list stays valid for as long as the source
  // is installed, even past the end of this test. It records each request and supplies no table.
  Vantor::Localization::SetTableSource(
      [asked](Vantor::Localization::TableRequest request) { asked->push_back(request.assetName); });
  // Load takes the table's text itself, one name=value pair per line, and does not go through the
  // table source. Get answers "" for an unknown name, so only Exists can tell a missing entry from
  // an empty one.
  Run(R"lua(
    local L = Vantor.Localization
    assert(L.KEY_LAN == "m_cs_Language")
    assert(L.localizationHasBeenSet == false)
    L.Load("greeting=Hello\nfarewell=Bye\n")
    assert(L.Get("greeting") == "Hello" and L.Get("farewell") == "Bye")
    assert(L.Get("missing") == "" and L.Exists("greeting") and not L.Exists("missing"))
    L.Load("other=1\n")  -- a new table replaces the old one
    assert(not L.Exists("greeting") and L.Get("other") == "1")
    L.localizationHasBeenSet = true
    assert(L.localizationHasBeenSet == true)
    L.language = "English"
    L.language = "English"  -- equal: nothing more is loaded
    assert(L.language == "English")
  )lua");
  // One entry for two equal assignments, with the language name in lower case.
  EXPECT_EQ(*asked, std::vector<std::string>{"lan+english"});
  // The enum value is written into the chunk as a number, the form in which SetLanguage takes it
  // here, while the preference holds the language's name.
  Run("Vantor.Localization.SetLanguage(" + std::to_string(static_cast<int>(engine::SystemLanguage::French)) + ")");
  EXPECT_EQ(world_->Prefs().GetString(Vantor::Localization::KEY_LAN), "French");
  EXPECT_EQ(asked->size(), 1u);  // choosing a language stores it and loads nothing
  // The value 0 removes the stored choice instead of storing a name.
  Run("Vantor.Localization.SetLanguage(0)");
  EXPECT_FALSE(world_->Prefs().HasKey(Vantor::Localization::KEY_LAN));
}

}  // namespace
