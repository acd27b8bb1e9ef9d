#include "content/Prefabs.h"

namespace Vantora::Content {

namespace {

struct NamedPrefab {
    const char* name;
    PrefabBuilder build;
};

constexpr NamedPrefab kPrefabs[] = {
    {"LogManager", BuildLogManager},
    {"DataManager", BuildDataManager},
    {"InputController", BuildInputController},
    {"TimeManager", BuildTimeManager},
    {"GameManager", BuildGameManager},
    {"LevelPath", BuildLevelPath},
    {"ScoreManager", BuildScoreManager},
    {"CameraRig", BuildCameraRig},
    {"CameraFollow", BuildCameraFollow},
    {"Speedlines", BuildSpeedlines},
    {"ColorSchemeManager", BuildColorSchemeManager},
    {"Player", BuildPlayer},
    {"Ragdoll", BuildRagdoll},
    {"Caves", BuildCaves},
    {"CavePart", BuildCavePart},
    {"Structures", BuildStructures},
    {"Structure", BuildStructure},
    {"RingStructure", BuildRingStructure},
};

}  // namespace

PrefabBuilder FindPrefab(const std::string& name) {
    for (const NamedPrefab& prefab : kPrefabs)
        if (name == prefab.name) return prefab.build;
    return nullptr;
}

}  // namespace Vantora::Content
