#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Vantora {

// One floating "+5" that rises and fades beside the coin counter; pooled.
class AnimatedScoreText final : public Engine::Behaviour {
public:
    // Scene data
    Engine::Ref<Engine::Text> _text;
    float _animationDuration = 0;
    // Only x and y count on the canvas.
    Engine::Vector3 _endAnimationPosOffset;
    std::string _fmt = "{0:+0;-0;0}";
    // A backing behind the figure, so it reads over any part of the cave; fades with it.
    Engine::Ref<Engine::Image> _plate;

    template <typename V>
    void Fields(V& v) {
        v("_text", _text);
        v("_animationDuration", _animationDuration, 0, 10);
        v("_endAnimationPosOffset", _endAnimationPosOffset, -5000, 5000);
        v.Optional("_fmt", _fmt);
        v.Optional("_plate", _plate);
    }

    Engine::Event<AnimatedScoreText*> OnDie;

    void Awake() override;
    void PlayAnimation(float score);
    void ResetData();

private:
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Vector2 _startAnchoredPosition;
    float _plateAlpha = 1;
    std::vector<Engine::Tween> _tweens;
};

}  // namespace Vantora
