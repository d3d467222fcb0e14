#pragma once
// Conversions between the engine's glm types and Bullet's. Internal to the physics module.

#include "platform/engine/Math.h"

#include <btBulletDynamicsCommon.h>

namespace Torvik::Physics::detail {

inline btVector3 ToBt(const Engine::Vec3& v) { return {v.x, v.y, v.z}; }
inline Engine::Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Engine::Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Engine::Quat FromBt(const btQuaternion& q) { return Engine::Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Engine::Vec3& p, const Engine::Quat& q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace Torvik::Physics::detail
