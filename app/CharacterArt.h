#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/DataFile.h"

namespace Engine {
class GameObject;
class ParticleSystem;
}  // namespace Engine

namespace Vantora::App {

// data/character_art.json: the character's shapes, colours and effects. Its fields live in the .cpp.
struct CharacterArtData;

// Throws DataError naming the file and field at the first missing or malformed value, including a
// bone or ragdoll part that the prefab does not have.
std::shared_ptr<const CharacterArtData> LoadCharacterArtData(const DataNode& file,
                                                             const std::vector<std::string>& bones,
                                                             const std::vector<std::string>& ragdollParts);

// The effects the player's components start and stop; none plays by itself.
struct CharacterEffects {
    std::vector<Engine::ParticleSystem*> speedUp;
    Engine::ParticleSystem* magnet = nullptr;
    Engine::GameObject* shield = nullptr;  // carries the shield's particle system
    Engine::ParticleSystem* death = nullptr;
    Engine::ParticleSystem* fire = nullptr;
};

// Hangs the body and the wings ("WingsParent", "Wing_Upper_L/R", "Wing_Lower_L/R") on the model's
// bones, gives the ragdoll's parts the same meshes in the same places, and builds the effects.
// The model (inside the player's container) and the ragdoll must still be in their rest pose.
CharacterEffects BuildCharacterArt(const CharacterArtData& data, Engine::GameObject* player,
                                   Engine::GameObject* model, Engine::GameObject* ragdoll);

}  // namespace Vantora::App
