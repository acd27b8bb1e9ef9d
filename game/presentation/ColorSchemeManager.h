#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "framework/services/ServiceInstance.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/presentation/IColorSchemeManager.h"
#include "game/presentation/LevelThemeData.h"
#include "game/presentation/ThemeData.h"

namespace Vantora::ColorScheme {

// Keeps a saved index into the UI themes and one into the level themes, advances both after every
// won level and pushes the current themes to every themed component in the scene. Lives for the
// whole run.
class ColorSchemeManager final : public Engine::Behaviour,
                                 public IGameStateTrackable,
                                 public IColorSchemeManager {
public:
    // Scene data
    int32_t _order = 0;
    // In cycling order.
    std::vector<ThemeData> _themeDatas;
    std::vector<LevelThemeData> _levelDatas;

    template <typename V>
    void Fields(V& v) {
        v.Order("ColorSchemeManager", _order);
        v("_themeDatas", _themeDatas);
        v.Check(!_themeDatas.empty(), "_themeDatas", "needs at least one theme");
        v("_levelDatas", _levelDatas);
        v.Check(!_levelDatas.empty(), "_levelDatas", "needs at least one theme");
    }

    static inline AppCore::ServiceInstance<IColorSchemeManager, NullColorSchemeManager> Instance;

    // The entry of `levelDatas` the saved level-theme index names; none for an empty list. For what
    // is drawn before the manager exists (the loading screen).
    static const LevelThemeData* SavedLevelTheme(const std::vector<LevelThemeData>& levelDatas);

    // The saved indexes (0 when never saved).
    int32_t UIThemeIndex() const;
    int32_t LevelThemeDataIndex() const;
    // None while the matching list is empty. An index saved out of range reads as it would be stored.
    const ThemeData* CurrentUITheme() const override;
    const LevelThemeData* CurrentLevelTheme() const override;
    int32_t Order() const override { return _order; }

    void Awake() override;
    void Start() override;

    void UpdateUITheme(bool next) override;
    void UpdateLevelTheme(bool next) override;
    void IncreaseThemesIndex() override;
    void SetGameState(GameState gameState) override;

private:
    void setUIThemeIndex(int64_t value);
    void setLevelThemeDataIndex(int64_t value);
};

}  // namespace Vantora::ColorScheme
