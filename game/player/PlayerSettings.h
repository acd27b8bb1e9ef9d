#pragma once

#include "game/player/RotationConstraints.h"

namespace Vantora {

// How the character flies: speeds per physics step, steering and banking rates, rotation limits.
class PlayerSettings {
public:
    // Scene data
    float _speed = 0;
    float _maxSpeed = 0;
    float _rotationSensitivity = 0;
    float _modelRotationSpeed = 0;
    float _minPlayerAngleToRotateModel = 0;
    Vantora::RotationConstraints _rotationConstraints;

    template <typename V>
    void Fields(V& v) {
        v("_speed", _speed, 0.01, 100);
        v("_maxSpeed", _maxSpeed, 0.01, 100);
        v.Check(_maxSpeed >= _speed, "_maxSpeed", "must not be below _speed");
        v("_rotationSensitivity", _rotationSensitivity, 0, 1000);
        v("_modelRotationSpeed", _modelRotationSpeed, 0, 1000);
        v("_minPlayerAngleToRotateModel", _minPlayerAngleToRotateModel, 0, 90);
        v("_rotationConstraints", _rotationConstraints);
    }

    float Speed() const { return _speed; }
    float MaxSpeed() const { return _maxSpeed; }
    // Negated while inverted controls are on, so a drag up then pitches the nose down.
    float RotationSensitivity() const;
    float ModelRotationSpeed() const { return _modelRotationSpeed; }
    float MinPlayerAngleToRotateModel() const { return _minPlayerAngleToRotateModel; }
    const Vantora::RotationConstraints& RotationConstraints() const { return _rotationConstraints; }
};

}  // namespace Vantora
