/*
 * Ends a tween only while it is playing and reports whether it did, so callers can react to an
 * interrupted tween.
 */
#include "framework/utilities/TweenExtensions.h"

namespace AppCore::TweenExtensions {

bool KillIfPlaying(const Engine::Tween& tween, bool complete) {
    if (!tween.IsPlaying()) return false;
    tween.Kill(complete);
    return true;
}

}  // namespace AppCore::TweenExtensions
