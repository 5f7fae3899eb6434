// The script-visible surface of files, archives, diagnostics and the database, driven from Lua.

#include "foundation/foundation_exports.h"

#include <gtest/gtest.h>

#include "engine/content/bundle.h"
#include "engine/content/bundle_writer.h"
#include "engine/core/scene_object.h"
#include "engine/core/type_registry.h"
#include "foundation/bytes.h"
#include "foundation/database/thread_work_manager.h"
#include "foundation/diagnostics/debug_components.h"
#include "foundation/diagnostics/fps.h"
#include "test_support/script_runner.h"
#include "../test_support.h"
#include "../database/worker_support.h"

namespace {

using namespace foundation_test;

// Drives the exported file, archive, database and diagnostics functions from Lua, then checks from
// C++ what reached the disk, the log or the database. SetUp registers the exports before it starts
// the script state and hands scripts the temporary folder as TEMP. Run feeds chunks to that one
// state, so a global such as events outlives its chunk within a test. Asynchronous database calls
// need Settle between the chunk that issues them and the chunk that checks them, because their
// callbacks arrive while frames run.
class FileAndDatabaseExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Vantor::RegisterFoundationExports();
    Vantor::RegisterFoundationExports();  // idempotent
    ASSERT_NO_FATAL_FAILURE(lua_.Start());
    lua_.Server().SetGlobal("TEMP", engine::Variant(env.Root().string()));
  }

  void Run(const std::string& code) { lua_.Run(code, "=file_and_database_exports_test"); }
  // Runs frames until the worker's results are all handed back.
  void Settle(int frames = 10) {
    // One round is not enough: a callback run in a frame may queue more work, as the chained query
    // in DatabaseFromScripts does, and that needs another wait and another frame.
    for (int i = 0; i < frames; ++i) {
      // Current() may be null, and then the round only runs a frame.
      if (auto* manager = Vantor::ThreadWorkManager::Current()) WaitForWorker(*manager);
      RunFrames(env.World(), 1);
    }
  }

  // Declared before lua_ and so destroyed after it: the script state goes away while the world
  // still exists.
  TempWorld env{FoundationWorld()};
  vantor_test::ScriptRunner lua_;
};

TEST_F(FileAndDatabaseExportsTest, FileHelperFromScripts) {
  // The raw string leaves \0 for Lua to decode, so the saved text is 11 bytes with a real zero in
  // the middle, and a reader that stopped at the zero would fail. The second rename returns false
  // because the first one moved the source away. A CRC of 0 is the answer for a file that does not
  // exist.
  Run(R"lua(
    local F = Vantor.Utils.FileHelper
    F.SavePersistentFile("hello\0bytes", "saves/one.dat")
    assert(F.ReadPersistentFile("saves/one.dat") == "hello\0bytes")
    assert(F.PersistentFileExists("saves/one.dat"))
    assert(F.ReadPersistentFile("missing.dat") == nil)
    assert(F.ChangePersistentFileName("saves/one.dat", "saves/two.dat") == true)
    assert(F.ChangePersistentFileName("saves/one.dat", "saves/two.dat") == false)
    -- A name leaving the persistent folder is refused: nothing is read, written or found.
    F.SavePersistentFile("evil", "../../escape.txt")
    assert(F.ReadPersistentFile("../../escape.txt") == nil)
    assert(F.PersistentFileExists("../../escape.txt") == false)
    local full = Vantor.Utils.CUtils.realPersistentDataPath .. "/saves/two.dat"
    assert(F.FileExists(full) and F.ReadText(full) == "hello\0bytes")
    assert(F.ComputeCrc32(full) == F.ComputeCrc32(full) and F.ComputeCrc32(full .. "x") == 0)
    F.DeletePersistentDirectoryFiles(nil)
    assert(not F.FileExists(full))
    F.CheckCreateFilePathDirectory(TEMP .. "/made/here/file.txt")
  )lua");
  EXPECT_TRUE(fs::is_directory(env.Root() / "made/here"));
  // Looks at the disk itself, since the chunk could see the refusal only through the same helper's
  // answers.
  EXPECT_FALSE(fs::exists(env.Root() / "escape.txt"));
}

