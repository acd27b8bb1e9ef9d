#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace Engine {
class CanvasGroup;
class Text;
}  // namespace Engine

namespace Vantora {

// A short line shown over the game for a moment, then faded out: "Sound off" after M.
class Toast final : public Engine::Behaviour {
public:
    // Scene data
    Engine::Ref<Engine::Text> _text;
    Engine::Ref<Engine::CanvasGroup> _group;
    float _shownSeconds = 0;
    float _fadeSeconds = 0;
    std::string _soundOnText;
    std::string _soundOffText;

    template <typename V>
    void Fields(V& v) {
        v("_text", _text);
        v("_group", _group);
        v("_shownSeconds", _shownSeconds, 0.1, 30);
        v("_fadeSeconds", _fadeSeconds, 0, 10);
        v("_soundOnText", _soundOnText);
        v("_soundOffText", _soundOffText);
    }

    void Start() override;
    void OnDestroy() override;

    // Replaces what is shown; the time starts again. Counts real time: a pause does not hold it.
    void Show(const std::string& text);
    void ShowSound(bool on) { Show(on ? _soundOnText : _soundOffText); }
    bool Showing() const;
    std::string ShownText() const;

private:
    Engine::Tween _tween;
};

}  // namespace Vantora
