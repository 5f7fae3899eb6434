// The loader from Lua: the sample demo script runs against the packed sample bundles, through the
// exported classes (requests by name with callbacks, a group from a table, a language table).

#include "core_fixture.h"
#include "foundation/foundation_exports.h"
#include "pack_samples.h"
#include "script/script_server.h"

namespace loader_core_test {
namespace {

// Runs Lua scripts against the loader through its exported classes, with real bundles packed or
// written into a test folder. Each test starts a script server, lets a script issue requests, then
// advances the loader until a condition holds and reads the results back from Lua globals. Exports
// must be registered before the server starts, since starting binds them. The server is closed
// before the base fixture is torn down, so no script outlives the world it calls into.
class ScriptTest : public CoreTest {
 protected:
  void SetUp() override {
    Vantor::RegisterFoundationExports();
    CoreTest::SetUp();
    server_ = std::make_unique<script::ScriptServer>();
    script::StartOptions options;
    // Binding on the calling thread means it has finished when Start returns, so IsBound can be
    // asserted straight away.
    options.bindOnWorker = false;
    server_->Start(std::move(options));
    ASSERT_TRUE(server_->IsBound());
  }
  void TearDown() override {
    server_->Close();
    server_.reset();
    CoreTest::TearDown();
  }
  std::unique_ptr<script::ScriptServer> server_;
};

TEST_F(ScriptTest, TheSampleDemoLoadsBundlesByRequestWithDependencies) {
  // Bundles are written under hashed names, so every later lookup by readable name has to go
  // through GetRightFileName.
  PackSamples(Unpacked());
  // Language tables ship in the app content itself.
  const std::string table = CUtils::GetRightFileName("lan+english.u3d");
  fs::create_directories(AppContent());
  fs::copy_file(Unpacked() / table, AppContent() / table);
  // The loader resolves bundles and their dependencies from this manifest, so it must be in place
  // before the demo script makes its first request.
  ManifestManager::fileManifest =
      ManifestManager::ReadFileManifest((Unpacked() / CUtils::GetRightFileName("filemanifest.u3d")).string(), true);
  ASSERT_TRUE(ManifestManager::fileManifest);
  server_->DoString("dofile('" + std::string(VANTOR_SAMPLES_DIR) + "/loader_demo.lua')", "=demo");
  script::LuaFunction poll = server_->GetFunction("demo_poll");
  // The demo signals its end through a global. That global may still be nil early on, hence the
  // nil test before AsBool, and demo_poll is called once per round until the flag is true.
  ASSERT_TRUE(RunUntil([&] {
    if (!server_->GetGlobal("demo_done").IsNil() && server_->GetGlobal("demo_done").AsBool()) return true;
    poll.Call();
    return false;
  }));
  engine::Variant lines = server_->GetGlobal("demo_lines");
  std::vector<std::string> text;
  for (const auto& l : lines.AsList()) text.push_back(l.AsString());
  // Gives the index of a line, or text.size() when it is absent. "Less than size" therefore means
  // the line was printed, and comparing two indexes compares their order.
  auto at = [&](const std::string& line) {
    return std::find(text.begin(), text.end(), line) - text.begin();
  };
  const std::string shared = "opened " + CUtils::GetRightFileName("shared.u3d");
  const std::string ui = "opened " + CUtils::GetRightFileName("ui.u3d");
  const std::string heroes = "opened " + CUtils::GetRightFileName("heroes.u3d");
  // This has to hold before the order checks: once heroes is known to be present, a missing
  // dependency would have index size and fail the comparison.
  ASSERT_LT(at(heroes), static_cast<std::ptrdiff_t>(text.size()));
  // Both dependencies must open before heroes; their order relative to each other is left open.
  EXPECT_LT(at(shared), at(heroes));
  EXPECT_LT(at(ui), at(heroes));
  EXPECT_LT(at("hero = {\"name\": \"Ann\", \"level\": 3}\n"), static_cast<std::ptrdiff_t>(text.size()));
  EXPECT_LT(at("title = Vantor\n"), static_cast<std::ptrdiff_t>(text.size()));
  EXPECT_LT(at("group done, errors: false"), static_cast<std::ptrdiff_t>(text.size()));
  EXPECT_LT(at("greeting = Hello from the sample table"), static_cast<std::ptrdiff_t>(text.size()));
}

// Scripts name asset kinds by the engine's asset class names.
TEST_F(ScriptTest, AssetLoadTypesReadAsTheirClassNames) {
  server_->DoString(
      "local C = Vantor.Loader.CacheManager\n"
      "type_names = C.Typeof_Texture2D.name .. ' ' .. C.Typeof_AudioClip.name .. ' ' .. C.Typeof_Object.name",
      "=types");
  // The names come without a namespace. A missing name would already fail in the script, as Lua
  // cannot concatenate nil.
  EXPECT_EQ(server_->GetGlobal("type_names").AsString(), "Texture2D AudioClip Object");
}

// The loader's events are fields a script assigns, and a script queues its own group.
TEST_F(ScriptTest, EventsAreAssignedAsFieldsAndAScriptQueuesItsOwnGroup) {
  // Two assets share one bundle: the group loads "title" through a callback, and the later
  // coroutine load uses "motto".
  WriteBundle(Unpacked(), CUtils::GetRightFileName("ui.u3d"), {{"title", "Vantor"}, {"motto", "onwards"}});
  IndexAndLoad(Unpacked());
  // Passes the hashed name to Lua, as the script's requests need the name the bundle was written
  // under.
  server_->SetGlobal("UI", engine::Variant(CUtils::GetRightFileName("ui.u3d")));
  // Enqueue is used both with a single request and with a table of requests, which together give a
  // count of 2. The second names a bundle that does not exist, so one group covers success and
  // failure.
  server_->DoString(R"lua(
    local RL, CM = Vantor.Loader.ResourcesLoader, Vantor.Loader.CacheManager
    events = {}
    local function note(text) events[#events + 1] = text end
    RL.OnAllComplete = function() note("all complete") end
    RL.OnProgress = function(e) if e.current == e.total then note("progress complete") end end
    RL.OnAssetBundleComplete = function(req, bundle) note("bundle " .. tostring(bundle ~= nil)) end
    RL.OnAssetBundleErr = function(req) note("bundle failed " .. req.key) end
    for _, name in ipairs({ "OnAllComplete", "OnProgress", "OnAssetBundleComplete", "OnAssetBundleErr" }) do
      assert(type(RL[name]) == "function", name .. " reads back as " .. type(RL[name]))
    end
    local group = Vantor.Loader.BundleGroundQueue.Get()
    group.priority = 3
    group.onComplete = function(hasError) note("group error " .. tostring(hasError)) end
    group.onProgress = function(e) note("group " .. e.current .. "/" .. e.total) end
    group:Enqueue(Vantor.Loader.CRequest.Create(UI, "title", CM.Typeof_String, function(req) title = req.data end, nil, nil, nil))
    group:Enqueue({ Vantor.Loader.CRequest.Create("missing.u3d", "x", CM.Typeof_String, nil,
                                                  function(req) note("request failed") end, nil, nil) })
    assert(group.priority == 3 and group.Count == 2 and group.totalCount == 2 and not group.IsDown)
    RL.LoadGroupAsset(group)
  )lua",
                    "=events");
  // Looks for an exact line among those the script's handlers recorded. It reads the global afresh
  // on each call, because the list grows while the loader runs.
  auto noted = [&](const std::string& text) {
    const engine::Variant events = server_->GetGlobal("events");
    if (events.GetKind() != engine::Variant::Kind::List) return false;  // none yet
    for (const engine::Variant& e : events.AsList())
      if (e.AsString() == text) return true;
    return false;
  };
  // Waits for the loader's final event, so that the notes checked below have all been recorded by
  // then.
  ASSERT_TRUE(RunUntil([&] { return noted("all complete"); }));
  // Only presence is checked, not order. "group 2/2" shows that a failed request still counts
  // towards progress, while the failure itself turns the group's error flag true.
  for (const char* text : {"bundle true", "request failed", "group error true", "progress complete", "group 2/2"})
    EXPECT_TRUE(noted(text)) << text;
  EXPECT_TRUE(noted("bundle failed missing.u3d"));
  EXPECT_EQ(server_->GetGlobal("title").AsString(), "Vantor");

  // A text loaded by waiting across frames is the text, as a callback's request data is.
  server_->DoString(R"lua(
    local RL, CM = Vantor.Loader.ResourcesLoader, Vantor.Loader.CacheManager
    RL.OnAllComplete = nil
    assert(RL.OnAllComplete == nil)
    waiting = RL.LoadAssetCoroutine(UI, "motto", CM.Typeof_String, 0)
  )lua",
                    "=wait");
  // The loader is done with the request (and gives it back to its pool) before the script looks.
  ASSERT_TRUE(RunUntil([&] { return ResourcesLoader::IsIdle(); }));
  // The waiting object stays usable after its request has been recycled, so it must hold the
  // result itself.
  ASSERT_TRUE(RunUntil([&] {
    server_->DoString("done = waiting:IsDone()", "=poll");
    return server_->GetGlobal("done").AsBool();
  }));
  server_->DoString("motto = waiting:GetAsset()", "=result");
  const engine::Variant motto = server_->GetGlobal("motto");
  // The kind is checked first, so that a wrapped asset object cannot pass for the plain text.
  ASSERT_EQ(motto.GetKind(), engine::Variant::Kind::String);
  EXPECT_EQ(motto.AsString(), "onwards");
}

// A request's HTTP headers, error and override from Lua: read as empty texts before anything set
// them, and gone once the request has been given back and taken again.
TEST_F(ScriptTest, HeadersErrorAndOverrideReadEmptyUntilSetAndAfterReuse) {
  // Unset values must read as "" and not nil, which the equality checks would reject. The URL
  // check compares only the last 8 characters, the length of "ui/a.u3d", so it does not depend on
  // the base address. The final check fails if the released request kept its X-One header.
  server_->DoString(R"lua(
    local CRequest = Vantor.Loader.CRequest
    local function check(req, header)
      assert(req:GetHeader("X-One") == header, "header " .. tostring(req:GetHeader("X-One")))
      assert(req:GetResponseHeader("ETag") == "" and req.error == "" and req.overrideUrl == "" and req.overrideHost == "")
    end
    local req = CRequest.Get()
    check(req, "")
    req.relativeUrl = "ui/a.u3d"
    req:SetHeader("X-One", "1")
    check(req, "1")
    assert(req.url:sub(-#"ui/a.u3d") == "ui/a.u3d", req.url)
    CRequest.Release(req)
    local again = CRequest.Get()
    check(again, "")
    CRequest.Release(again)
    checked = true
  )lua",
                    "=headers");
  // The flag is set on the script's last line, so true means that every assert before it passed.
  EXPECT_TRUE(server_->GetGlobal("checked").AsBool());
}

}  // namespace
}  // namespace loader_core_test
