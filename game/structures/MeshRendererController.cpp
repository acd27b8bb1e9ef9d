#include "game/structures/MeshRendererController.h"

#include "engine/render/Gradient.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/ColorSchemeManager.h"
#include "game/presentation/LevelThemeData.h"

namespace Vantora {

void MeshRendererController::SetTheme(const ColorScheme::LevelThemeData& themeData) {
    // The obstacle colour of the level's start, not the sky's: a refresh mid-flight (night mode
    // switched in the pause) must not paint obstacles into the fog.
    UpdateView(themeData.ObstaclesGradient().Evaluate(0.0f));
}

void MeshRendererController::UpdateView(Engine::Color color) {
    _currColor = color;
    for (const Engine::Ref<Engine::MeshRenderer>& renderer : _meshRenderers)
        if (renderer) Recolour(renderer.get(), color);
}

void MeshRendererController::Recolour(Engine::MeshRenderer* renderer, Engine::Color color) {
    Engine::MaterialPropertyBlock& block = _materialPropertyBlocks[renderer];
    block.SetColor("_Color", color);
    renderer->SetPropertyBlock(block);
}

Engine::Color ObstacleColorAt(float progress) {
    const ColorScheme::LevelThemeData* theme = ColorScheme::ColorSchemeManager::Instance->CurrentLevelTheme();
    return theme ? theme->ObstaclesGradient().Evaluate(progress) : Engine::Color::white();
}

}  // namespace Vantora