TEST_F(FileAndDatabaseExportsTest, ConfigBundleTextsReachAScriptFunction) {
  engine::BundleWriter writer("config");
  writer.AddAsset(engine::AssetType::Text, "first", Vantor::ToBytes("one"));
  // Placed between the two texts to show that an asset of another type is skipped without ending
  // the walk or changing the order.
  writer.AddAsset(engine::AssetType::Bytes, "raw", Vantor::ToBytes("skip"));
  writer.AddAsset(engine::AssetType::Text, "second", Vantor::ToBytes("two"));
  engine::Bundle* bundle = engine::Bundle::OpenBytes(writer.Build());
  ASSERT_NE(bundle, nullptr);
  lua_.Server().SetGlobal("CONFIG", engine::Variant(engine::Ref<engine::Object>(bundle)));
  // An object of the wrong type must raise an error that names the expected type. The last
  // argument of find turns patterns off, so "Bundle" is searched for literally.
  Run(R"lua(
    local F = Vantor.Utils.FileHelper
    local seen = {}
    F.UnpackConfigAssetBundleFn(CONFIG, function(name, text) seen[#seen + 1] = name .. "=" .. text end)
    assert(table.concat(seen, ",") == "first=one,second=two", table.concat(seen, ","))
    local ok, err = pcall(F.UnpackConfigAssetBundleFn, SceneObject("not a bundle"), function() end)
    assert(not ok and err:find("Bundle", 1, true), err)
  )lua");
  // Unloaded only after the chunk has finished with CONFIG.
  bundle->Unload(true);
}

TEST_F(FileAndDatabaseExportsTest, ZipHelperFromScripts) {
  WriteFile(env.Root() / "src/d/a.txt", "A");
  // The last argument of the Create calls is the base folder that entry names are relative to:
  // src/d/a.txt is stored as d/a.txt and unpacks under that path. An empty file list returns
  // false. UnpackZip takes the archive's bytes as a Lua string, not a path, and raises an error
  // when they are no archive.
  Run(R"lua(
    local Z = Vantor.Utils.ZipHelper
    assert(Z.CreateZip(TEMP .. "/s.zip", { TEMP .. "/src/d/a.txt" }, TEMP .. "/src") == true)
    assert(Z.CreateZip(TEMP .. "/none.zip", {}, nil) == false)
    Z.CreateGZip(TEMP .. "/s.tgz", { TEMP .. "/src/d/a.txt" }, TEMP .. "/src")
    Z.UnpackZipByPath(TEMP .. "/s.zip", TEMP .. "/outz")
    Z.ExtractGZipByPath(TEMP .. "/s.tgz", TEMP .. "/outt")
    local f = io.open(TEMP .. "/s.zip", "rb"); local bytes = f:read("*a"); f:close()
    Z.UnpackZip(bytes, nil)        -- into the real persistent folder
    Z.UnpackZip(nil, TEMP .. "/x")  -- nothing for nil
    assert(Z.OpenZipFile(TEMP .. "/s.zip", "d/a.txt") == nil)
    local ok, message = pcall(Z.UnpackZip, "not a zip", TEMP .. "/bad")
    assert(not ok and message:find("cannot open the archive"), message)
  )lua");
  EXPECT_EQ(ReadFile(env.Root() / "outz/d/a.txt"), "A");
  EXPECT_EQ(ReadFile(env.Root() / "outt/d/a.txt"), "A");
  // Written by UnpackZip(bytes, nil), where a nil target means the persistent folder.
  EXPECT_EQ(ReadFile(Persistent() / "d/a.txt"), "A");
  // With nil bytes not even the target folder is made.
  EXPECT_FALSE(fs::exists(env.Root() / "x"));
}

TEST_F(FileAndDatabaseExportsTest, AnEntryWhoseDataFailsFailsTheScriptsCall) {
  WriteFile(env.Root() / "src/big.bin", std::string(100000, 'b'));
  MakeStoredZips(env.Root() / "src", "big.bin", env.Root() / "big.zip", std::string(1000, 'b'));
  // An older file under the entry's name, so that a failed unpack can be seen to leave it alone.
  WriteFile(env.Root() / "out/big.bin", "earlier");
  // ZIP and REASON are placeholders which the script lambda fills in.
  const std::string unpack = R"lua(
    local ok, message = pcall(Vantor.Utils.ZipHelper.UnpackZipByPath, TEMP .. "/ZIP", TEMP .. "/out")
    assert(not ok and message:find("REASON", 1, true), message)
  )lua";
  auto script = [&](const std::string& zip, const std::string& reason) {
    std::string code = unpack;
    // The search is case-sensitive, so "ZipHelper" and "UnpackZipByPath" do not match, and the
    // first "ZIP" is the placeholder. A name with "ZIP" in capitals added earlier in the text
    // would break this.
    code.replace(code.find("ZIP"), 3, zip);
    code.replace(code.find("REASON"), 6, reason);
    return code;
  };
  Run(script("big.zip-damaged", "ZIP bad CRC"));
  {
    // The limit of 65536 bytes is below the entry's 100000, so writing fails part of the way
    // through. The block ends the limit's scope before the checks below.
    FileSizeLimit limit(64 * 1024);  // as a full disk
    Run(script("big.zip", "File too large"));
  }
  EXPECT_TRUE(ReadFile(env.Root() / "out/big.bin") == "earlier") << "the earlier copy was replaced";
  // Nothing may remain beside the earlier copy, such as a partly written file.
  EXPECT_EQ(ListTree(env.Root() / "out"), std::vector<std::string>{"big.bin"});
}

TEST_F(FileAndDatabaseExportsTest, DatabaseFromScripts) {
  // A result is one flat array: two sizes, the column names, then the cells row by row. Both sizes
  // are 3 here, for three columns and for two rows plus the heading row. With three columns the
  // second row starts at 2 + 3 + 3 + 1 = 9, so its NULL note is r[11]. The asynchronous query must
  // still see two rows, though an insert is queued after it.
  Run(R"lua(
    local db = SQLite()
    db:InitConnection(TEMP .. "/game.db")
    db:SyncExecute("CREATE TABLE t(id INTEGER, name TEXT, note TEXT)", nil)
    db:SyncExecute("INSERT INTO t VALUES(@a0, @a1, @a2)", { 1, "one", "x" })
    db:SyncExecute1("INSERT INTO t VALUES(@a0, @a1, NULL)", { 2, "two" })
    local r = db:SyncQuery("SELECT id, name, note FROM t ORDER BY id", nil)
    assert(r[1] == 3 and r[2] == 3 and r[3] == "id" and r[4] == "name" and r[5] == "note")
    assert(r[6] == 1 and r[7] == "one" and r[8] == "x")
    assert(r[9] == 2 and r[10] == "two" and r[11] == nil)  -- the NULL keeps its place
    assert(#db:SyncQuery1("SELECT * FROM nowhere", {}) == 0)

    local context = { tag = "ctx" }
    events = {}
    db:ASyncQuery(function(result, arg)
      events[#events + 1] = "rows " .. (result[2] - 1) .. " same context " .. tostring(arg == context)
    end, function(message, arg) events[#events + 1] = "unexpected error" end,
    context, "SELECT * FROM t WHERE id >= @a0", { 1 })
    -- A failed statement reports its error, then ends in the success callback like any call.
    db:ASyncExecute(function(arg) events[#events + 1] = "done " .. arg end,
      function(message, arg) events[#events + 1] = "error " .. arg .. " " .. tostring(message:find("no such table") ~= nil) end,
      "e", "INSERT INTO nowhere VALUES(1)", nil)
    -- A chain that passes only the success callback goes on past a failed step.
    db:ASyncQuery(function(result, arg)
      events[#events + 1] = "chain " .. arg .. " " .. #result
      db:ASyncExecute1(function() events[#events + 1] = "chain end" end, nil, nil,
        "INSERT INTO t VALUES(4, 'four', NULL)", nil)
    end, nil, "q", "SELECT * FROM nowhere", nil)
    db:ASyncExecute1(nil, nil, nil, "INSERT INTO t VALUES(3, 'three', NULL)", nil)

    local lock = SQLite.Locker
    SQLite.Locker = lock
    assert(SQLite.Locker == lock)
  )lua");
  Settle();
  // events was assigned without local, so this second chunk can read it. The order is part of the
  // check: the failed statement's error comes before its success callback, and the failed query
  // hands on an empty result, hence "chain q 0".
  Run(R"lua(
    local want = { "rows 2 same context true", "error e true", "done e", "chain q 0", "chain end" }
    assert(#events == #want, table.concat(events, "; "))
    for i = 1, #want do assert(events[i] == want[i], events[i]) end
  )lua");
  // Counted by the sqlite3 command-line tool, which must be installed: rows 1 and 2 come from the
  // synchronous inserts, 3 from the queued one and 4 from the chain.
  EXPECT_EQ(Shell("sqlite3 " + Quote(env.Root() / "game.db") + " 'SELECT count(*) FROM t'"), "4\n");
}

TEST_F(FileAndDatabaseExportsTest, DatabaseRefusesSqlWithANulFromScripts) {
  // The SQL before each NUL is valid by itself, so cutting the text there would run it. Refusal
  // means that "SELECT 1;" returns nothing and the first CREATE TABLE has no effect.
  Run(R"lua(
    local db = SQLite()
    db:InitConnection(TEMP .. "/nul.db")
    db:SyncExecute("CREATE TABLE t(a);\0", nil)           -- refused whole, and returns
    assert(#db:SyncQuery("SELECT 1;\0 SELECT 2", nil) == 0)
    db:SyncExecute("CREATE TABLE t(a)", nil)
    events = {}
    db:ASyncExecute(function() events[#events + 1] = "done" end,
      function(message) events[#events + 1] = message:find("NUL byte", 1, true) and "refused" or message end,
      nil, "INSERT INTO t VALUES(1);\0", nil)
    db:ASyncExecute1(function() events[#events + 1] = "next" end, nil, nil, "INSERT INTO t VALUES(2)", nil)
  )lua");
  Settle();
  Run(R"lua(
    assert(table.concat(events, " ") == "refused done next", table.concat(events, " "))
  )lua");
  // Only the 2 is stored: the insert of 1 did not run up to its NUL.
  EXPECT_EQ(Shell("sqlite3 " + Quote(env.Root() / "nul.db") + " 'SELECT group_concat(a) FROM t'"), "2\n");
}

TEST_F(FileAndDatabaseExportsTest, DiagnosticsFromScripts) {
  LogCapture log;
  Run(R"lua(
    RuntimePerformance.Begin("boot")
    RuntimePerformance.End("boot")
    RuntimePerformance.Save()
    RuntimePerformance.Clear()
    assert(ServerConsole.consoleDebug == false)
    ServerConsole.consoleDebug = true
    ServerConsole.onInput = function(text) return text end
    assert(ServerConsole.consoleDebug == true and type(ServerConsole.onInput) == "function")
    ServerConsole.onInput = nil
  )lua");
  EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "RuntimePerformance ==> boot Count = 1"), 1);
  // A static flag that the chunk set to true. It is put back because the chunk begins by asserting
  // that it is false.
  Vantor::ServerConsole::consoleDebug = false;
  // Scenes name these components; they are made by class name.
  engine::SceneObject* object = env.World().CreateObject("debug");
  for (const char* name : {"Vantor.Utils.FPS", "Vantor.Utils.ProfilerPanel", "InvokeUWA", "DebugLine", "MoskAnim",
                           "MoskBehaviour", "MoskComponent", "ServerConsole"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(engine::AddComponentByName(*object, name), nullptr);
  }
  // A result that is not null shows only that something was added; this shows that the name led to
  // the right type.
  EXPECT_NE(object->GetComponent<Vantor::Utils::FPS>(), nullptr);
}

}  // namespace
