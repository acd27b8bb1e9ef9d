/*
 * Declares the prefab builders and the lookup that finds one by its registered name. The builders
 * share one signature, so a table can hold them as plain function pointers and Library can call
 * any it finds in the same way. Scene data reaches a builder through FindPrefab, while C++ code
 * can also call one directly.
 */
#pragma once

#include <string>

namespace Engine {
// Forward declarations are enough, as only pointers to these types appear here, and they spare
// includers the engine headers.
class GameObject;
class Transform;
}  // namespace Engine

namespace Vantora::Content {

class Library;

// Builds one prefab under `parent` (nullptr: a root of the scene being built) and answers its root.
using PrefabBuilder = Engine::GameObject* (*)(const Library& library, Engine::Transform* parent);

// The builder registered as `name`; nullptr for an unknown name.
PrefabBuilder FindPrefab(const std::string& name);

// One builder per prefab, each in a file of content/prefabs/ named after it.
Engine::GameObject* BuildLogManager(const Library&, Engine::Transform*);
// To make a new builder reachable from scene data, declare it here with this signature and add its
// row to kPrefabs in Prefabs.cpp.
Engine::GameObject* BuildDataManager(const Library&, Engine::Transform*);
Engine::GameObject* BuildSceneManager(const Library&, Engine::Transform*);
Engine::GameObject* BuildInputController(const Library&, Engine::Transform*);
Engine::GameObject* BuildTimeManager(const Library&, Engine::Transform*);
// Registered as "AudioController", so scene data must use that name; "AudioService" finds nothing.
Engine::GameObject* BuildAudioService(const Library&, Engine::Transform*);
Engine::GameObject* BuildSoundController(const Library&, Engine::Transform*);
// Has no row in kPrefabs, so it is reached by a direct call; a scene list that names "Splash" as a
// prefab is rejected.
Engine::GameObject* BuildSplash(const Library&, Engine::Transform*);
Engine::GameObject* BuildInitializer(const Library&, Engine::Transform*);
Engine::GameObject* BuildLoadingCanvas(const Library&, Engine::Transform*);
Engine::GameObject* BuildEventSystem(const Library&, Engine::Transform*);
// Registered names are compared whole, so "UILogger", "UILogLine" and "UI" do not match one
// another.
Engine::GameObject* BuildUILogger(const Library&, Engine::Transform*);
Engine::GameObject* BuildUILogLine(const Library&, Engine::Transform*);
Engine::GameObject* BuildGameManager(const Library&, Engine::Transform*);
Engine::GameObject* BuildLevelPath(const Library&, Engine::Transform*);
Engine::GameObject* BuildScoreManager(const Library&, Engine::Transform*);
Engine::GameObject* BuildCameraRig(const Library&, Engine::Transform*);
Engine::GameObject* BuildCameraFollow(const Library&, Engine::Transform*);
Engine::GameObject* BuildSpeedlines(const Library&, Engine::Transform*);
Engine::GameObject* BuildLightController(const Library&, Engine::Transform*);
Engine::GameObject* BuildClouds(const Library&, Engine::Transform*);
// Not in kPrefabs either, so Library::Instantiate cannot make it by name.
Engine::GameObject* BuildFinishGate(const Library&, Engine::Transform*);
Engine::GameObject* BuildFadeCanvas(const Library&, Engine::Transform*);
Engine::GameObject* BuildColorSchemeManager(const Library&, Engine::Transform*);
Engine::GameObject* BuildPlayer(const Library&, Engine::Transform*);
Engine::GameObject* BuildRagdoll(const Library&, Engine::Transform*);
Engine::GameObject* BuildSkinsShop(const Library&, Engine::Transform*);
Engine::GameObject* BuildCaves(const Library&, Engine::Transform*);
Engine::GameObject* BuildCavePart(const Library&, Engine::Transform*);
Engine::GameObject* BuildUI(const Library&, Engine::Transform*);
Engine::GameObject* BuildAdvertisementManager(const Library&, Engine::Transform*);
Engine::GameObject* BuildAnalyticsManager(const Library&, Engine::Transform*);
Engine::GameObject* BuildLeaderboardsManager(const Library&, Engine::Transform*);
Engine::GameObject* BuildPlatformOverlay(const Library&, Engine::Transform*);
Engine::GameObject* BuildSocialServiceLoader(const Library&, Engine::Transform*);
Engine::GameObject* BuildStatsServiceLoader(const Library&, Engine::Transform*);
Engine::GameObject* BuildMobileServicesInitializer(const Library&, Engine::Transform*);
Engine::GameObject* BuildDailyReward(const Library&, Engine::Transform*);
// "Structures" and "Structure" are separate rows one letter apart; mixing them up in scene data
// passes the name check and builds the other prefab.
Engine::GameObject* BuildStructures(const Library&, Engine::Transform*);
Engine::GameObject* BuildStructure(const Library&, Engine::Transform*);
Engine::GameObject* BuildRingStructure(const Library&, Engine::Transform*);
Engine::GameObject* BuildPortalEffect(const Library&, Engine::Transform*);
Engine::GameObject* BuildPortalWorld(const Library&, Engine::Transform*);
// Builds the bonus world once and takes it down again, so its scene data is checked at the start.
void RehearsePortalWorld(const Library&);

}  // namespace Vantora::Content
