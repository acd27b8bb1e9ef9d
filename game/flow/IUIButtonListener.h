#pragma once

#include "game/flow/GameState.h"

namespace Vantora {

// Receives every UI button action after the state machine has handled it.
class IUIButtonListener {
public:
    virtual ~IUIButtonListener() = default;
    virtual void TrackUIButtonAction(UIButtonType uiButtonType) = 0;
};

}  // namespace Vantora
