/*
 * Writes the saved level into the menu's counter.
 */
#include "game/flow/MainMenu.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"

namespace Vantora {

void MainMenu::Start() {
    SetupLevelData();
}

void MainMenu::SetupLevelData() {
    // Levels are saved from 0, so level 0 shows as 1.
    if (_levelCounterText) _levelCounterText->setText(std::to_string(GameManager::Level() + 1));
}

}  // namespace Vantora
