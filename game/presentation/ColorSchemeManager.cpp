#include "game/presentation/ColorSchemeManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/data/DataManager.h"
#include "game/flow/GameManager.h"
#include "game/presentation/ILevelThemeComponent.h"
#include "game/presentation/IUIThemeComponent.h"

namespace Vantora::ColorScheme {

using AppCore::PrefsKey;

namespace {

// The indexes live in the plain store.
int32_t ReadIndex(PrefsKey key) {
    return AppCore::DataManager::Instance->DefaultPrefsManager().GetInt(key, 0);
}

// Negative values become 0 and the rest wrap into the list; with an empty list there is nothing to
// wrap into. Taken as 64 bits so that advancing the largest saved value cannot overflow.
int32_t WrapIndex(int64_t value, size_t count) {
    value = std::max<int64_t>(value, 0);
    if (count == 0) return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX));
    return static_cast<int32_t>(value % static_cast<int64_t>(count));
}

void StoreIndex(PrefsKey key, int64_t value, size_t count) {
    AppCore::DataManager::Instance->DefaultPrefsManager().SetInt(key, WrapIndex(value, count));
}

// A tampered or stale saved index must not reach past the list.
template <typename T>
const T* ThemeAt(const std::vector<T>& themes, int32_t index) {
    return themes.empty() ? nullptr : &themes[static_cast<size_t>(WrapIndex(index, themes.size()))];
}

}  // namespace

const LevelThemeData* ColorSchemeManager::SavedLevelTheme(const std::vector<LevelThemeData>& levelDatas) {
    return ThemeAt(levelDatas, ReadIndex(PrefsKey::LevelThemeIndex_d_int));
}

int32_t ColorSchemeManager::UIThemeIndex() const {
    return ReadIndex(PrefsKey::ThemeIndex_d_int);
}

void ColorSchemeManager::setUIThemeIndex(int64_t value) {
    StoreIndex(PrefsKey::ThemeIndex_d_int, value, _themeDatas.size());
}

int32_t ColorSchemeManager::LevelThemeDataIndex() const {
    return ReadIndex(PrefsKey::LevelThemeIndex_d_int);
}

void ColorSchemeManager::setLevelThemeDataIndex(int64_t value) {
    StoreIndex(PrefsKey::LevelThemeIndex_d_int, value, _levelDatas.size());
}

const ThemeData* ColorSchemeManager::CurrentUITheme() const {
    return ThemeAt(_themeDatas, UIThemeIndex());
}

const LevelThemeData* ColorSchemeManager::CurrentLevelTheme() const {
    return ThemeAt(_levelDatas, LevelThemeDataIndex());
}

void ColorSchemeManager::Awake() {
    Instance.Claim(*this, AppCore::DuplicateRemoval::Component);
}

void ColorSchemeManager::Start() {
    UpdateUITheme(false);
    UpdateLevelTheme(false);
}

void ColorSchemeManager::UpdateUITheme(bool next) {
    if (next) setUIThemeIndex(int64_t{UIThemeIndex()} + 1);
    const ThemeData* theme = CurrentUITheme();
    if (!theme) {
        Engine::Debug::LogError("Vantora: no UI themes to apply");
        return;
    }
    for (IUIThemeComponent* component : GameManager::GetObjectsOfType<IUIThemeComponent>())
        component->SetTheme(*theme);
}

void ColorSchemeManager::UpdateLevelTheme(bool next) {
    if (next) setLevelThemeDataIndex(int64_t{LevelThemeDataIndex()} + 1);
    const LevelThemeData* theme = CurrentLevelTheme();
    if (!theme) {
        Engine::Debug::LogError("Vantora: no level themes to apply");
        return;
    }
    for (ILevelThemeComponent* component : GameManager::GetObjectsOfType<ILevelThemeComponent>())
        component->SetTheme(*theme);
}

void ColorSchemeManager::IncreaseThemesIndex() {
    setUIThemeIndex(int64_t{UIThemeIndex()} + 1);
    setLevelThemeDataIndex(int64_t{LevelThemeDataIndex()} + 1);
}

void ColorSchemeManager::SetGameState(GameState gameState) {
    // A level won in theme k is followed by a level in theme k + 1.
    if (gameState != GameState::WaitingInput) return;
    UpdateUITheme(false);
    UpdateLevelTheme(false);
}

}  // namespace Vantora::ColorScheme
