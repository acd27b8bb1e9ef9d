#pragma once

#include <filesystem>
#include <random>
#include <string>

#include "app/GameApp.h"
#include "game/flow/GameManager.h"

namespace VantoraTest {

// How the autopilot's first attempt at a level ends.
enum class FirstAttempt { Won, Lost, Unfinished };

// Flies one attempt of `level` (0-based) with `seed`, headless, from a fresh data folder, with a
// screen (and so a camera) of 9:16 unless told otherwise.
inline FirstAttempt FlyFirstAttempt(
    uint32_t seed, int level, int maxFrames = 12000,
    Vantora::App::AutopilotModel model = Vantora::App::AutopilotModel::Perfect, int width = 540,
    int height = 960) {
    auto dir = std::filesystem::temp_directory_path() /
               ("vantora-probe-" + std::to_string(seed) + "-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    Vantora::App::Options o;
    o.headless = true;
    o.autoplay = true;
    o.dataDir = dir.string();
    o.seed = seed;
    o.seedGiven = true;
    o.level = level;
    o.autoplayModel = model;
    o.windowWidth = width;
    o.windowHeight = height;
    FirstAttempt result = FirstAttempt::Unfinished;
    {
        Vantora::App::GameApp app(o);
        if (app.Start()) {
            for (int frame = 0; frame < maxFrames; ++frame) {
                app.RunFrame();
                Vantora::GameState state = Vantora::GameManager::Instance->CurrentGameState();
                if (state == Vantora::GameState::Win) {
                    result = FirstAttempt::Won;
                    break;
                }
                if (state == Vantora::GameState::Lose) {
                    result = FirstAttempt::Lost;
                    break;
                }
            }
        }
    }
    std::filesystem::remove_all(dir);
    return result;
}

}  // namespace VantoraTest
