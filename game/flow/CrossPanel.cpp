#include "game/flow/CrossPanel.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace Vantora {

void CrossPanel::SetGameState(GameState gameState) {
    const bool shown = std::find(_gameStates.begin(), _gameStates.end(), gameState) != _gameStates.end();
    Engine::GameObject* panel = _panel ? _panel.get() : nullptr;
    // Never switch off the object that hears the broadcast.
    if (!panel || panel == gameObject()) return;
    panel->SetActive(shown);
}

}  // namespace Vantora
