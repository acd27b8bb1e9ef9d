#include "game/ui/LevelText.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"

namespace Vantora {

void LevelText::Awake() {
    _text.Reset(gameObject()->GetComponent<Engine::Text>());
}

void LevelText::OnEnable() {
    UpdateText();
}

void LevelText::Start() {
    UpdateText();
}

void LevelText::SetGameState(GameState gameState) {
    if (gameState == GameState::WaitingInput) UpdateText();
}

void LevelText::UpdateText() {
    if (!GameManager::Instance.Exists() || !_text) return;
    _text->setText("LEVEL " + std::to_string(GameManager::Level() + 1));
}

void LevelCompletedText::SetGameState(GameState gameState) {
    if (gameState != GameState::Win || !_levelCompletedText) return;
    // The level was raised before the win was announced: this is the number shown during it.
    _levelCompletedText->setText("LEVEL " + std::to_string(GameManager::Level()) + " COMPLETED!");
}

}  // namespace Vantora
