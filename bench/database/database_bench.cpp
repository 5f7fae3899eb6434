// The local database through the worker against the same work through the SQLite C API directly.
//
// Inserts: 10,000 rows of three columns.
// - In one transaction (BEGIN, the inserts, COMMIT; both sides) on a memory file system, where a
//   commit's fsync costs nothing, so the figures show the binding and the worker hand-off.
// - In autocommit mode on the temporary folder's disk: one fsync per row, so these lines are
//   disk-bound and show the disk, not the binding.
// Query: 10,000 rows of three columns into one flat list of values (the C API side reserves its
// list, as the worker's result does).
//
// Worker timings run from the first call until the worker has carried out the last item (the query:
// until its result has been handed back to the main thread and reached its callback); the
// one-per-frame hand-back of the inserts' callbacks is outside them. Their work runs on the worker
// thread, so rates are from wall time. The paired lines run both sides back to back in every
// iteration and report their time ratio (worker / C API).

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
#include "paired_ratio.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRows = 10000;
constexpr std::size_t kQueryCells = 2 + 3 + 3 * static_cast<std::size_t>(kRows);

// Where a benchmark's database lives: on a memory file system (fsync is free) or on the disk.
enum class Storage { Memory, Disk };

// A folder of its own, removed with everything in it.
class Folder {
 public:
  explicit Folder(Storage storage) {
    std::random_device rd;
    const fs::path memory = "/dev/shm";
    const fs::path root = storage == Storage::Memory && fs::is_directory(memory) ? memory : fs::temp_directory_path();
    path_ = root / ("vantor-bench-db-" + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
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

// Returns once the worker has carried out every item queued before.
void WaitForWorker() {
  auto done = std::make_shared<std::promise<void>>();
  auto ran = done->get_future();
  Vantor::ThreadWorkManager::instance()->AddWork(std::make_unique<MarkerItem>(done));
  ran.wait();
}

void Exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The C API side opens its database as the worker's connection does (no mutex of SQLite's own: one
// thread uses it at a time).
sqlite3* OpenLikeTheWorker(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  return db;
}

constexpr char kCreate[] = "CREATE TABLE t(id INTEGER, name TEXT, score REAL)";

void FillTable(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  Exec(db, kCreate);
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

// ---- inserts ----

// A fresh database with the table, opened through the worker's SQLite helper.
struct WorkerDatabase {
  explicit WorkerDatabase(Storage storage) : folder(storage), world(std::make_unique<engine::World>()) {
    db->InitConnection(folder.File("w.db"));
    db->SyncExecute(kCreate, {});
    Vantor::ThreadWorkManager::instance();
  }
  ~WorkerDatabase() {
    world.reset();
    Vantor::ThreadWorkManager::FinishRetiredWorkers();
  }
  Folder folder;
  std::unique_ptr<engine::World> world;
  std::shared_ptr<Vantor::SQLite> db = std::make_shared<Vantor::SQLite>();
};

// The timed part: the inserts queued, until the worker has carried them out.
double InsertThroughWorker(WorkerDatabase& w, bool transaction) {
  return vantor_bench::WallSeconds([&] {
    if (transaction) w.db->ASyncExecute(nullptr, nullptr, {}, "BEGIN", {});
    for (int i = 0; i < kRows; ++i)
      w.db->ASyncExecute(nullptr, nullptr, {}, "INSERT INTO t VALUES(@a0, @a1, @a2)",
                         {engine::Variant(i), engine::Variant("player"), engine::Variant(i * 0.5)});
    if (transaction) w.db->ASyncExecute(nullptr, nullptr, {}, "COMMIT", {});
    WaitForWorker();
  });
}

struct CApiDatabase {
  explicit CApiDatabase(Storage storage) : folder(storage) {
    db = OpenLikeTheWorker(folder.File("c.db"));
    Exec(db, kCreate);
  }
  ~CApiDatabase() { sqlite3_close(db); }
  Folder folder;
  sqlite3* db = nullptr;
};

double InsertThroughCApi(CApiDatabase& c, bool transaction) {
  return vantor_bench::WallSeconds([&] {
    if (transaction) Exec(c.db, "BEGIN");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(c.db, "INSERT INTO t VALUES(?1, ?2, ?3)", -1, &stmt, nullptr);
    for (int i = 0; i < kRows; ++i) {
      sqlite3_bind_int64(stmt, 1, i);
      sqlite3_bind_text(stmt, 2, "player", -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(stmt, 3, i * 0.5);
      sqlite3_step(stmt);
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    if (transaction) Exec(c.db, "COMMIT");
  });
}

// Argument: 1 for one transaction on the memory file system, 0 for autocommit on the disk.
template <class Database, double (*Insert)(Database&, bool)>
void BM_Inserts(benchmark::State& state) {
  const bool transaction = state.range(0) == 1;
  for (auto _ : state) {
    state.PauseTiming();
    auto database = std::make_unique<Database>(transaction ? Storage::Memory : Storage::Disk);
    state.ResumeTiming();
    state.SetIterationTime(Insert(*database, transaction));
    state.PauseTiming();
    database.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.SetLabel(transaction ? "rows/s, one transaction, memory file system" : "rows/s, autocommit, disk-bound");
}

void BM_InsertsThroughWorker(benchmark::State& state) { BM_Inserts<WorkerDatabase, InsertThroughWorker>(state); }
void BM_InsertsThroughCApi(benchmark::State& state) { BM_Inserts<CApiDatabase, InsertThroughCApi>(state); }

void BM_InsertsWorkerAgainstCApi(benchmark::State& state) {
  vantor_bench::PairedTimes times;
  for (auto _ : state) {
    CApiDatabase c(Storage::Memory);
    WorkerDatabase w(Storage::Memory);
    const double capi = InsertThroughCApi(c, true);
    const double worker = InsertThroughWorker(w, true);
    times.Add(capi, worker);
    state.SetIterationTime(worker);
  }
  times.Report(state, "capi", "worker", kRows);
  state.SetLabel("one transaction, memory file system");
}

// ---- query ----

struct QueryFixture {
  QueryFixture() : folder(Storage::Memory) { FillTable(folder.File("q.db")); }
  Folder folder;
};

struct WorkerQuery {
  explicit WorkerQuery(const QueryFixture& f) : world(std::make_unique<engine::World>()) {
    db->InitConnection(f.folder.File("q.db"));
  }
  ~WorkerQuery() {
    world.reset();
    Vantor::ThreadWorkManager::FinishRetiredWorkers();
  }
  // Queued, carried out, handed back and seen by its callback.
  double Run() {
    bool answered = false;
    const double seconds = vantor_bench::WallSeconds([&] {
      db->ASyncQuery(
          [&](const std::vector<engine::Variant>& result, const std::any&) {
            cells = result.size();
            answered = true;
          },
          nullptr, {}, "SELECT id, name, score FROM t", {});
      WaitForWorker();
      while (!answered) world->RunFrame(1.0 / 30);
    });
    world->RunFrame(1.0 / 30);  // hands back the marker of WaitForWorker
    return seconds;
  }
  std::unique_ptr<engine::World> world;
  std::shared_ptr<Vantor::SQLite> db = std::make_shared<Vantor::SQLite>();
  std::size_t cells = 0;
};

struct CApiQuery {
  explicit CApiQuery(const QueryFixture& f) {
    db = OpenLikeTheWorker(f.folder.File("q.db"));
    sqlite3_prepare_v2(db, "SELECT id, name, score FROM t", -1, &stmt, nullptr);
  }
  ~CApiQuery() {
    sqlite3_finalize(stmt);
    sqlite3_close(db);
  }
  // The same flat list: the column count, the row count and the names first, then the values.
  double Run() {
    return vantor_bench::WallSeconds([&] {
      std::vector<Vantor::SqlValue> values;
      values.reserve(kQueryCells);
      values.emplace_back(std::int64_t{3});
      values.emplace_back(std::int64_t{0});
      for (int c = 0; c < 3; ++c) values.emplace_back(std::string(sqlite3_column_name(stmt, c)));
      std::int64_t rows = 0;
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        values.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt, 0)));
        values.emplace_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                        static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1))));
        values.emplace_back(sqlite3_column_double(stmt, 2));
        ++rows;
      }
      values[1] = rows + 1;
      sqlite3_reset(stmt);
      cells = values.size();
      benchmark::DoNotOptimize(values.data());
    });
  }
  sqlite3* db = nullptr;
  sqlite3_stmt* stmt = nullptr;
  std::size_t cells = 0;
};

