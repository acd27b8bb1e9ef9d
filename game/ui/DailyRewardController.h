#pragma once

#include "game/ui/UIPanel.h"

namespace Vantora {

// The daily reward page's panel; the reward itself is not in the game yet.
class DailyRewardController final : public UIPanel {};

}  // namespace Vantora
