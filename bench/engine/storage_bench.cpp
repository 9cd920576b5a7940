// Preference writes and reads on a file database with the game's durability settings
// (write-ahead log, synchronous=NORMAL): a write must cost microseconds, a read far less.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/database.h"
#include "engine/storage/prefs_store.h"

namespace {

// A database in a scratch folder, filled like a player's store, removed afterwards.
class ScratchPrefs {
public:
    ScratchPrefs() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "brickhaul-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        db_ = engine::Database::Open((folder_ / "progress.db").string());
        if (db_) prefs_ = std::make_unique<engine::PrefsStore>(*db_);
        if (prefs_)
            for (int i = 0; i < 200; ++i) prefs_->SetInt("filler" + std::to_string(i), i);
    }
    ~ScratchPrefs() {
        prefs_.reset();
        db_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    engine::PrefsStore* Prefs() { return prefs_.get(); }

private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::Database> db_;
    std::unique_ptr<engine::PrefsStore> prefs_;
};

void BM_PrefsSetIntOnFile(benchmark::State& state) {
    ScratchPrefs scratch;
    engine::PrefsStore* prefs = scratch.Prefs();
    if (!prefs) return state.SkipWithError("cannot open a database in the temp folder");
    int value = 0;
    for (auto _ : state) prefs->SetInt("currency", ++value);
}
BENCHMARK(BM_PrefsSetIntOnFile);

void BM_PrefsGetIntOnFile(benchmark::State& state) {
    ScratchPrefs scratch;
    engine::PrefsStore* prefs = scratch.Prefs();
    if (!prefs) return state.SkipWithError("cannot open a database in the temp folder");
    prefs->SetInt("currency", 250);
    for (auto _ : state) benchmark::DoNotOptimize(prefs->GetInt("currency"));
}
BENCHMARK(BM_PrefsGetIntOnFile);

}  // namespace
