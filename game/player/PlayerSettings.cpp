/*
 * Chooses the sign of the steering rate on every call and stores nothing.
 */
#include "game/player/PlayerSettings.h"

#include "game/score/PlayerData.h"

namespace Vantora {

float PlayerSettings::RotationSensitivity() const {
    return PlayerData::InvertedControls() ? -_rotationSensitivity : _rotationSensitivity;
}

}  // namespace Vantora
