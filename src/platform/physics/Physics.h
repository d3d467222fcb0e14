#pragma once
// Queries of the current engine's physics world, and the module's content types.
// With no physics world installed, queries find nothing.

#include "platform/engine/Math.h"

#include <vector>

namespace Torvik::Physics {

class Collider;

class Rigidbody;

/// Layers are the scene objects' layer numbers (0..31); a mask has bit `layer` set for each layer it takes.
inline constexpr int AllLayers = ~0;
inline constexpr int LayerMask(int layer) { return 1 << layer; }

struct RaycastHit {
    Engine::Vec3 Point{0.0f};
    Engine::Vec3 Normal{0.0f};
    float Distance = 0.0f;
    Torvik::Physics::Collider* Collider = nullptr;
    Rigidbody* Body = nullptr;
};

class Physics {
public:
    /// Closest solid collider on a layer of `layerMask` along the ray (triggers are skipped).
    static bool Raycast(const Engine::Vec3& origin, const Engine::Vec3& direction, float maxDistance, int layerMask,
                        RaycastHit& hit);
    static bool Raycast(const Engine::Vec3& origin, const Engine::Vec3& direction, float maxDistance, RaycastHit& hit) {
        return Raycast(origin, direction, maxDistance, AllLayers, hit);
    }
    /// Colliders (triggers included when asked) overlapping the sphere, each once.
    static std::vector<Collider*> OverlapSphere(const Engine::Vec3& center, float radius,
                                                        int layerMask = AllLayers, bool includeTriggers = false);
    static Engine::Vec3 Gravity();
    static void SetGravity(const Engine::Vec3& gravity);
};

/// Makes Rigidbody, the colliders, WheelCollider and ConfigurableJoint nameable in content.
void RegisterTypes();

}  // namespace Torvik::Physics
