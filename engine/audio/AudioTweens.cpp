/*
 * Fades a source's volume through a tween that checks its Ref on every read and write: with the
 * source gone, it reads 0 and writes nothing.
 */
#include "engine/audio/AudioTweens.h"

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"

namespace Engine::AudioTweens {

Tween Fade(AudioSource* source, float end, float duration) {
    Ref<AudioSource> ref(source);
    return Tweens::To<float>([ref]() { return ref ? ref->volume() : 0.0f; },
                             [ref](float v) {
                                 if (ref) ref->setVolume(v);
                             },
                             end, duration)
        .SetTarget(source);
}

}  // namespace Engine::AudioTweens
