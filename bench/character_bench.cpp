// The character's skin on the headless engine: posing every skinned mesh of the model and of its
// ragdoll on the CPU, as the renderer does each frame (goal: under 0.1 ms), and dressing the
// player as another character (goal: under 2 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "app/DataLocation.h"
#include "engine/core/Log.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/player/CharacterSkin.h"
#include "game/player/PlayerCollider.h"
#include "tests/content/ContentWorld.h"

using namespace Vantora;

namespace {

// The real player prefab from data/, standing in the menu.
class CharacterScene {
public:
    CharacterScene() : _scene(App::SceneDataDir()) {
        Engine::Debug::SetMinimumLevel(Engine::LogLevel::Error);
        _scene.Build({"GameManager", "ScoreManager", "LevelPath", "Player"});
        _scene.world.RunFrames(10);
        Engine::GameObject* player = Engine::GameObject::Find("Player");
        skin = player->GetComponent<CharacterSkin>();
        auto* collider = player->GetComponent<PlayerCollider>();
        for (Engine::GameObject* root : {collider->_modelObject.get(), collider->_ragdollObject.get()})
            for (auto* r : root->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true))
                renderers.push_back(r);
    }
    ~CharacterScene() { Engine::Debug::SetMinimumLevel(Engine::LogLevel::Message); }

    CharacterSkin* skin = nullptr;
    std::vector<Engine::SkinnedMeshRenderer*> renderers;

private:
    VantoraTest::ContentWorld _scene;
};

void BM_SkinCharacterAndRagdoll(benchmark::State& state) {
    CharacterScene scene;
    std::vector<Engine::Vector3> positions, normals;
    long long vertices = 0;
    for (auto _ : state) {
        for (Engine::SkinnedMeshRenderer* r : scene.renderers) {
            r->BakeMesh(positions, normals);
            vertices += static_cast<long long>(positions.size());
        }
        benchmark::DoNotOptimize(positions.data());
    }
    state.counters["vertices/frame"] =
        benchmark::Counter(static_cast<double>(vertices) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_SkinCharacterAndRagdoll)->Unit(benchmark::kMicrosecond);

void BM_SwitchSkin(benchmark::State& state) {
    CharacterScene scene;
    int32_t next = 0;
    for (auto _ : state) {
        next = (next + 1) % kCharacterCount;
        scene.skin->SetCharacter(next);
    }
}
BENCHMARK(BM_SwitchSkin)->Unit(benchmark::kMicrosecond);

}  // namespace
