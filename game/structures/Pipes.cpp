/*
 * Shows one of two alternative structures per activation, picked by a single random draw, and
 * passes resets and deactivation on to both.
 */
#include "game/structures/Pipes.h"

#include "engine/core/Random.h"
#include "game/structures/Flamethrower.h"
#include "game/structures/Hovercar.h"

namespace Vantora {

void Pipes::Activate() {
    bool hovercar = Engine::Random::value() < _hovercarChance;
    // A draw that picks a missing hovercar falls through to the flamethrower, while a draw that
    // picks a missing flamethrower activates nothing and leaves the hovercar as it was.
    if (hovercar && _hovercar) {
        if (_flamethrower) _flamethrower->Deactivate();
        _hovercar->Activate();
    } else if (_flamethrower) {
        if (_hovercar) _hovercar->Deactivate();
        _flamethrower->Activate();
    }
}

void Pipes::ResetData() {
    if (_flamethrower) _flamethrower->ResetData();
    if (_hovercar) _hovercar->ResetData();
}

void Pipes::Deactivate() {
    if (_flamethrower) _flamethrower->Deactivate();
    if (_hovercar) _hovercar->Deactivate();
}

void Pipes::UpdateView(Engine::Color color) {
    MeshRendererController::UpdateView(color);
    if (Flamethrower* flamethrower = _flamethrower.get()) {
        flamethrower->setProgress(Progress());
        flamethrower->UpdateView(color);
    }
}

}  // namespace Vantora
