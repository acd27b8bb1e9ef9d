/*
 * Works out whether a character's skin is owned or can be bought, and carries out previewing,
 * buying and wearing it. Initialize caches the state the page reads; Start, UpdateItem and a Shop
 * button action rerun it. A purchase goes through the confirmation dialog, whose callback takes
 * the coins, then unlocks and selects the skin.
 */
#include "game/shop/CharacterSkinOffer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "engine/storage/PrefsStore.h"
#include "game/audio/AudioController.h"
#include "game/flow/GameManager.h"
#include "game/score/PlayerData.h"
#include "game/score/ScoreManager.h"
#include "game/shop/IShopConfirmation.h"

namespace Vantora {

namespace {

int32_t IndexOf(Character character) {
    return static_cast<int32_t>(character);
}

// The level number the player sees.
float DisplayedLevel() {
    return static_cast<float>(GameManager::Level() + 1);
}

std::string Whole(float value) {
    // Rounds halves away from zero, so 2.5 is shown as 3.
    return std::to_string(static_cast<long long>(std::lround(value)));
}

}  // namespace

bool CharacterSkinOffer::Worn() const {
    return PlayerData::CurrentCharacter() == IndexOf(_character);
}

void CharacterSkinOffer::Start() {
    Initialize();
}

void CharacterSkinOffer::UpdateItem() {
    Initialize();
}

void CharacterSkinOffer::TrackUIButtonAction(UIButtonType uiButtonType) {
    if (uiButtonType == UIButtonType::Shop) Initialize();
}

void CharacterSkinOffer::Initialize() {
    std::vector<int32_t> unlocked = PlayerData::UnlockedCharacters();
    _unlocked = std::find(unlocked.begin(), unlocked.end(), IndexOf(_character)) != unlocked.end();
    // An owned skin leaves _canBuy and the progress values as they were, so they are current only
    // while Unlocked is false.
    if (_unlocked) return;
    float level = DisplayedLevel();
    _canBuy = ScoreManager::Instance->PlayerScore() >= _characterPriceCoins && _minCharacterLevel <= level;
    _characterProgressText = "Level: " + Whole(level) + " / " + Whole(_minCharacterLevel);
    // Level 3 of a required 5 fills 0.6 of the bar, and higher levels stop at 1. The field's range
    // starts at 1, which keeps the divisor above zero.
    _characterProgress = std::clamp(level / _minCharacterLevel, 0.0f, 1.0f);
}

void CharacterSkinOffer::Preview() {
    if (IndexOf(_character) == PlayerData::CurrentPreviewCharacter()) return;
    PlayerData::setCurrentPreviewCharacter(IndexOf(_character));
    GameManager::Instance->TrackUIButtonAction(_uiButtonType);
}

void CharacterSkinOffer::PurchaseForInGameCurrency(IShopConfirmation& confirmation) {
    // Only a stale button asks without the coins or the level.
    if (ScoreManager::Instance->PlayerScore() < _characterPriceCoins || _minCharacterLevel > DisplayedLevel())
        return;
    confirmation.ShowBlocker();
    // The callback holds this offer and the confirmation by reference, so both must outlive the
    // open dialog.
    confirmation.BuyProduct(
        [this, &confirmation] {
            // The coins and the skin are saved together or not at all.
            Engine::PrefsBatch batch;
            ScoreManager::Instance->SubstractFromPlayerScore(_characterPriceCoins);
            PurchaseForInGameCurrencyCompleted(true, confirmation);
        },
        _productTitle, Whole(_characterPriceCoins) + " coins");
}

void CharacterSkinOffer::PurchaseForInGameCurrencyCompleted(bool success, IShopConfirmation& confirmation) {
    // Hidden before the success check, so a failed purchase does not leave the page blocked.
    confirmation.HideBlocker();
    if (!success) return;
    _unlocked = true;
    PlayerData::UnlockCharacter(IndexOf(_character));
    // A bought skin is worn at once.
    SelectSkin();
}

void CharacterSkinOffer::SelectSkin() {
    const int32_t index = IndexOf(_character);
    // Skips only when the skin is both worn and previewed; a worn skin still goes through while
    // another is on preview.
    if (PlayerData::CurrentCharacter() == index && PlayerData::CurrentPreviewCharacter() == index) return;
    AudioController::Instance->PlaySound(SoundType::SkinChanged);
    PlayerData::setCurrentCharacter(index);
    GameManager::Instance->TrackUIButtonAction(_uiButtonType);
    if (_particleSystem) {
        // Clears what is left of an earlier burst so the new one starts from nothing.
        _particleSystem->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        _particleSystem->Play();
    }
}

}  // namespace Vantora
