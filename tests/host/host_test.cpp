// The script host from start to destroy: the start globals, the forwarded events, batched requires
// frame by frame, delayed calls (and the ones that must never run), GameObjectBehavior and
// CodeVersion.

#include <string>
#include <vector>

#include "host/code_version.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_builder.h"
#include "foundation/foundation_exports.h"
#include "host_fixture.h"

namespace scripthost_test {
namespace {

using Strings = std::vector<std::string>;

// Counts calls that scripts make, so a test can see a call that must never happen.
struct Probe {
  // Kept in C++ rather than in a Lua global, because the count must stay readable after the script
  // state has closed.
  static inline int hits = 0;
};

class HostTest : public HostFixture {
 protected:
  void SetUp() override {
    // SetUp runs for each test, but the class is registered once per process: the static's
    // initializer runs on the first pass only. The counter is shared by the whole process too, so
    // it is zeroed below for each test.
    static const bool registered = [] {
      engine::ClassBuilder<Probe>("Vantor.Test.Probe").Static("Hit", [] { ++Probe::hits; });
      return true;
    }();
    (void)registered;
    HostFixture::SetUp();
    Probe::hits = 0;
  }
};

// The checks are in the script itself. A failed assert raises an error before mainRan is set, and
// StartHost then fails with that message.
TEST_F(HostTest, StartGlobalsAreSetBeforeTheEntryModule) {
  WriteBuiltIn("main", R"lua(
    local PLua = Vantor.PLua
    assert(VANTOR_RELEASE == true and SDK_TYPE == "NONE")
    assert(USE_LIVEVOICE == false and USE_FIREBASESDK == false and USE_JPUSHSDK == true)
    assert(PLua.instance.luaMain == 'return require("main") \n')
    assert(PLua.instance.Check64 == true and PLua.is_destroy == false)
    mainRan = true
  )lua");
  StartHost();
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "[PLua]  lua.luaState.doString(\"SDK_TYPE='NONE'\");"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "PLua Start lua init"));
}

TEST_F(HostTest, LuaHelperCollectsTheHostsState) {
  Vantor::RegisterFoundationExports();
  // The inner table is held only through a weak value, so a full collection clears weak[1]. With
  // the automatic collector stopped, a nil there can come only from GCCollect.
  WriteBuiltIn("main", R"lua(
    collectgarbage("stop")  -- only the helper's full collection may free the table
    local weak = setmetatable({}, { __mode = "v" })
    weak[1] = {}
    Vantor.Utils.LuaHelper.GCCollect()
    assert(weak[1] == nil, "collected")
    mainRan = true
  )lua");
  StartHost();
}

TEST_F(HostTest, EntryModuleNameComesFromEnterLua) {
  // The module name uses a dot and the file name a plus, so this also checks that "boot.first" is
  // looked up as "boot+first".
  Vantor::PLua::enterLua = "boot.first";
  WriteBuiltIn("boot+first", "mainRan = true");
  StartHost();
}

TEST_F(HostTest, FourItemBatchRunsFrameByFrame) {
  WriteBuiltIn("a", "table.insert(log, 'a')");
  WriteBuiltIn("b", "table.insert(log, 'b')");
  // The batch mixes module names, a piece of code and "eof", which makes the rest wait for the
  // next frame. So "a" runs in the first frame, the code and "b" in the second, and the callback
  // one frame after the last item.
  WriteBuiltIn("main", R"lua(
    local PLua = Vantor.PLua
    log = {}
    PLua.MultipleRequires({"a", "eof", "table.insert(log, 'code')", "b"}, function() table.insert(log, "done") end)
    mainRan = true
  )lua");
  StartHost();  // the frame that ran main ran "a"
  EXPECT_EQ(StringList("log"), (Strings{"a"}));
  Frame();
  EXPECT_EQ(StringList("log"), (Strings{"a", "code", "b"}));
  Frame();
  EXPECT_EQ(StringList("log"), (Strings{"a", "code", "b", "done"}));
  // One more frame shows that the finished batch neither repeats nor calls back again.
  Frame();
  EXPECT_EQ(StringList("log"), (Strings{"a", "code", "b", "done"}));
}

