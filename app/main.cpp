#include <cstdio>

#include "app/Automation.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"

int main(int argc, char** argv) {
    Vantora::App::Options options;
    if (auto exitCode = Vantora::App::ParseCommandLine(argc, argv, options)) return *exitCode;

    // Automation sessions are scripted and replayable: virtual clock, and no window unless one is
    // asked for (screenshots of the pages).
    if (options.automation && !options.windowGiven) options.headless = true;

    Vantora::App::GameApp app(options);
    if (!app.Start()) return 1;
    if (options.automation) return Vantora::App::Automation(app).RunOverStdio();
    return app.Run();
}
