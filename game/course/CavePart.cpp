/*
 * Dresses a pooled cave piece for each use and hands it back when it is no longer shown. Setup
 * must come first: it clears what the last use left, picks a variant that serves the requested
 * type and starts the visibility component, whose state event later leads to the return. Rotate
 * and UpdateView then work on the variant Setup stored.
 */
#include "game/course/CavePart.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "framework/pools/Pool.h"
#include "game/course/DeactivatableObject.h"
#include "game/structures/RotationUtility.h"

namespace Vantora {

using Engine::Vector3;

namespace {

bool Serves(const CavePartData& variant, StructureType structureType) {
    const auto& types = variant._applicableStructureTypes;
    return std::find(types.begin(), types.end(), structureType) != types.end();
}

}  // namespace

void CavePart::OnDestroy() {
    // The event's handler holds a raw pointer to this part, so it must be unsubscribed before the
    // part goes.
    _coloringTween.Kill();
    if (_deactivatableObject) _deactivatableObject->OnChangedState.UnsubscribeOwner(this);
}

void CavePart::Setup(AppCore::Pool* pool, Engine::Transform* trackedTransform, float forwardDistance,
                     float backwardDistance, StructureType structureType, float scale) {
    ResetData();
    // Set before the variant search, since the failure path below already returns the part to this
    // pool.
    _parentPool.Reset(pool);

    std::vector<const CavePartData*> candidates;
    // Every serving variant is equally eligible: if the first and third of three serve the type,
    // the list holds two and index 1 picks the third.
    for (const CavePartData& variant : _cavePartsData)
        if (Serves(variant, structureType)) candidates.push_back(&variant);
    if (candidates.empty()) {
        // Scene data promises a variant for every request; without one the part has nothing to show.
        Engine::Debug::LogError(
            "Vantora: cave part '" + gameObject()->name() + "' has no variant for structure type " +
            std::to_string(static_cast<int>(structureType)) + "; it goes back to its pool");
        // Drops the last use's variant, whose model is now hidden, but keeps the type, which
        // Rotate and UpdateView still read.
        _activeStructure = CavePartData();
        _activeStructure.CurrentStructureType = structureType;
        Remove();
        return;
    }
    _activeStructure =
        *candidates[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(candidates.size())))];
    Engine::GameObject* model = _activeStructure._caveStructureObject.get();
    if (model) model->SetActive(true);
    _activeStructure.CurrentStructureType = structureType;

    bool portalObject = IsPortalStructure(structureType);
    if (_deactivatableObject)
        _deactivatableObject->SetTrackedTransform(trackedTransform, model, forwardDistance, backwardDistance,
                                                  portalObject);

    transform()->setLocalScale(Vector3::one() * scale);
    // Enabled only after the new target and distances are in place, so it does not run on those of
    // the last use.
    if (_deactivatableObject) _deactivatableObject->setEnabled(true);

    _activeStructure.SetMaterial(portalObject ? _wireframeMaterial : _diffuseMaterial);
}

void CavePart::Rotate() {
    if (_activeStructure.CurrentStructureType == StructureType::Floor) return;
    // Sets the angles outright, so turns do not add up over reuses.
    transform()->setLocalEulerAngles(RotationUtility::GetRotationAxis(_activeStructure._rotationType) *
                                     Engine::Random::Range(0.0f, 360.0f));
}

void CavePart::UpdateView(Engine::Color color, bool animation) {
    // Portal pieces keep their wireframe material's look.
    if (IsPortalStructure(_activeStructure.CurrentStructureType)) return;
    _coloringTween.Kill();
    if (!animation) {
        _activeStructure.SetColor(color);
        return;
    }
    // Read after the running fade is stopped, so a new fade goes on from the colour now shown.
    Engine::Color from = _activeStructure.GetColor();
    Engine::Ref<CavePart> self(this);
    // Unscaled, so a theme change while paused still shows.
    _coloringTween = Engine::Tweens::To<float>(
                         [] { return 0.0f; },
                         [self, from, color](float t) {
                             if (self) self->_activeStructure.SetColor(Engine::Color::Lerp(from, color, t));
                         },
                         1.0f, _coloringAnimationDuration)
                         .SetUpdate(true);
}

void CavePart::Remove() {
    ModelStateChanged(false);
}

void CavePart::ResetData() {
    _coloringTween.Kill();
    for (const CavePartData& variant : _cavePartsData)
        if (Engine::GameObject* model = variant._caveStructureObject.get()) model->SetActive(false);
    // Looked up and subscribed once, as ResetData runs at each reuse and a second subscription
    // would return the part twice.
    if (!_deactivatableObject) {
        _deactivatableObject.Reset(GetComponent<Vantora::DeactivatableObject>());
        if (_deactivatableObject)
            _deactivatableObject->OnChangedState.Subscribe([this](bool active) { ModelStateChanged(active); },
                                                           this);
    }
    if (_deactivatableObject) _deactivatableObject->setEnabled(false);
}

void CavePart::ModelStateChanged(bool active) {
    if (active) return;
    // A part never set up has no pool and is only switched off.
    if (_parentPool) _parentPool->Return(gameObject());
    if (_deactivatableObject) _deactivatableObject->setEnabled(false);
}

}  // namespace Vantora
