#pragma once

#include "engine/core/Color.h"
#include "engine/render/Overlay.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace Engine {
class CanvasGroup;
class RenderModule;
}  // namespace Engine

namespace Vantora {

// The game's mark drawn over the splash: the glider of the icon, seen from behind, whose wings sweep
// out while its wake curls in, on the cave's dusk colour. Times are real seconds from its first frame.
class SplashMark final : public Engine::Behaviour, public Engine::ScreenOverlay {
public:
    // Scene data
    Engine::Color _backgroundColor;
    Engine::Color _wingColor;
    Engine::Color _bodyColor;
    Engine::Color _wakeColor;
    // The mark's width, as a share of the screen's shorter side.
    float _size = 0;
    // Its centre above the screen's centre, as a share of the screen's height.
    float _raise = 0;
    float _sweepDuration = 0;
    float _wakeDuration = 0;
    // The game's name, faded in as the wings open.
    Engine::Ref<Engine::CanvasGroup> _title;

    template <typename V>
    void Fields(V& v) {
        v("_backgroundColor", _backgroundColor);
        v("_wingColor", _wingColor);
        v("_bodyColor", _bodyColor);
        v("_wakeColor", _wakeColor);
        v("_size", _size, 0.05f, 1);
        v("_raise", _raise, -0.5f, 0.5f);
        v("_sweepDuration", _sweepDuration, 0.01f, 10);
        v("_wakeDuration", _wakeDuration, 0.01f, 10);
        v("_title", _title);
    }

    ~SplashMark() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void DrawOverlay(Engine::OverlayList& list) override;
    // Below the splash's canvas, which writes the title over it.
    int overlayOrder() const override { return -1; }

    // How far the wings have swept out, 0 to 1, `seconds` after the mark appeared.
    float Sweep(float seconds) const;

private:
    void Leave();

    Engine::RenderModule* _module = nullptr;
    float _shownFor = 0;
};

}  // namespace Vantora
