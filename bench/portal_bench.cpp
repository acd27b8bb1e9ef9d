// The frames around a visit of the bonus world, autoplayed at level 1: the worst frame from a
// second before the player enters (the scene loads, the swirl grows) to two seconds after it is
// in, and the same around its return. Each must stay well under a 60 Hz frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerMovement.h"

namespace {

// Plays level 1 from start to finish inside one iteration, storing a time per frame, and only then
// looks for the slow frames around each entry and exit.
void BM_FramesAroundTheBonusWorld(benchmark::State& state) {
    Engine::Debug::SetMinimumLevel(Engine::LogLevel::Error);
    double entering = 0, leaving = 0, worst = 0;
    int visits = 0;
    for (auto _ : state) {
        // The random suffix keeps runs from sharing a data directory.
        auto dir = std::filesystem::temp_directory_path() /
                   ("vantora-bench-portal-" + std::to_string(std::random_device{}()));
        Vantora::App::Options o;
        o.headless = true;
        o.autoplay = true;
        o.dataDir = dir.string();
        o.seed = static_cast<uint32_t>(state.range(0));
        o.seedGiven = true;
        o.level = 1;
        std::vector<double> micros;
        std::vector<int> entries, exits;
        {
            // The app has its own block so that it is destroyed before remove_all deletes its
            // directory.
            Vantora::App::GameApp app(o);
            if (!app.Start()) {
                state.SkipWithError("the game did not start");
                return;
            }
            bool inside = false;
            // Autoplay ends the loop by leaving level 1; otherwise 9000 frames, 150 seconds at 60
            // Hz, are the limit.
            for (int frame = 0; frame < 9000 && Vantora::GameManager::Level() == 1; ++frame) {
                auto start = std::chrono::steady_clock::now();
                app.RunFrame();
                // One entry per frame keeps the index into micros equal to the frame number, which
                // entries and exits rely on.
                micros.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                        .count());
                // The lookup comes after the clock is read, so it is not timed. No player counts
                // as outside.
                auto* player = Engine::FindObjectOfType<Vantora::PlayerMovement>();
                bool now = player && player->InPortal();
                if (now && !inside) entries.push_back(frame);
                if (!now && inside) exits.push_back(frame);
                inside = now;
            }
        }
        std::filesystem::remove_all(dir);
        // Takes the half-open range from..to, cut to the frames that exist. Frame 0 is left out,
        // so start-up cost does not count.
        auto worstIn = [&](int from, int to) {
            double w = 0;
            for (int f = std::max(from, 1); f < std::min<int>(to, static_cast<int>(micros.size())); ++f)
                w = std::max(w, micros[f]);
            return w;
        };
        // An entry at frame 500 covers frames 440 to 619.
        for (int f : entries) entering = std::max(entering, worstIn(f - 60, f + 120));
        for (int f : exits) leaving = std::max(leaving, worstIn(f - 60, f + 120));
        worst = std::max(worst, worstIn(1, static_cast<int>(micros.size())));
        // Counts exits, so a visit still going on when the loop ends is not included.
        visits += static_cast<int>(exits.size());
    }
    state.counters["visits"] = visits;
    state.counters["enterWorstMs"] = entering / 1000.0;
    state.counters["leaveWorstMs"] = leaving / 1000.0;
    state.counters["worstAfterFirstMs"] = worst / 1000.0;
}
BENCHMARK(BM_FramesAroundTheBonusWorld)->Arg(1)->Arg(7)->Arg(9)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
