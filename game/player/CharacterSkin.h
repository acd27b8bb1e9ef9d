#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/flow/IUIButtonListener.h"
#include "game/player/Character.h"
#include "game/player/CharacterStuff.h"
#include "game/player/WingsSkinData.h"

namespace Engine {
class Animator;
class GameObject;
class Material;
class Mesh;
class SkinnedMeshRenderer;
struct Avatar;
}  // namespace Engine

namespace Vantora {

// Dresses the player as one character: the body mesh of the model and of the ragdoll, the wing
// textures, the rig description and the accessories. Shows the saved character, follows the
// shop's preview and falls back to the saved one on the way to the menu.
class CharacterSkin final : public Engine::Behaviour, public IUIButtonListener {
public:
    // Scene data
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::GameObject> _characterObject;
    Engine::Ref<Engine::GameObject> _ragdollCharacterObject;
    // One entry per character, in Character order; the character's art builds and wires them.
    std::vector<std::shared_ptr<Engine::Mesh>> _characterMeshes;
    std::vector<std::shared_ptr<const Engine::Avatar>> _avatars;
    std::vector<WingsSkinData> _wingsSkinDatas;
    std::vector<CharacterStuff> _charactersStuff;
    std::shared_ptr<Engine::Material> _upperWingsMaterial;
    std::shared_ptr<Engine::Material> _bottomWingsMaterial;

    template <typename V>
    void Fields(V& v) {
        v("_animator", _animator);
        v("_characterObject", _characterObject);
        v("_ragdollCharacterObject", _ragdollCharacterObject);
    }

    Character CurrentCharacter() const { return _currentCharacter; }

    void Start() override;

    // An index without an entry in every table is logged and changes nothing.
    void SetCharacter(int32_t index);
    void TrackUIButtonAction(UIButtonType uiButtonType) override;

private:
    bool Dressable(int32_t index) const;

    Character _currentCharacter = Character::Astronaut;
    Engine::Ref<Engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
    Engine::Ref<Engine::SkinnedMeshRenderer> _ragdollSkinnedMeshRenderer;
};

}  // namespace Vantora
