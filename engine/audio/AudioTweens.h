#pragma once

#include "engine/tween/Tween.h"

namespace Engine {

class AudioSource;

// Tween shortcuts for audio sources. Each tween targets its source (so Tweens::Kill(source) stops
// it) and does nothing once the source is destroyed.
namespace AudioTweens {

// Animates the source's volume to `end` over `duration` seconds of game time.
Tween Fade(AudioSource* source, float end, float duration);

}  // namespace AudioTweens
}  // namespace Engine