TEST_F(HostTest, BatchRunsItsFilesEveryTimeUnlikeRequire) {
  WriteBuiltIn("a", "table.insert(log, 'a')");
  // The three entries come from the require, the outer batch and the inner batch. The outer
  // callback starts the inner batch, whose missing file keeps "done" out of the log.
  WriteBuiltIn("main", R"lua(
    local PLua = Vantor.PLua
    log = {}
    require("a")
    PLua.MultipleRequires({"a"}, function()
      PLua.MultipleRequires({"a", "missing"}, function() table.insert(log, "done") end)
    end)
    mainRan = true
  )lua");
  StartHost();
  for (int i = 0; i < 4; ++i) Frame();
  // Required once, then run by each batch; a missing file is reported and ends its batch.
  EXPECT_EQ(StringList("log"), (Strings{"a", "a", "a"}));
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_.front().find("cannot find the script 'missing'"), std::string::npos) << errors_.front();
}

TEST_F(HostTest, BatchErrorIsReportedAndEndsTheBatch) {
  WriteBuiltIn("main", R"lua(
    local PLua = Vantor.PLua
    log = {}
    PLua.MultipleRequires({"error('bad item')", "table.insert(log, 'after')"}, function() table.insert(log, "done") end)
    mainRan = true
  )lua");
  // StartHost is not used because it asserts that no error was reported, and here the batch's
  // error is expected. This loop therefore waits for mainRan alone, and the three frames after it
  // give a batch that wrongly went on time to show itself.
  Vantor::PLua::CreateInstance();
  Vantor::PLua::lua->SetErrorReporter([this](const script::LuaError& e) { errors_.push_back(e.Message()); });
  for (int i = 0; i < 2000 && !Global("mainRan").AsBoolOr(false); ++i) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_.front().find("bad item"), std::string::npos) << errors_.front();
  // Neither the item after the failing one nor the completion callback ran.
  EXPECT_TRUE(StringList("log").empty());
}

TEST_F(HostTest, DelayedCallsRunWithTheirArgumentsAndStop) {
  // The list {2, 3} is spread over the parameters a and b, so sum is 5. StopDelay with something
  // that is not a handle logs a warning and raises nothing, or mainRan would stay unset.
  WriteBuiltIn("main", R"lua(
    local PLua = Vantor.PLua
    PLua.Delay(function(a, b) sum = a + b end, 0.1, {2, 3})
    local stopped = PLua.Delay(function() stoppedRan = true end, 0.1)
    assert(stopped.isRunning)
    PLua.StopDelay(stopped)
    PLua.StopDelay("not a handle")
    mainRan = true
  )lua");
  StartHost();
  for (int i = 0; i < 6; ++i) Frame();
  // Both delays last 0.1 seconds, so a sum that is set shows that the stopped call would have been
  // due as well.
  EXPECT_EQ(Global("sum").value.AsInteger(), 5);
  EXPECT_TRUE(Global("stoppedRan").value.IsNil());
  EXPECT_TRUE(Logged(engine::LogLevel::Warning, "StopDelay argument error:not a handle"));
}

TEST_F(HostTest, DelayedCallIsDroppedOnceItsHostIsDestroyed) {
  WriteBuiltIn("main", R"lua(
    local PLua = Vantor.PLua
    PLua.Delay(function() fired = true end, 0.2)
    mainRan = true
  )lua");
  StartHost();
  // The destroy has taken effect after the next frame, which is why the flag and the instance are
  // checked only then.
  world_->Destroy(Vantor::PLua::instance()->GetSceneObject());
  Frame();
  EXPECT_TRUE(Vantor::PLua::is_destroy);
  EXPECT_EQ(Vantor::PLua::instance(), nullptr);
  for (int i = 0; i < 12; ++i) Frame();  // well past the delay; the holder object is still there
  EXPECT_TRUE(Global("fired").value.IsNil());
}

