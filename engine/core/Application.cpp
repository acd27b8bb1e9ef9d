/*
 * Keeps one process-wide quit flag, which stays set until ResetQuit clears it.
 */
#include "engine/core/Application.h"

namespace Engine {

namespace {
bool g_quit = false;
}

void Application::Quit() {
    g_quit = true;
}

bool Application::quitRequested() {
    return g_quit;
}

void Application::ResetQuit() {
    g_quit = false;
}

}  // namespace Engine
