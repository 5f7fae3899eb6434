// The local database through the worker against the same work through the SQLite C API directly.
// Worker timings run from the first call until the worker has carried out the last item; the
// one-per-frame hand-back is outside them (except the one hand-back of the query's result).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <future>
#include <memory>
#include <random>
#include <string>

#include "engine/core/world.h"
#include "foundation/database/sqlite.h"
#include "foundation/database/thread_work_manager.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRows = 10000;

class Folder {
 public:
  Folder() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("vantor-bench-db-" + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~Folder() { fs::remove_all(path_); }
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

class MarkerItem : public Vantor::ThreadWorkItem {
 public:
  explicit MarkerItem(std::shared_ptr<std::promise<void>> done) {
    work = [done](std::any&) { done->set_value(); };
  }
};

void WaitForWorker() {
  auto done = std::make_shared<std::promise<void>>();
  auto ran = done->get_future();
  Vantor::ThreadWorkManager::instance()->AddWork(std::make_unique<MarkerItem>(done));
  ran.wait();
}

void Exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void FillTable(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  Exec(db, "CREATE TABLE t(id INTEGER, name TEXT, score REAL)");
  Exec(db, "BEGIN");
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?1, ?2, ?3)", -1, &stmt, nullptr);
  for (int i = 0; i < kRows; ++i) {
    sqlite3_bind_int(stmt, 1, i);
    sqlite3_bind_text(stmt, 2, "player", -1, SQLITE_STATIC);
    sqlite3_bind_double(stmt, 3, i * 0.5);
    sqlite3_step(stmt);
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

void BM_InsertsThroughWorker(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Folder folder;
    auto world = std::make_unique<engine::World>();
    auto db = std::make_shared<Vantor::SQLite>();
    db->InitConnection(folder.File("w.db"));
    db->SyncExecute("CREATE TABLE t(id INTEGER, name TEXT, score REAL)", {});
    Vantor::ThreadWorkManager::instance();
    state.ResumeTiming();
    for (int i = 0; i < kRows; ++i)
      db->ASyncExecute(nullptr, nullptr, {}, "INSERT INTO t VALUES(@a0, @a1, @a2)",
                       {engine::Variant(i), engine::Variant("player"), engine::Variant(i * 0.5)});
    WaitForWorker();
    state.PauseTiming();
    world.reset();
    Vantor::ThreadWorkManager::FinishRetiredWorkers();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_InsertsThroughCApi(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Folder folder;
    sqlite3* db = nullptr;
    sqlite3_open(folder.File("c.db").c_str(), &db);
    Exec(db, "CREATE TABLE t(id INTEGER, name TEXT, score REAL)");
    state.ResumeTiming();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?1, ?2, ?3)", -1, &stmt, nullptr);
    for (int i = 0; i < kRows; ++i) {
      sqlite3_bind_int64(stmt, 1, i);
      sqlite3_bind_text(stmt, 2, "player", -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(stmt, 3, i * 0.5);
      sqlite3_step(stmt);
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    state.PauseTiming();
    sqlite3_close(db);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_QueryThroughWorker(benchmark::State& state) {
  Folder folder;
  FillTable(folder.File("q.db"));
  auto world = std::make_unique<engine::World>();
  auto db = std::make_shared<Vantor::SQLite>();
  db->InitConnection(folder.File("q.db"));
  std::size_t cells = 0;
  for (auto _ : state) {
    db->ASyncQuery([&](const std::vector<engine::Variant>& result, const std::any&) { cells = result.size(); }, nullptr,
                   {}, "SELECT id, name, score FROM t", {});
    WaitForWorker();
    world->RunFrame(1.0 / 30);  // hands the result back (and converts it for the callback)
    world->RunFrame(1.0 / 30);  // the marker item
  }
  if (cells != 2 + 3 + 3 * static_cast<std::size_t>(kRows)) state.SkipWithError("wrong result size");
  state.SetItemsProcessed(state.iterations() * kRows);
  world.reset();
  Vantor::ThreadWorkManager::FinishRetiredWorkers();
}

void BM_QueryThroughCApi(benchmark::State& state) {
  Folder folder;
  FillTable(folder.File("q.db"));
  sqlite3* db = nullptr;
  sqlite3_open(folder.File("q.db").c_str(), &db);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT id, name, score FROM t", -1, &stmt, nullptr);
  for (auto _ : state) {
    std::vector<Vantor::SqlValue> values;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      values.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt, 0)));
      values.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))));
      values.emplace_back(sqlite3_column_double(stmt, 2));
    }
    sqlite3_reset(stmt);
    benchmark::DoNotOptimize(values.data());
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kRows);
}

}  // namespace

BENCHMARK(BM_InsertsThroughWorker)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_InsertsThroughCApi)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_QueryThroughWorker)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueryThroughCApi)->Unit(benchmark::kMillisecond);
