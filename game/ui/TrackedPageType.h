#pragma once

#include "framework/data/TrackedValue.h"
#include "game/ui/PageType.h"

namespace Vantora {

// The framework cannot know the game's pages, so this form of TrackedValue lives beside them.
using TrackedPageType = AppCore::TrackedValue<PageType>;

}  // namespace Vantora
