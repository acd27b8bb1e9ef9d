#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    Vantora::App::Options options;
    if (auto exitCode = Vantora::App::ParseCommandLine(argc, argv, options)) return *exitCode;

    if (!options.headless) {
        std::fprintf(stderr, "vantora: the window is not built yet; running headless for 600 frames\n");
        options.headless = true;
        if (options.frames < 0) options.frames = 600;
    }

    Vantora::App::GameApp app(options);
    if (!app.Start()) return 1;
    return app.Run();
}
