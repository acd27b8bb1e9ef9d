/*
 * Pays out an item's points on every call, with no memory of earlier ones, so callers must call
 * once per pickup.
 */
#include "game/structures/PointsContainerItem.h"

#include "framework/utilities/CrossPlatformHaptics.h"
#include "game/score/PlayerData.h"
#include "game/score/ScoreManager.h"

namespace Vantora {

void PointsContainerItem::SetCollected() {
    ScoreManager::Instance->Add(_scorePoints);
    if (PlayerData::Vibration()) AppCore::CrossPlatformHaptics::Impact(AppCore::ImpactFeedback::Heavy);
}

}  // namespace Vantora
