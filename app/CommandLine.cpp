#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>

namespace Vantora::App {

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/vantora";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vantora";
    return ".vantora";
}

std::optional<int> ParseCommandLine(int argc, char** argv, Options& options) {
    CLI::App app{"Vantora: glide a winged flyer through a generated cave.", "vantora"};
    app.set_version_flag("--version", std::string("vantora ") + VANTORA_VERSION);
    app.add_flag("--headless", options.headless, "No window, no GL, no audio device; virtual clock");
    app.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", options.seed, "Seed of the random generator")->each([&](const std::string&) {
        options.seedGiven = true;
    });
    app.add_option("--data-dir", options.dataDir, "Where saved data and analytics live");
    app.add_flag("--automation", options.automation,
                 "Read JSON commands from standard input, answer on standard output");
    app.add_flag("--bench", options.bench, "Print frame-time statistics at exit as one JSON line");
    app.add_option("--level", options.level, "Set the saved level before the first frame (development)")
        ->check(CLI::Range(0, 1000000));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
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
