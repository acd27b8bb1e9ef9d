#pragma once

#include <iosfwd>
#include <string>

namespace Vantora::App {

class GameApp;

// The line protocol: one JSON command in, one JSON reply out. Every reply has "ok"; errors carry
// "error" and the session goes on. Usable in-process (tests) and over standard input/output.
class Automation {
public:
    explicit Automation(GameApp& app);

    std::string Handle(const std::string& line);
    bool quitRequested() const { return _quit; }

    // Reads `in` to its end (or "quit"), answering every line, blank ones included, on `out`.
    int Run(std::istream& in, std::ostream& out);
    // Run over standard input and output.
    int RunOverStdio();

private:
    GameApp& _app;
    bool _quit = false;
};

}  // namespace Vantora::App
