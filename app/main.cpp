#include <cstdio>

#include "app/Automation.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    Vantora::App::Options options;
    if (auto exitCode = Vantora::App::ParseCommandLine(argc, argv, options)) return *exitCode;

    if (!options.headless && !options.automation) {
        std::fprintf(stderr, "vantora: the window is not built yet; running headless for 600 frames\n");
        options.headless = true;
        if (options.frames < 0) options.frames = 600;
    }
    if (options.automation) options.headless = true;

    Vantora::App::GameApp app(options);
    if (!app.Start()) return 1;
    if (options.automation) return Vantora::App::Automation(app).RunOverStdio();
    return app.Run();
}
