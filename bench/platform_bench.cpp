// What the local platform services cost the frame they are called in. Budget: a journal line or a
// leaderboard report well under a millisecond, so a level's end never drops a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/platform/EventJournal.h"
#include "engine/platform/GameServices.h"

using namespace Engine;

namespace {

std::filesystem::path BenchDir() {
    auto dir =
        std::filesystem::temp_directory_path() / ("vantora-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    return dir;
}

// One event as the level's end sends it, appended to the file with its own write.
void BM_JournalRecord(benchmark::State& state) {
    auto dir = BenchDir();
    {
        EventJournal journal(dir);
        for (auto _ : state) {
            journal.Record({"analytics",
                            "level_end",
                            {{"level", int64_t{3}}, {"successfully_finished", std::string("true")}}});
            if (journal.Take().empty()) state.SkipWithError("lost");
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_JournalRecord);

// A balance report into the leaderboard file: one committed upsert.
void BM_LeaderboardReport(benchmark::State& state) {
    auto dir = BenchDir();
    {
        GameServices services(dir);
        services.Initialize();
        int64_t score = 0;
        for (auto _ : state) services.ReportScore("Score", ++score, "2026-12-24");
        benchmark::DoNotOptimize(services.Best("Score"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LeaderboardReport)->Unit(benchmark::kMicrosecond);

}  // namespace
