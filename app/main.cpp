#include <cstdio>

#include "app/CommandLine.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"

int main(int argc, char** argv) {
    Vantora::App::Options options;
    if (auto exitCode = Vantora::App::ParseCommandLine(argc, argv, options)) return *exitCode;

    if (!options.headless) {
        std::fprintf(stderr, "vantora: the window is not built yet; running headless for 600 frames\n");
        options.headless = true;
        if (options.frames < 0) options.frames = 600;
    }

    Engine::Random::InitState(options.seedGiven ? options.seed : 0u);
    Engine::World world;
    Engine::SceneManager::RegisterScene("Main", [](Engine::Scene&) {});
    Engine::SceneManager::LoadScene("Main");
    for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) world.RunFrame();
    return 0;
}
