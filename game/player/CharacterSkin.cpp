/*
 * Turns a character index into a visible change of body mesh, ragdoll mesh, wing textures, avatar
 * and accessories. Start finds the two renderers and dresses the saved character; after that,
 * button presses pick the index from PlayerData. Both ways end in SetCharacter, which checks the
 * index against the tables before it touches anything.
 */
#include "game/player/CharacterSkin.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "framework/data/DataManager.h"
#include "game/score/PlayerData.h"

namespace Vantora {

void CharacterSkin::Start() {
    if (_characterObject)
        _skinnedMeshRenderer.Reset(_characterObject->GetComponent<Engine::SkinnedMeshRenderer>());
    if (_ragdollCharacterObject)
        _ragdollSkinnedMeshRenderer.Reset(
            _ragdollCharacterObject->GetComponent<Engine::SkinnedMeshRenderer>());
    int32_t saved = AppCore::DataManager::Instance->DefaultPrefsManager().GetInt(
        AppCore::PrefsKey::CharacterIndex_d_int, 0);
    // A saved index the game has no character for would leave the body bare.
    if (!Dressable(saved)) {
        Engine::Debug::LogError("Vantora: saved character " + std::to_string(saved) +
                                " does not exist; showing the first one");
        // Only the local value changes here; the stored preference is left as it was.
        saved = 0;
    }
    SetCharacter(saved);
}

bool CharacterSkin::Dressable(int32_t index) const {
    // The sign is tested before the cast, because -1 as size_t would be a huge number. With tables
    // of 10, 10, 10 and 9 entries, index 9 is refused.
    auto has = [index](const auto& table) { return index >= 0 && static_cast<size_t>(index) < table.size(); };
    return has(_characterMeshes) && has(_avatars) && has(_wingsSkinDatas) && has(_charactersStuff);
}

void CharacterSkin::SetCharacter(int32_t index) {
    if (!Dressable(index)) {
        Engine::Debug::LogError("Vantora: no character " + std::to_string(index) + " to dress; skipped");
        return;
    }
    const size_t i = static_cast<size_t>(index);
    if (_skinnedMeshRenderer) {
        _skinnedMeshRenderer->setSharedMesh(_characterMeshes[i]);
        // Off and on again, so the renderer is bound afresh with the new mesh.
        Engine::GameObject* body = _skinnedMeshRenderer->gameObject();
        // A body that is already hidden stays hidden; only an active one is toggled.
        if (body->activeSelf()) {
            body->SetActive(false);
            body->SetActive(true);
        }
    }
    if (_ragdollSkinnedMeshRenderer) _ragdollSkinnedMeshRenderer->setSharedMesh(_characterMeshes[i]);
    if (_upperWingsMaterial) _upperWingsMaterial->setMainTexture(_wingsSkinDatas[i].UpperWingsTexture());
    if (_bottomWingsMaterial) _bottomWingsMaterial->setMainTexture(_wingsSkinDatas[i].BottomWingsTexture());
    // The animator is handed a raw pointer, while the table keeps its share of the ownership.
    if (_animator) _animator->setAvatar(_avatars[i].get());
    // Walks every character, not just the old and new one, so the result does not depend on what
    // was worn before. An object listed under two characters ends up in the state set by the later
    // entry.
    for (size_t c = 0; c < _charactersStuff.size(); ++c)
        for (const auto& object : _charactersStuff[c].SpecificObjects())
            if (object) object->SetActive(c == i);
    _currentCharacter = static_cast<Character>(index);
}

// PlayerData is read at the moment of the press, so it must already hold the new choice when the
// button is reported.
void CharacterSkin::TrackUIButtonAction(UIButtonType uiButtonType) {
    if (uiButtonType == UIButtonType::MainMenu) {
        SetCharacter(PlayerData::CurrentCharacter());
    } else if (uiButtonType == UIButtonType::SelectCharacterSkin) {
        int32_t preview = PlayerData::CurrentPreviewCharacter();
        int32_t current = PlayerData::CurrentCharacter();
        SetCharacter(preview != current ? preview : current);
    }
}

}  // namespace Vantora
