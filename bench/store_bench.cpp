// The cost of a settings-store write and read (the money counter writes on every coin), with the cost of
// syncing the disk at every commit beside it for comparison.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/settings_store.h"

namespace {

// A folder on the disk the store would use (not a memory file system), removed at the end.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dartblink-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A store as the game finds it: a few dozen keys already there.
void Fill(engine::SettingsStore& store) {
    for (int i = 0; i < 40; ++i) store.SetInt("Hint" + std::to_string(i), i % 3 - 1);
    store.SetInt("TotalMoney", 0);
}

void BM_SetInt(benchmark::State& state) {
    BenchFolder folder;
    engine::SettingsStore store(folder.path());
    if (!store.persistent()) state.SkipWithError("no store file");
    Fill(store);
    int money = 0;
    for (auto _ : state) store.SetInt("TotalMoney", money += 5);
    if (store.unsavedCount() != 0) state.SkipWithError("writes failed");
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    BenchFolder folder;
    engine::SettingsStore store(folder.path());
    Fill(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("TotalMoney", 0));
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

// Baseline: the same upsert in raw SQLite, write-ahead journal, with the disk synced at every commit
// (synchronous=FULL) against the store's choice (NORMAL).
void BM_RawUpsert(benchmark::State& state) {
    const bool full = state.range(0) == 1;
    BenchFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open((folder.path() / "raw.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    int money = 0;
    for (auto _ : state) {
        sqlite3_bind_text(upsert, 1, "TotalMoney", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, money += 5);
        if (sqlite3_step(upsert) != SQLITE_DONE) state.SkipWithError("write failed");
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    state.SetLabel(full ? "synchronous=FULL" : "synchronous=NORMAL");
}
BENCHMARK(BM_RawUpsert)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
