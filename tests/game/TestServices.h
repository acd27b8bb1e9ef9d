#pragma once

#include "engine/scene/GameObject.h"
#include "engine/storage/MemoryPrefsStore.h"
#include "framework/data/DataManager.h"

namespace VantoraTest {

inline AppCore::EncryptedPrefsSecret TestSecret() {
    AppCore::EncryptedPrefsSecret secret;
    secret.privateKey = "TestKey0123456789abc";
    for (int i = 0; i < 10; ++i) secret.keys.push_back("Salt000" + std::to_string(i));
    return secret;
}

// An in-memory saved-data store with the saved-data service over it, in the current world.
// Create it after the World.
class TestSavedData {
public:
    TestSavedData() {
        Engine::PrefsStore::SetCurrent(&prefs);
        Engine::GameObject::Create("DataManager")->AddComponent<AppCore::DataManager>(TestSecret());
    }
    ~TestSavedData() { Engine::PrefsStore::SetCurrent(nullptr); }

    Engine::MemoryPrefsStore prefs;
};

}  // namespace VantoraTest
