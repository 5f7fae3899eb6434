// LuaHelper, ReferGameObjects, LODCtrl, DateTimeUtil and ExtensionMethods as scripts call them, through a
// real script state; local data checked against openssl's own AES-128-CBC.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "foundation/scripting/lua_helper.h"
#include "../test_hex.h"
#include "script_fixture.h"

namespace {

using foundation_test::LogCapture;
using foundation_test::Persistent;
using foundation_test::Quote;
using foundation_test::Shell;
using Vantor::Utils::LuaHelper;

// Key and IV as openssl takes them.
std::string Hex(std::string_view text) { return foundation_test::ToHex(Vantor::AsBytes(text)); }

// The tests below share the engine world and the script state of the base fixture. Several of them
// run more than one chunk with a frame in between, because destruction and layout are checked
// after the world has moved on.
class LuaHelperScriptTest : public foundation_test::HelperScriptTest {
 protected:
  // With -K and -iv openssl uses the bytes as given and derives nothing from a passphrase, so its
  // files carry no salt header and can be compared directly with the helper's. The arguments fit
  // files written under the default key and IV, not those saved after SetLocalDataCipher.
  std::string OpensslArgs() const {
    return "-K " + Hex(LuaHelper::kDefaultLocalDataKey) + " -iv " + Hex(LuaHelper::kDefaultLocalDataIv);
  }
};

// Checks immediate effects inside the script, and the deferred ones from C++ once frames have run.
// No frame passes within the chunk, which is why an object given to Destroy can still be seen
// there.
TEST_F(LuaHelperScriptTest, ObjectsAndHierarchy) {
  // During ForeachChild the callback for index 0 destroys kid2 at once and kid3 later. The visit
  // gives "0kid1,2kid3": index 1 is left out and kid3 keeps index 2, so indices are not renumbered
  // while the walk goes on. For the masks, Default is layer 0 and UI layer 5, which gives 1 + 32,
  // and a name that matches no layer adds nothing.
  Run(R"lua(
    local H = Vantor.Utils.LuaHelper
    local root = H.CreateNewGameObject("root")
    assert(root.name == "root" and H.Find("root") == root)
    root.tag = "Player"
    assert(H.FindWithTag("Player") == root)
    local kids = {}
    for i = 1, 3 do
      kids[i] = H.CreateNewGameObject("kid" .. i)
      kids[i].transform.localPosition = Vector3(i, 0, 0)
      H.SetParent(kids[i], root)
    end
    -- SetParent gives back the former local values.
    assert(kids[2].transform.localPosition == Vector3(2, 0, 0) and kids[2].transform.parent == root.transform)
    local all = H.GetAllChild(root)
    assert(#all == 3 and all[1] == kids[1].transform and all[3] == kids[3].transform)
    -- ForeachChild: i from 0; a child destroyed at once is skipped, one given to Destroy is still seen.
    local seen = {}
    H.ForeachChild(root, function(i, child)
      seen[#seen + 1] = i .. child.name
      if i == 0 then H.DestroyImmediate(kids[2]); H.Destroy(kids[3]) end
    end)
    assert(table.concat(seen, ",") == "0kid1,2kid3", table.concat(seen, ","))
    assert(H.IsNull(kids[2]) and not H.IsNull(kids[3]) and H.IsNull(nil))
    H.SetLayer(root.transform, 5)
    assert(root.layer == 5 and kids[1].layer == 5)
    assert(H.GetLayerMask("Default,UI") == 1 + 32)
    assert(H.GetLayerMask("UI, Water") == 32, "no trimming: ' Water' is no layer")
    assert(H.GetLayerMask("") == 0)
    H.Destroy(kids[1], 0.5)
    H.DestroyImmediate(kids[3], false)
    assert(H.IsNull(kids[3]))
    local other = H.CreateNewGameObject("other")
    H.SetParent(H.CreateNewGameObject("o1"), other)
    H.ClearAllChildren(other)
    H.ClearAllChildren(nil)
  )lua");
  // One frame of a thirtieth of a second is enough for a plain Destroy, but far short of the 0.5
  // seconds given for kid1.
  world_->RunFrame(1.0 / 30);
  EXPECT_EQ(world_->FindObject("other")->GetTransform()->ChildCount(), 0u) << "ClearAllChildren destroys at the frame's end";
  EXPECT_NE(world_->FindObject("kid1"), nullptr) << "the delayed destroy waits its half second";
  // Half a second is 15 frames at this step. With the frame above, 21 have run, or 0.7 seconds,
  // which leaves room for rounding.
  for (int i = 0; i < 20; ++i) world_->RunFrame(1.0 / 30);
  EXPECT_EQ(world_->FindObject("kid1"), nullptr);
}

// The helpers take a component class as a full name or as a type object, and both must lead to the
// same instance. An unknown name or a nil object gives nil or does nothing, without raising an
// error.
TEST_F(LuaHelperScriptTest, ComponentsByClassNameAndType) {
  // GetComponentInChildren starts with the object itself, so it returns the holder's component
  // before the child's. Once the child is inactive its component drops out of the search, even
  // when the search starts at the child.
  Run(R"lua(
    local H = Vantor.Utils.LuaHelper
    local go = H.CreateNewGameObject("holder")
    local child = H.CreateNewGameObject("child")
    H.SetParent(child, go)
    local type = H.GetClassType("Vantor.ReferGameObjects")
    assert(type ~= nil and type.FullName == "Vantor.ReferGameObjects" and type.Name == "ReferGameObjects")
    assert(H.GetClassType("ReferGameObjects") == nil, "a full name only")
    assert(H.GetClassType("") == nil and H.GetClassType("No.Such") == nil)
    assert(H.GetComponent(go, "No.Such") == nil and H.GetComponent(nil, type) == nil)
    local a = H.AddComponent(go, "Vantor.ReferGameObjects")
    assert(a ~= nil and H.AddComponent(go, type) == a, "AddComponent twice gives the same one")
    assert(H.GetComponent(go, "Vantor.ReferGameObjects") == a and H.GetComponent(go.transform, type) == a)
    local c = H.AddComponent(child, type)
    assert(H.GetComponentInChildren(go, type) == a)
    assert(#H.GetComponents(go, type) == 1 and #H.GetComponents(go, "Vantor.ReferGameObjects") == 1)
    assert(#H.GetComponentsInChildren(go, type) == 2)
    child:SetActive(false)
    assert(#H.GetComponentsInChildren(go, "Vantor.ReferGameObjects") == 1, "active ones only")
    assert(H.GetComponentInChildren(child, "Vantor.ReferGameObjects") == nil)
    H.SetBehaviourEnabled(a, false)
    assert(a.enabled == false)
    H.SetBehaviourEnabled(nil, true)
    H.RemoveComponent(go, type)
    H.RemoveComponent(c)
    H.RemoveComponent(go, "No.Such")
  )lua");
  // The removal is checked after a frame, so it may take effect at the frame's end. The next chunk
  // finds the holder by name, because the locals of the first chunk are gone.
  world_->RunFrame(1.0 / 30);
  Run(R"lua(
    local H = Vantor.Utils.LuaHelper
    assert(H.GetComponent(H.Find("holder"), "Vantor.ReferGameObjects") == nil)
    local lod = H.AddComponent(H.Find("holder"), "Vantor.Utils.LODCtrl")
    assert(lod.type == Vantor.Utils.LODCtrlType.GreaterEqualThan and lod.showLevel == Vantor.Utils.LODLevel.High)
  )lua");
}

// Names and objects are matched by position. With three names and two objects the length is 2, and
// "x" finds nothing because the third place holds no object. Numeric access counts from 1 as in
// Lua, so Get(0) is nil. After Destroy the lists are empty but the fields can still be read.
TEST_F(LuaHelperScriptTest, ReferencesFromScripts) {
  Run(R"lua(
    local H = Vantor.Utils.LuaHelper
    local go = H.CreateNewGameObject("piece")
    local r = H.AddComponent(go, "Vantor.ReferGameObjects")
    assert(r.Length == 0 and r:Get(1) == nil and r:Get("a") == nil)
    r.names = { "a", "b", "x" }
    r.monos = { go, go.transform }
    assert(r.Length == 2 and r:Get("b") == go.transform and r:Get("x") == nil and r:Get(1) == go and r:Get(0) == nil)
    r.userInt = 7; r.userBool = true; r.userObject = { 1 }
    assert(r.userInt == 7 and r.userBool and r.userObject[1] == 1 and r.cacheHash == 0)
    r.refers = { go }
    r:Destroy()
    assert(r.isDestroyed and r.Length == 0 and #r.refers == 0)
  )lua");
}

TEST_F(LuaHelperScriptTest, QueriesScenesAndText) {
  // Registered before the script runs, since LoadScene fails for an unknown name. The script loads
  // the scene twice, first beside the current one and later in its place, and looks for the object
  // created here after both loads.
  world_->RegisterScene("second", [](engine::World& w) { w.CreateObject("in-second"); });
  // Hashes come back as signed 32-bit numbers: 0xCBF9F98B has its top bit set and reads as
  // -872810101, while 0x09744445 stays positive. The byte 255 is not valid UTF-8 and becomes the
  // three bytes of U+FFFD. GetTimeSpan leaves out its start, so a time equal to it is not inside.
  // Timestamps ignore the milliseconds. SetVisible(false) activates the object and hides it by
  // other means, so activeSelf alone does not tell whether it can be seen.
  Run(R"lua(
    local H = Vantor.Utils.LuaHelper
    assert(H.GetAngle(0, 0, 0, 1) == 90 and H.GetAngle(0, 0, -1, 0) == 180)
    assert(H.GetBytes("h\0i") == "h\0i" and H.GetUTF8String("a\255") == "a\239\191\189")
    assert(H.StringToHash("") == 0xCBF9F98B - 2^32 and H.StringToHash("a") == 0x09744445)
    assert(H.LoadScene("second", true) == true and H.Find("in-second") ~= nil)
    assert(H.UnloadScene("second") == true and H.UnloadScene("second") == false)
    assert(H.LoadScene("nowhere", false) == false)
    -- A single load keeps only what is marked to survive it.
    local keeper, dropped = H.CreateNewGameObject("keeper"), H.CreateNewGameObject("dropped")
    H.AddComponent(keeper, "Vantor.Utils.DontDestroyOnLoaded")
    assert(H.LoadScene("second", false) == true)
    assert(not H.IsNull(keeper) and H.IsNull(dropped) and H.Find("in-second") ~= nil)
    assert(H.GetCanvasPos(H.CreateNewGameObject("no canvas"), Vector2(1, 2)) == nil)
    H.ReleaseLuaFn(function() end)
    H.ReleaseLuaFn(nil)
    local T = Vantor.Utils.DateTimeUtil
    local t = T.Parse("2024-3-5 7:08:09.123")
    assert(t.Year == 2024 and t.Month == 3 and t.Day == 5 and t.Hour == 7 and t.Minute == 8 and t.Second == 9)
    assert(t.Millisecond == 123 and tostring(t) == "2024-03-05 07:08:09.1230000")
    assert(T.GetTimeSpan(t, T.Parse("2024-3-5"), T.Parse("2024/3/6")) == true)
    assert(T.GetTimeSpan(t, t, T.Parse("2024/3/6")) == false)
    assert(type(T.ToTimeStamp("2024-3-5")) == "number" and T.GetTimeStamp(t) == T.ToTimeStamp("2024-03-05 07:08:09"))
    local E = Vantor.Utils.ExtensionMethods
    local go = H.CreateNewGameObject("ext")
    go:SetActive(false)
    E.SetVisible(go, false)
    assert(go.activeSelf and not E.IsVisible(go))
    E.SetVisible(go, true)
    go.transform.position = Vector3(1, 2, 3)
    E.ResetTransformation(go.transform)
    assert(E.IsVisible(go) and go.transform.position == Vector3(0, 0, 0))
  )lua");
  // Dashes and slashes are accepted as separators above, dots are not. The text is refused with an
  // error that quotes it, not guessed at.
  EXPECT_NE(Fails(R"lua(Vantor.Utils.DateTimeUtil.Parse("5.3.2024"))lua").find("not a date-time: \"5.3.2024\""),
            std::string::npos);
  // A date the 32-bit stamp cannot hold raises an error, so a script does not get a wrapped
  // number.
  EXPECT_NE(Fails(R"lua(Vantor.Utils.DateTimeUtil.ToTimeStamp("2100-1-1"))lua").find("outside the 32-bit"),
            std::string::npos);
}

TEST_F(LuaHelperScriptTest, BundlesFromBytesAndCanvasPoints) {
  const auto bytes = Packed("fixture_bundle");
  lua_.Server().SetGlobal("BYTES", std::string(bytes.begin(), bytes.end()));
  // The bad bundle goes through pcall, so the chunk carries on and can inspect the message. The
  // search is a plain one, because the dot in the tag would otherwise be a pattern character.
  // "button" is a global on purpose: the next chunk needs it.
  Run(R"lua(
    local H = Vantor.Utils.LuaHelper
    assert(H.LoadFromMemory(BYTES) ~= nil)
    local ok, message = pcall(H.LoadFromMemory, "not a bundle")
    assert(not ok and message:find("<LuaHelper.LoadFromMemory>", 1, true), message)
    -- An overlay canvas fills the 1334 x 750 screen around its centre.
    local canvasObject = RectTransform.CreateObject("Canvas", nil)
    canvasObject:AddComponent("Canvas")
    button = RectTransform.CreateObject("button", canvasObject.transform)
  )lua");
  // Lets the canvas take its size from the screen before a point is converted.
  world_->RunFrame(1.0 / 30);
  // The centre of a 1334 x 750 screen is (667, 375), so the screen point (677, 395) becomes (10,
  // 20) on the canvas.
  Run(R"lua(
    local p = Vantor.Utils.LuaHelper.GetCanvasPos(button, Vector2(677, 395))
    assert(p ~= nil and math.abs(p.x - 10) < 1e-4 and math.abs(p.y - 20) < 1e-4, tostring(p))
  )lua");
}

// With the default comparison, a control set to Medium hides its object at Low and shows it at
// High. markAutoHide is set when the control does the hiding and cleared when it shows the object
// again. Under Only the level must match exactly, so High hides it. The script calls
// OnLevelChanged itself, as the level has not changed and no event would do it.
TEST_F(LuaHelperScriptTest, LevelOfDetailFromScripts) {
  Run(R"lua(
    local L = Vantor.Utils.LODCtrl
    local Level = Vantor.Utils.LODLevel
    local go = Vantor.Utils.LuaHelper.CreateNewGameObject("lod")
    local ctrl = Vantor.Utils.LuaHelper.AddComponent(go, "Vantor.Utils.LODCtrl")
    ctrl.showLevel = Level.Medium
    local raised = 0
    L.LevelChangedEvent:AddListener(function() raised = raised + 1 end)
    L.SetLODLevel(Level.Low)
    assert(L.level == Level.Low and not go.activeSelf and ctrl.markAutoHide and raised == 1)
    L.SetLODLevel(Level.High)
    assert(go.activeSelf and not ctrl.markAutoHide and raised == 2)
    ctrl.type = Vantor.Utils.LODCtrlType.Only
    ctrl:OnLevelChanged()
    assert(not go.activeSelf)
  )lua");
}

TEST_F(LuaHelperScriptTest, PlayMovieGoesThroughTheNativeHook) {
  // Static so that the callback below can write to it without capturing anything.
  static std::string gCall;
  LogCapture log;
  // Clears the hook first, so that the error path is reached whatever was installed before.
  LuaHelper::SetNativeCall(nullptr);
  Run(R"lua(Vantor.Utils.LuaHelper.PlayMovie("intro.mp4", 2))lua");
  EXPECT_TRUE(log.Contains("Error: LuaHelper.PlayMovie: no native call is installed; \"intro.mp4\" does not play"));
  // The views are copied into the string during the call, so nothing is kept that might not
  // outlive it. In the call below, movie mode 0 arrives as the flags true and false.
  LuaHelper::SetNativeCall([](std::string_view method, std::string_view text, bool a, bool b) {
    gCall = std::string(method) + "(" + std::string(text) + "," + (a ? "true" : "false") + "," + (b ? "true" : "false") + ")";
  });
  Run(R"lua(Vantor.Utils.LuaHelper.PlayMovie("intro.mp4", 0))lua");
  EXPECT_EQ(gCall, "PlayMovie(intro.mp4,true,false)");
  // The hook is static and would outlast this test, so it is taken out again.
  LuaHelper::SetNativeCall(nullptr);
}

// Checks the format in both directions: openssl reads what the helper saved, and the helper reads
// what openssl wrote. A round trip through the helper alone would also pass with a wrong mode or
// padding, as long as both halves agreed.
TEST_F(LuaHelperScriptTest, LocalDataIsPlainAesCbcUnderTheKeyAndIv) {
  const auto folder = Persistent();
  // A missing file loads as empty text, without an error. Saving "sub/player.dat" must create the
  // subfolder. That text is 13 bytes in UTF-8 and is padded to one block of 16.
  Run(R"lua(
    local H = Vantor.Utils.LuaHelper
    assert(H.LoadLocalData("missing.dat") == "")
    assert(H.SaveLocalData("empty.dat", "") == true)
    assert(H.SaveLocalData("sub/player.dat", "名字=vantor") == true)
    assert(H.LoadLocalData("sub/player.dat") == "名字=vantor")
  )lua");
  // Sixteen bytes exactly also means that no header and no IV are stored in front of the data.
  EXPECT_EQ(std::filesystem::file_size(folder / "empty.dat"), 16u) << "the empty text is one padding block";
  int status = -1;
  EXPECT_EQ(Shell("openssl enc -d -aes-128-cbc " + OpensslArgs() + " -in " + Quote(folder / "sub/player.dat"), &status),
            "名字=vantor");
  // The exit status is checked besides the text, since openssl reports bad padding through it.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Shell("openssl enc -d -aes-128-cbc " + OpensslArgs() + " -in " + Quote(folder / "empty.dat")), "");
  // A file that openssl wrote reads back, and nothing but the file is left in the folder.
  Shell("printf 'from openssl' | openssl enc -aes-128-cbc " + OpensslArgs() + " -out " + Quote(folder / "made.dat"));
  Run(R"lua(assert(Vantor.Utils.LuaHelper.LoadLocalData("made.dat") == "from openssl"))lua");
  // The exact listing also shows that loading "missing.dat" did not create it.
  EXPECT_EQ(foundation_test::ListTree(folder),
            (std::vector<std::string>{"empty.dat", "made.dat", "sub", "sub/player.dat"}));
}

// Two kinds of failure are kept apart. A name that does not stay inside the folder gives false or
// empty text and a logged error, while a file that exists but does not decrypt raises a script
// error.
TEST_F(LuaHelperScriptTest, LocalDataRefusesEscapingNamesAndDamagedFiles) {
  const auto folder = Persistent();
  LogCapture log;
  // The second name first goes down into "a" and then climbs out, so looking at the start of the
  // name would not be enough. The empty name stands for no file at all.
  Run(R"lua(
    local H = Vantor.Utils.LuaHelper
    for _, name in ipairs({ "../outside.dat", "a/../../outside.dat", "" }) do
      assert(H.SaveLocalData(name, "x") == false, name)
      assert(H.LoadLocalData(name) == "", name)
    end
  )lua");
  // Three names, each tried once for saving and once for loading, make six errors.
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "does not name a file in the persistent folder"), 6);
  EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "outside.dat"));
  // This text is exactly 16 characters, one whole block. The "!" added on writing makes it 17, a
  // length that CBC output with padding cannot have.
  const std::string damaged = "not whole blocks";
  vantor_test::WriteFile(folder / "bad.dat", damaged + "!");
  const std::string message = Fails(R"lua(Vantor.Utils.LuaHelper.LoadLocalData("bad.dat"))lua");
  EXPECT_NE(message.find("LuaHelper.LoadLocalData: " + (folder / "bad.dat").string() + " does not decrypt"),
            std::string::npos)
      << message;
  EXPECT_EQ(vantor_test::ReadFile(folder / "bad.dat"), damaged + "!") << "left as it is";
  // Another key: the same file no longer decrypts (bad padding), and a save under it reads back.
  const std::string otherKey = "0123456789abcdef", otherIv = "fedcba9876543210";
  // AES-128 takes a 16-byte key and a 16-byte IV, which is the length of both strings.
  LuaHelper::SetLocalDataCipher(Vantor::AsBytes(otherKey), Vantor::AsBytes(otherIv));
  Run(R"lua(assert(Vantor.Utils.LuaHelper.SaveLocalData("k.dat", "other key")))lua");
  // Reading the file with openssl under the new pair shows that the save really used it. Loading
  // it back through the helper could not tell.
  EXPECT_EQ(Shell("openssl enc -d -aes-128-cbc -K " + Hex(otherKey) + " -iv " + Hex(otherIv) + " -in " +
                  Quote(folder / "k.dat")),
            "other key");
}

}  // namespace
