#pragma once

namespace Engine {

// The running program as game code sees it: a control may ask it to end.
class Application {
public:
    // Ends the program after the current frame.
    static void Quit();
    static bool quitRequested();
    // A new run starts with no request (tests run several in one process).
    static void ResetQuit();
};

}  // namespace Engine
