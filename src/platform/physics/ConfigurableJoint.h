#pragma once
// A joint between this object's rigid body and a connected body: the anchors are held
// together (a ball coupling) and the relative turn is limited per axis of this body's frame,
// measured from the relative pose the bodies had when the joint was made. A joint with no
// connected body holds nothing: set one (a trailer coupling does so when it hooks up).
//
// Content:
//   "connectedBody": "path#Rigidbody"   "anchor": [x,y,z] local point of this object (0)
//   "connectedAnchor": [x,y,z] local point of the connected object (absent: where the anchor is now)
//   "angularXLimit": deg (pitch, 30)  "angularYLimit": deg (yaw, 80, at most 89)
//   "angularZLimit": deg (roll, 15); 180 leaves an axis free
//   "enableCollision": bool (false)  collisions between the two bodies
//   "breakForce": N (absent: unbreakable)

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <limits>
#include <memory>

class btTypedConstraint;

namespace Torvik::Physics {

class PhysicsWorld;
class Rigidbody;

class ConfigurableJoint : public Engine::Component {
public:
    using Vec3 = Engine::Vec3;

    ConfigurableJoint();
    ~ConfigurableJoint() override;

    Rigidbody* ConnectedBody() const { return _connected; }
    void SetConnectedBody(Rigidbody* body);
    Vec3 Anchor() const { return _anchor; }
    void SetAnchor(const Vec3& local);
    Vec3 ConnectedAnchor() const { return _connectedAnchor; }
    /// Fixes the connected anchor (otherwise taken from the anchor's position when the joint is made).
    void SetConnectedAnchor(const Vec3& local);
    void SetAngularLimits(float xDegrees, float yDegrees, float zDegrees);
    bool EnableCollision() const { return _enableCollision; }
    void SetEnableCollision(bool enable);
    void SetBreakForce(float newtons);
    bool IsBroken() const { return _broken; }
    /// True while Bullet holds the two bodies together.
    bool IsConnected() const { return _constraint != nullptr; }

    void OnEnabled() override;
    void OnDisabled() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    friend class PhysicsWorld;
    void Changed();

    Rigidbody* _connected = nullptr;
    Vec3 _anchor{0.0f};
    Vec3 _connectedAnchor{0.0f};
    bool _connectedAnchorSet = false;
    float _limits[3] = {30.0f, 80.0f, 15.0f};
    bool _enableCollision = false;
    float _breakForce = std::numeric_limits<float>::infinity();
    bool _broken = false;

    PhysicsWorld* _world = nullptr;
    std::unique_ptr<btTypedConstraint> _constraint;
    Rigidbody* _builtBody = nullptr;
    Rigidbody* _builtConnected = nullptr;
    int _builtGeneration = -1, _builtConnectedGeneration = -1;
    bool _dirty = true;
};

}  // namespace Torvik::Physics
