#include "game/audio/AudioController.h"

namespace Vantora {

AudioController* AudioController::Instance = nullptr;

}  // namespace Vantora
