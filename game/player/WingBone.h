#pragma once

#include <cstdint>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Object.h"

namespace Engine {
class Transform;
}

namespace Vantora {

// One wing bone fluttering about one of its local axes towards small random targets.
class WingBone {
public:
    // Scene data
    Engine::Ref<Engine::Transform> _boneTransform;
    bool _hardMount = false;
    int32_t _rotationAxis = 0;
    float _rotationRate = 0;
    float _minNoise = 0;
    float _maxNoise = 0;
    float _weight = 0;

    template <typename V>
    void Fields(V& v) {
        v("_boneTransform", _boneTransform);
        v("_hardMount", _hardMount);
        v("_rotationAxis", _rotationAxis, 0, 2);
        v("_rotationRate", _rotationRate, 0, 1000);
        v("_minNoise", _minNoise, -90, 90);
        v("_maxNoise", _maxNoise, -90, 90);
        v.Check(_minNoise <= _maxNoise, "_maxNoise", "must not be below _minNoise");
        v("_weight", _weight, -10, 10);
    }

    Engine::Transform* BoneTransform() const { return _boneTransform.get(); }
    // Clamped to 0..1 for readers; the flutter uses the stored value.
    float Weight() const;
    Engine::Vector3 DefaultRotation() const { return _defaultRotation; }
    Engine::Quaternion NextRotation() const { return _nextRotation; }

    void SaveDefaultData();
    void WindEffect(float deltaTime);
    void ResetToDefaults();

private:
    Engine::Vector3 _defaultRotation;
    Engine::Quaternion _nextRotation;
};

}  // namespace Vantora
