#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/flow/IGameStateTrackable.h"
#include "game/presentation/ILevelThemeComponent.h"

namespace Engine {
class ParticleSystem;
class Material;
}  // namespace Engine

namespace Vantora {

class CurvedPath;

// The arch over every level's finish plane, coloured from the level theme's obstacles at the
// finish, and a burst of confetti as the flyer passes through. It only shows what happens: the win
// itself comes from the flyer's progress as before.
class FinishGate final : public Engine::Behaviour,
                         public IGameStateTrackable,
                         public ColorScheme::ILevelThemeComponent {
public:
    // Scene data
    int32_t _order = 0;
    Engine::Ref<CurvedPath> _curvedPath;
    // The arch, placed on the path at the finish and turned along it.
    Engine::Ref<Engine::Transform> _arch;
    Engine::Ref<Engine::ParticleSystem> _burst;
    // Share of white mixed into the theme colour, so the arch stands out from the walls behind.
    float _themeLightening = 0;

    template <typename V>
    void Fields(V& v) {
        v.Order("FinishGate", _order);
        v("_curvedPath", _curvedPath);
        v("_arch", _arch);
        v("_burst", _burst);
        v("_themeLightening", _themeLightening, 0, 1);
    }

    void Start() override;
    void OnDestroy() override;
    int32_t Order() const override { return _order; }
    void SetGameState(GameState gameState) override;
    void SetTheme(const ColorScheme::LevelThemeData& themeData) override;

    // Puts the arch on the finish of the path now built; each new path moves it.
    void Place();
    // The arch's material that takes the theme's colour (its other stripes keep theirs).
    void SetThemedMaterial(std::shared_ptr<Engine::Material> material) { _themed = std::move(material); }

private:
    std::shared_ptr<Engine::Material> _themed;
};

}  // namespace Vantora