TEST_F(HostTest, NothingFromAClosedStateIsEverCalled) {
  // The same counting function is placed in a delay, a batch callback, a component field and a
  // host slot. The two "eof" items keep the batch callback pending when the state is closed below.
  WriteBuiltIn("main", R"lua(
    local PLua = Vantor.PLua
    local hit = Vantor.Test.Probe.Hit
    PLua.Delay(hit, 0.2)
    PLua.MultipleRequires({"eof", "eof"}, hit)
    local g = SceneObject("behaviour"):AddComponent("GameObjectBehavior")
    g.on_disable = hit
    PLua.instance.onAppFocusFn = hit
    mainRan = true
  )lua");
  StartHost();
  engine::SceneObject* behaviour = world_->FindObject("behaviour");
  ASSERT_NE(behaviour, nullptr);
  Vantor::PLua::DestoryLua();  // the host stays; its state is gone
  // With the flag cleared, the calls cannot be held back merely because is_destroy is set; the
  // closed state itself has to stop them.
  Vantor::PLua::is_destroy = false;
  for (int i = 0; i < 12; ++i) Frame();
  behaviour->SetActive(false);  // on_disable belongs to the closed state
  world_->SendApplicationFocus(false);
  Frame();
  EXPECT_FALSE(Vantor::PLua::lua);
  EXPECT_EQ(Probe::hits, 0);
}

TEST_F(HostTest, ScriptsClosingTheirOwnStateAreNotCutOff) {
  // The script asks for the close while it is still running, then adds a delay that must not fire.
  WriteBuiltIn("main", R"lua(
    local PLua = Vantor.PLua
    PLua.DestoryLua()
    PLua.Delay(Vantor.Test.Probe.Hit, 0.1)
    afterClose = true
    mainRan = true
  )lua");
  Vantor::PLua::CreateInstance();
  // Closing empties PLua::lua, so a weak pointer is taken first. It lets the test see that the
  // server object still exists but is no longer open, without keeping it alive itself.
  std::weak_ptr<script::ScriptServer> server = Vantor::PLua::lua;
  // Waits for the pointer to go empty instead of using StartHost: once the state is gone, mainRan
  // can no longer be read.
  for (int i = 0; i < 2000 && Vantor::PLua::lua; ++i) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_FALSE(Vantor::PLua::lua);  // the entry module ran and asked for the close
  for (int i = 0; i < 6; ++i) Frame();
  ASSERT_FALSE(server.expired());
  EXPECT_FALSE(server.lock()->IsOpen());
  EXPECT_EQ(Probe::hits, 0);
}

TEST_F(HostTest, ApplicationEventsReachTheSlots) {
  WriteBuiltIn("main", R"lua(
    local PLua = Vantor.PLua
    local host = PLua.instance
    host.onAppFocusFn = function(h, focused) focus = {h == host, focused} end
    host.onAppPauseFn = function(h, paused) pause = {h == host, paused} end
    host.onAppQuitFn = function(h, quitting) quit = {h == host, quitting} end
    host.onDestroyFn = function(...) destroyedWith = select("#", ...) end
    mainRan = true
  )lua");
  StartHost();
  // No frame runs between these calls and the checks, so the slots have to be called from within
  // them.
  world_->SendApplicationFocus(false);
  world_->SendApplicationPause(true);
  world_->SendApplicationQuit();
  // Anything but a two-element list gives {false, false}, which matches no expected pair, since
  // their first element is true: the slot received the host itself.
  auto pair = [this](const char* name) {
    const engine::Variant v = Global(name).value;
    return v.GetKind() == engine::Variant::Kind::List && v.AsList().size() == 2
               ? std::make_pair(v.AsList()[0].AsBool(), v.AsList()[1].AsBool())
               : std::make_pair(false, false);
  };
  EXPECT_EQ(pair("focus"), std::make_pair(true, false));
  EXPECT_EQ(pair("pause"), std::make_pair(true, true));
  EXPECT_EQ(pair("quit"), std::make_pair(true, true));
  world_->Destroy(Vantor::PLua::instance()->GetSceneObject());
  Frame();
  // The destroy slot is called with no arguments at all, not even the host, so select("#", ...)
  // counts 0.
  EXPECT_EQ(Global("destroyedWith").value.AsInteger(), 0);
}

