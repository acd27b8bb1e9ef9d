/*
 * Keeps the most recently awakened fader reachable through a static reference and tweens the alpha
 * of its image; with no image assigned, a fade returns an empty tween.
 */
#include "game/presentation/FadeImage.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace Vantora {

namespace {
Engine::Ref<FadeImage> g_instance;
}  // namespace

FadeImage* FadeImage::Instance() {
    return g_instance.get();
}

void FadeImage::Awake() {
    g_instance = this;
}

Engine::Tween FadeImage::Fade(float alpha, float duration) {
    if (!_fadeImage) return {};
    return Engine::UITweens::Fade(_fadeImage.get(), alpha, duration);
}

void FadeImage::ResetToDefaults() {
    if (!_fadeImage) return;
    // Running fades end first, or they would keep changing the alpha after the reset.
    Engine::Tweens::Kill(_fadeImage.get(), false);
    _fadeImage->setColor({0, 0, 0, 0});
}

}  // namespace Vantora