template <class Query>
void BM_Query(benchmark::State& state) {
  QueryFixture fixture;
  Query query(fixture);
  for (auto _ : state) state.SetIterationTime(query.Run());
  if (query.cells != kQueryCells) state.SkipWithError("wrong result size");
  state.SetItemsProcessed(state.iterations() * kRows);
  state.SetLabel("rows/s");
}

void BM_QueryThroughWorker(benchmark::State& state) { BM_Query<WorkerQuery>(state); }
void BM_QueryThroughCApi(benchmark::State& state) { BM_Query<CApiQuery>(state); }

void BM_QueryWorkerAgainstCApi(benchmark::State& state) {
  QueryFixture fixture;
  WorkerQuery worker(fixture);
  CApiQuery capi(fixture);
  vantor_bench::PairedTimes times;
  for (auto _ : state) {
    const double c = capi.Run();
    const double w = worker.Run();
    times.Add(c, w);
    state.SetIterationTime(w);
  }
  if (worker.cells != kQueryCells || capi.cells != kQueryCells) state.SkipWithError("wrong result size");
  times.Report(state, "capi", "worker", kRows);
}

}  // namespace

// The disk-bound lines take seconds (one fsync per row): one iteration each.
BENCHMARK(BM_InsertsThroughWorker)->ArgName("transaction")->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_InsertsThroughCApi)->ArgName("transaction")->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_InsertsThroughWorker)->ArgName("transaction")->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_InsertsThroughCApi)->ArgName("transaction")->Arg(0)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_InsertsWorkerAgainstCApi)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);
BENCHMARK(BM_QueryThroughWorker)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_QueryThroughCApi)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_QueryWorkerAgainstCApi)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(200);
