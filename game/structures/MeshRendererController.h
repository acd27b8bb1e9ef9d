#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/presentation/ILevelThemeComponent.h"

namespace Engine {
class MeshRenderer;
}

namespace Vantora {

// The base of the coloured obstacles: recolours its renderers through one property block each,
// made on the first recolour and kept, so pooled obstacles never copy materials.
class MeshRendererController : public Engine::Behaviour, public ColorScheme::ILevelThemeComponent {
public:
    // Wired by the structure's builder. Entries may be empty.
    std::vector<Engine::Ref<Engine::MeshRenderer>> _meshRenderers;

    Engine::Color CurrColor() const { return _currColor; }
    // Where the structure stands along the level, 0 at the start and 1 at the finish.
    float Progress() const { return _progress; }
    void setProgress(float progress) { _progress = progress; }

    void SetTheme(const ColorScheme::LevelThemeData& themeData) override;
    virtual void UpdateView(Engine::Color color);

protected:
    void setCurrColor(Engine::Color color) { _currColor = color; }
    // Colours one renderer through its own block.
    void Recolour(Engine::MeshRenderer* renderer, Engine::Color color);

private:
    std::unordered_map<const Engine::MeshRenderer*, Engine::MaterialPropertyBlock> _materialPropertyBlocks;
    Engine::Color _currColor;
    float _progress = 0;
};

// The current level theme's obstacle colour at `progress`; white without a theme. Rocks, trees and
// the rocks of turrets colour themselves with it too, not with the level gradient at their progress:
// that gradient paints the cave walls and the sky, so an obstacle in it would melt into the cave at
// speed, and the placement has just given the structure this colour, which a second one would undo.
Engine::Color ObstacleColorAt(float progress);

}  // namespace Vantora
