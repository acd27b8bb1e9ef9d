#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/course/CavePartData.h"
#include "game/course/StructureType.h"

namespace Engine {
class Transform;
}
namespace AppCore {
class Pool;
}

namespace Vantora {

class DeactivatableObject;

// One stacked piece of a cave wall (or a rock): a pooled object showing one randomly chosen model
// variant, coloured along the level. It goes back to its pool when its visibility component hides it.
class CavePart final : public Engine::Component {
public:
    // Scene data
    std::vector<CavePartData> _cavePartsData;
    std::shared_ptr<Engine::Material> _diffuseMaterial;
    std::shared_ptr<Engine::Material> _wireframeMaterial;
    // Seconds of an animated recolouring.
    float _coloringAnimationDuration = 0;

    // Each variant's model object is made with the part and wired by its builder.
    template <typename V>
    void Fields(V& v) {
        v("_cavePartsData", _cavePartsData);
        v("_diffuseMaterial", _diffuseMaterial);
        v("_wireframeMaterial", _wireframeMaterial);
        v("_coloringAnimationDuration", _coloringAnimationDuration, 0, 60);
    }

    Vantora::DeactivatableObject* DeactivatableObject() const { return _deactivatableObject.get(); }
    // The variant chosen at the last set-up.
    const CavePartData& ActiveStructure() const { return _activeStructure; }

    void OnDestroy() override;

    void Setup(AppCore::Pool* pool, Engine::Transform* trackedTransform, float forwardDistance,
               float backwardDistance, StructureType structureType, float scale);
    void Rotate();
    void UpdateView(Engine::Color color, bool animation);
    void Remove();
    void ResetData();

private:
    void ModelStateChanged(bool active);

    Engine::Ref<Vantora::DeactivatableObject> _deactivatableObject;
    CavePartData _activeStructure;
    Engine::Ref<AppCore::Pool> _parentPool;
    Engine::Tween _coloringTween;
};

}  // namespace Vantora
