#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Image;
}

namespace Vantora {

// A full-screen image that fades to and from a colour; the last one made is Instance.
class FadeImage final : public Engine::Component {
public:
    static FadeImage* Instance();

    // Scene data
    Engine::Ref<Engine::Image> _fadeImage;

    template <typename V>
    void Fields(V& v) {
        v("_fadeImage", _fadeImage);
    }

    void Awake() override;

    // Fades the image's alpha to `alpha` over `duration` seconds of game time.
    Engine::Tween Fade(float alpha, float duration);
    // Stops its fades where they are and makes it transparent black.
    void ResetToDefaults();
};

}  // namespace Vantora
