/*
 * Turns argv into an Options with CLI11. Options are declared first, bound to fields of the
 * caller's Options or to a local whose text needs more work. Parsing then fills them, and the
 * checks across options and the splitting of the window size follow in the same try block, so
 * their errors end like CLI11's own.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/flow/GameManager.h"

#include "app/DataLocation.h"

namespace Vantora::App {

namespace {

// An empty path would quietly mean the current folder or the default one; neither is what was asked.
const CLI::Validator NotEmpty(
    [](std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); },
    "PATH");

}  // namespace

// A variable that is set but empty counts as unset. The last resort is relative, so it depends on
// the current folder.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vantora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/vantora";
    return ".vantora";
}

// CLI11 writes into `options` while parsing, so after exit code 2 some fields may already have
// changed.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options) {
    CLI::App app{"Vantora: glide a winged flyer through a generated cave.", "vantora"};
    app.set_version_flag("--version", std::string("vantora ") + VANTORA_VERSION);
    app.footer("Scene data is read from " + SceneDataDir() + " ($VANTORA_SCENE_DATA overrides).");
    app.add_flag("--headless", options.headless, "No window, no GL, no audio device; virtual clock");
    // The range starts at 0, so the default of -1 cannot be typed and stays the sign of no limit.
    app.add_option("--frames", options.frames,
                   "Stop after N frames (at most " + std::to_string(MaxFrames) + ")")
        ->check(CLI::Range(0LL, MaxFrames));
    // The callback runs only when the option is present, which keeps `--seed 0` apart from no
    // seed.
    app.add_option("--seed", options.seed, "Seed of the random generator")->each([&](const std::string&) {
        options.seedGiven = true;
    });
    app.add_option("--data-dir", options.dataDir, "Where saved data and analytics live")->check(NotEmpty);
    app.add_flag("--automation", options.automation,
                 "Read JSON commands from standard input, answer on standard output");
    std::string model;
    // A bare `--autoplay` is valid and names no model, so the test after parsing is on count(),
    // not on `model`.
    auto* autoplay =
        app.add_option("--autoplay", model,
                       "The autopilot flies, starts and restarts levels; `--autoplay human` plays as a hand "
                       "would (250 ms late, sees only the view, hand-speed pointer)")
            ->expected(0, 1)
            ->check(CLI::IsMember({"perfect", "human"}));
    auto* bench =
        app.add_flag("--bench", options.bench, "Print frame-time statistics at exit as one JSON line");
    app.add_flag("--bench-draws", options.benchDraws,
                 "With --bench in a window, also count fragments and triangles by mesh (each draw counted "
                 "on its own, which costs time)")
        ->needs(bench);
    app.add_option("--level", options.level, "Set the saved level before the first frame (development)")
        ->check(CLI::Range(0, GameManager::MaxLevel));
    app.add_option("--ads", options.ads,
                   "Local advertisements: ready (watched to the end), none (never ready) or skip")
        ->check(CLI::IsMember({"ready", "none", "skip"}));
    std::string window;
    app.add_option("--window", window, "Window size, e.g. 540x960");
    app.add_flag("--fullscreen", options.fullscreen, "Fullscreen window");
    auto* shot =
        app.add_option("--screenshot", options.screenshot,
                       "Save a PNG of frame --at-frame (needs a display; frames then last one fixed step)");
    app.add_option("--at-frame", options.atFrame, "Frame of --screenshot")
        ->check(CLI::Range(0LL, MaxFrames))
        ->needs(shot);
    try {
        app.parse(argc, argv);
        // needs() above covers only --at-frame without --screenshot; this is the other direction.
        // A negative frame means none was given, as the range check refuses one.
        if (!options.screenshot.empty() && options.atFrame < 0)
            throw CLI::ValidationError("--screenshot", "needs --at-frame N");
        if (autoplay->count() > 0) {
            options.autoplay = true;
            options.autoplayModel = ParseAutopilotModel(model).value_or(AutopilotModel::Perfect);
        }
        if (!window.empty()) {
            int w = 0, h = 0;
            char x = 0, rest = 0;
            // The fourth conversion catches trailing text: "540x960" converts three items,
            // "540x960p" four and "540" one, and only three pass.
            if (std::sscanf(window.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') ||
                w < 64 || h < 64 || w > 16384 || h > 16384)
                throw CLI::ValidationError("--window", "must be WIDTHxHEIGHT, e.g. 540x960");
            options.windowWidth = w;
            options.windowHeight = h;
            options.windowGiven = true;
        }
    } catch (const CLI::CallForHelp&) {
        // Help and version requests are ParseErrors too, so their handlers must stay ahead of the
        // general one or they would exit with 2.
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::printf("vantora %s\n", VANTORA_VERSION);
        return 0;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "vantora: %s (try --help)\n", e.what());
        return 2;
    }
    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    return std::nullopt;
}

}  // namespace Vantora::App