TEST_F(HostTest, GameObjectBehaviorForwardsEnableAndDisable) {
  // The object is inactive while the fields are set, so the counts start with the later switches:
  // on, off, on gives two enables and one disable.
  WriteBuiltIn("main", R"lua(
    local PLua = Vantor.PLua
    local o = SceneObject("b")
    o:SetActive(false)
    local g = o:AddComponent("GameObjectBehavior")
    g.on_enable = function() enabled = (enabled or 0) + 1 end
    g.on_disable = function() disabled = (disabled or 0) + 1 end
    o:SetActive(true)
    o:SetActive(false)
    o:SetActive(true)
    local quiet = SceneObject("quiet"):AddComponent("GameObjectBehavior")   -- unset fields: skipped
    quiet.sceneObject:SetActive(false)
    mainRan = true
  )lua");
  StartHost();
  EXPECT_EQ(Global("enabled").value.AsInteger(), 2);
  EXPECT_EQ(Global("disabled").value.AsInteger(), 1);
}

TEST_F(HostTest, CodeVersionNumbers) {
  struct Case {
    const char* version;
    std::int64_t number;
  };
  // The number is major * 1000000 + minor * 1000 + patch. Spaces around a part are ignored, as is
  // a fourth part, and a part that is empty, not a number or too large counts as 0:
  // "99999999999.1" leaves only 1 * 1000.
  const Case cases[] = {
      {"1.2.3", 1002003}, {"2.x.1", 2000001}, {"1.2.3.4", 1002003}, {"", 0},
      {"3", 3000000},     {" 4 . 5 ", 4005000}, {"1..9", 1000009},  {"99999999999.1", 1000},
  };
  for (const Case& c : cases) EXPECT_EQ(Vantor::CodeVersion::CovertVerToInt(c.version), c.number) << c.version;
  EXPECT_EQ(Vantor::CodeVersion::SplitVersion("7.8"), std::make_tuple(7, 8, 0));
  // 1003000 - 1002009 = 991, a difference of the combined numbers and not of single parts.
  EXPECT_EQ(Vantor::CodeVersion::Subtract("1.3.0", "1.2.9"), 991);

  // Both numbers are cached for the process, so values left by earlier code are cleared first.
  // CODE_VERSION leaves the patch out, giving 1002000 for 1.2.3, while APP_NUMBER keeps it.
  Vantor::CodeVersion::SetCODE_VERSION(0);
  Vantor::CodeVersion::SetAPP_NUMBER(0);
  EXPECT_EQ(Vantor::CodeVersion::CODE_VERSION(), 1002000);
  EXPECT_EQ(Vantor::CodeVersion::APP_NUMBER(), 1002003);
  world_->Facts().appVersion = "2.0.1";
  EXPECT_EQ(Vantor::CodeVersion::CODE_VERSION(), 1002000);  // cached
  Vantor::CodeVersion::SetCODE_VERSION(12345);              // any write only clears the cache
  Vantor::CodeVersion::SetAPP_NUMBER(12345);
  EXPECT_EQ(Vantor::CodeVersion::CODE_VERSION(), 2000000);
  EXPECT_EQ(Vantor::CodeVersion::APP_NUMBER(), 2000001);
  // Clears the numbers cached for 2.0.1, so that a later test computes them from its own World's
  // version.
  Vantor::CodeVersion::SetCODE_VERSION(0);
  Vantor::CodeVersion::SetAPP_NUMBER(0);
}

TEST_F(HostTest, CodeVersionFromScripts) {
  // Assigning 0 from Lua clears the caches just as the C++ setters do. The tuple of SplitVersion
  // arrives as three separate results, with the unreadable "x" as 0.
  WriteBuiltIn("main", R"lua(
    local PLua = Vantor.PLua
    local CV = Vantor.CodeVersion
    CV.CODE_VERSION = 0
    CV.APP_NUMBER = 0
    assert(CV.APP_VERSION == "1.2.3" and CV.CODE_VERSION == 1002000 and CV.APP_NUMBER == 1002003)
    local a, b, c = CV.SplitVersion("2.x.1")
    assert(a == 2 and b == 0 and c == 1)
    assert(CV.CovertVerToInt("1.2.3.4") == 1002003 and CV.Subtract("2.0.0", "1.0.0") == 1000000)
    mainRan = true
  )lua");
  StartHost();
}

}  // namespace
}  // namespace scripthost_test
