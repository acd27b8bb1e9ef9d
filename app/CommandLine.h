#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/AutopilotModel.h"

namespace Vantora::App {

// About 190 days at 60 frames a second: beyond it a frame count is a typo, not a plan.
constexpr long long MaxFrames = 1'000'000'000;

struct Options {
    bool headless = false;
    long long frames = -1;  // run until quit when negative
    uint32_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    bool automation = false;
    bool bench = false;
    bool benchDraws = false;  // the bench also breaks fragments and triangles down by mesh
    bool autoplay = false;
    AutopilotModel autoplayModel = AutopilotModel::Perfect;  // `--autoplay human` plays as a hand would
    int level = -1;          // saved level to set before the first frame, when given
    std::string screenshot;  // PNG written after frame `atFrame`
    long long atFrame = -1;
    int windowWidth = 540, windowHeight = 960;
    bool windowGiven = false;  // --window was asked for
    bool fullscreen = false;
    std::string ads = "ready";  // ready | none | skip: the local advertising service
};

// Parses the command line. Returns an exit code when the program should stop at once
// (0 after --help or --version, 2 on a bad option, with a one-line message), nothing otherwise.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);

// `$XDG_DATA_HOME/vantora`, or `~/.local/share/vantora`.
std::string DefaultDataDir();

}  // namespace Vantora::App
