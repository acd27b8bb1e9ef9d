/*
 * Shows a line of text at full alpha, waits, then fades it out. One tween member serves first as
 * the delay and then as the fade, so killing it stops the toast at either stage.
 */
#include "game/ui/Toast.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"

namespace Vantora {

void Toast::Start() {
    // A Show that came before Start has its delay running and must stay visible.
    if (_group && !_tween.IsActive()) _group->setAlpha(0);
}

void Toast::OnDestroy() {
    _tween.Kill();
}

void Toast::Show(const std::string& text) {
    if (!_text || !_group) return;
    _tween.Kill();
    _text->setText(text);
    _group->setAlpha(1);
    Engine::Ref<Engine::CanvasGroup> group = _group;
    float fade = _fadeSeconds;
    Engine::Ref<Toast> self(this);
    _tween = Engine::Tweens::DelayedCall(
        _shownSeconds,
        [self, group, fade] {
            if (!self || !group) return;
            self->_tween = Engine::UITweens::Fade(group.get(), 0.0f, fade).SetUpdate(true);
        },
        true);
}

bool Toast::Showing() const {
    return _group && _group->alpha() > 0;
}

std::string Toast::ShownText() const {
    return Showing() && _text ? _text->text() : std::string();
}

}  // namespace Vantora
