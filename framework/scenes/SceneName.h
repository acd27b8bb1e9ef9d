#pragma once

#include <cstdint>
#include <span>

#include "engine/core/EnumNames.h"

namespace AppCore {

// The game's scenes; each member's name is the engine scene it stands for.
enum class SceneName : int32_t {
    InitScene = 0,
    Main = 1,
    Portal = 2,
};

inline constexpr Engine::EnumName<SceneName> kSceneNameNames[] = {
    {"InitScene", SceneName::InitScene},
    {"Main", SceneName::Main},
    {"Portal", SceneName::Portal},
};
inline std::span<const Engine::EnumName<SceneName>> EnumNames(SceneName) {
    return kSceneNameNames;
}

// How a scene change ended.
enum class LoadSceneResult : int32_t {
    Success = 0,
    Failed = 1,
    Interrupted = 2,
};

}  // namespace AppCore
