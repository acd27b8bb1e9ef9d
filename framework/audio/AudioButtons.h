#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "framework/audio/IAudioController.h"

namespace AppCore {

// A button that plays its clip from the start on every tap (the UI calls OnClick).
class AudioClipButton final : public Engine::Component {
public:
    // Scene data
    AudioClipPtr _audioClip;

    template <typename V>
    void Fields(V& v) {
        v("_audioClip", _audioClip);
    }

    void OnClick();
};

// The same by clip name, started from the audio service's catalogue.
class AudioNameButton final : public Engine::Component {
public:
    // Scene data
    std::string _audioClipName;

    template <typename V>
    void Fields(V& v) {
        v("_audioClipName", _audioClipName);
    }

    void OnClick();
};

}  // namespace AppCore
