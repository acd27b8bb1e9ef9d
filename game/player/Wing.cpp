/*
 * Forwards start, frame and state events to the wing bones, whose rest pose must be saved in Start
 * before a reset can restore it.
 */
#include "game/player/Wing.h"

#include "engine/time/Time.h"

namespace Vantora {

void Wing::Start() {
    for (WingBone& bone : _wingBones) bone.SaveDefaultData();
}

void Wing::Update() {
    UpdateWings(Engine::Time::deltaTime());
}

void Wing::SetGameState(GameState gameState) {
    if (gameState == GameState::WaitingInput) ResetToDefaults();
}

void Wing::UpdateWings(float deltaTime) {
    for (WingBone& bone : _wingBones) bone.WindEffect(deltaTime);
}

void Wing::ResetToDefaults() {
    for (WingBone& bone : _wingBones) bone.ResetToDefaults();
}

}  // namespace Vantora
