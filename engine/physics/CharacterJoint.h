#pragma once

#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Engine {

class Rigidbody;
struct JointProxy;

// A ball joint with a twist range about `axis` and swing ranges about `swingAxis` (swing1) and the
// axis across both (swing2), joining the rigid body on its object to `connectedBody` (or to the world
// when none). Anchors are in local space; limits in degrees. Joined bodies do not collide.
class CharacterJoint final : public Component {
public:
    ~CharacterJoint() override;

    Rigidbody* connectedBody() const { return _connectedBody.get(); }
    void setConnectedBody(Rigidbody* body);
    Vector3 anchor() const { return _anchor; }
    void setAnchor(Vector3 anchor);
    Vector3 axis() const { return _axis; }
    void setAxis(Vector3 axis);
    Vector3 swingAxis() const { return _swingAxis; }
    void setSwingAxis(Vector3 axis);
    // In the connected body's local space. While autoConfigureConnectedAnchor is on, it is worked out
    // from the anchor whenever the joint is built.
    Vector3 connectedAnchor() const { return _connectedAnchor; }
    void setConnectedAnchor(Vector3 anchor);
    bool autoConfigureConnectedAnchor() const { return _autoConfigureConnectedAnchor; }
    void setAutoConfigureConnectedAnchor(bool on);

    float lowTwistLimit() const { return _lowTwistLimit; }
    void setLowTwistLimit(float degrees);
    float highTwistLimit() const { return _highTwistLimit; }
    void setHighTwistLimit(float degrees);
    float swing1Limit() const { return _swing1Limit; }
    void setSwing1Limit(float degrees);
    float swing2Limit() const { return _swing2Limit; }
    void setSwing2Limit(float degrees);

    void OnEnable() final;
    void OnDisable() final;

private:
    friend struct BulletWorld;
    void Changed();

    JointProxy* _proxy = nullptr;
    Ref<Rigidbody> _connectedBody;
    Vector3 _anchor;
    Vector3 _axis = Vector3::right();
    Vector3 _swingAxis = Vector3::up();
    Vector3 _connectedAnchor;
    bool _autoConfigureConnectedAnchor = true;
    float _lowTwistLimit = -20.0f;
    float _highTwistLimit = 70.0f;
    float _swing1Limit = 40.0f;
    float _swing2Limit = 40.0f;
};

}  // namespace Engine
