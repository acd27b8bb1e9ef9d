#pragma once

#include "engine/tween/Tween.h"

namespace AppCore::TweenExtensions {

// Kills a playing tween (complete: jump to its end first) and answers true; answers false and does
// nothing for an empty, finished, killed or paused one.
bool KillIfPlaying(const Engine::Tween& tween, bool complete = false);

}  // namespace AppCore::TweenExtensions
