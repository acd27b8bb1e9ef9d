/*
 * Maps the prefab names used in scene data to the functions that build them. The table is fixed at
 * compile time, where its names are also checked for duplicates, and FindPrefab searches it from
 * top to bottom.
 */
#include "content/Prefabs.h"

#include <iterator>
#include <string_view>

namespace Vantora::Content {

namespace {

struct NamedPrefab {
    const char* name;
    PrefabBuilder build;
};

// The string is what scene data must use, and it need not match the function: "AudioController"
// leads to BuildAudioService. A builder without a row cannot be found by name.
constexpr NamedPrefab kPrefabs[] = {
    {"LogManager", BuildLogManager},
    {"DataManager", BuildDataManager},
    {"SceneManager", BuildSceneManager},
    {"InputController", BuildInputController},
    {"TimeManager", BuildTimeManager},
    {"AudioController", BuildAudioService},
    {"SoundController", BuildSoundController},
    {"Initializer", BuildInitializer},
    {"LoadingCanvas", BuildLoadingCanvas},
    {"EventSystem", BuildEventSystem},
    {"UILogger", BuildUILogger},
    {"UILogLine", BuildUILogLine},
    {"GameManager", BuildGameManager},
    {"LevelPath", BuildLevelPath},
    {"ScoreManager", BuildScoreManager},
    {"CameraRig", BuildCameraRig},
    {"CameraFollow", BuildCameraFollow},
    {"Speedlines", BuildSpeedlines},
    {"LightController", BuildLightController},
    {"Clouds", BuildClouds},
    {"FadeCanvas", BuildFadeCanvas},
    {"ColorSchemeManager", BuildColorSchemeManager},
    {"Player", BuildPlayer},
    {"Ragdoll", BuildRagdoll},
    {"SkinsShop", BuildSkinsShop},
    {"Caves", BuildCaves},
    {"CavePart", BuildCavePart},
    {"UI", BuildUI},
    {"AdvertisementManager", BuildAdvertisementManager},
    {"AnalyticsManager", BuildAnalyticsManager},
    {"LeaderboardsManager", BuildLeaderboardsManager},
    {"PlatformOverlay", BuildPlatformOverlay},
    {"DailyReward", BuildDailyReward},
    {"Structures", BuildStructures},
    {"Structure", BuildStructure},
    {"RingStructure", BuildRingStructure},
    {"PortalEffect", BuildPortalEffect},
    {"PortalWorld", BuildPortalWorld},
};

// Compares each pair once, starting j after i. The string_view makes it compare text; two const
// char pointers would compare addresses.
constexpr bool EachNameOnce() {
    for (size_t i = 0; i < std::size(kPrefabs); ++i)
        for (size_t j = i + 1; j < std::size(kPrefabs); ++j)
            if (std::string_view(kPrefabs[i].name) == kPrefabs[j].name) return false;
    return true;
}
// Without this, a second row of the same name would compile but never be reached, as the search
// stops at the first match.
static_assert(EachNameOnce(), "two prefabs are registered under one name");

}  // namespace

// Matching is exact and case-sensitive. Library turns the nullptr of an unknown name into an
// error.
PrefabBuilder FindPrefab(const std::string& name) {
    for (const NamedPrefab& prefab : kPrefabs)
        if (name == prefab.name) return prefab.build;
    return nullptr;
}

}  // namespace Vantora::Content
