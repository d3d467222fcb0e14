/*
 * Turns collisions with tagged objects into counted touches. A contact has to pass the tag, the
 * level's state and the cooldown, in that order; it then raises the local count, the saved total
 * if the keys are ready, and the level manager's count if there is a manager.
 */
#include "platform/vehicle/CollisionItem.h"

#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/store/SavedState.h"
#include "platform/vehicle/KitKeys.h"
#include "platform/vehicle/LevelManager.h"

namespace Torvik::Vehicle {

void CollisionItem::OnCollisionEntered(const Physics::Collision& collision) {
    if (!collision.OtherObject || !collision.OtherObject->CompareTag(_tag)) return;
    LevelManager* manager = _manager.Get();
    // The manager found here is not kept, so without a configured one the scene is searched at
    // each tagged contact.
    if (!manager)
        if (auto* scene = Engine::SceneManager::Active()) manager = scene->FindFirst<LevelManager>();
    // Once the level has a result, a touch belongs to no attempt: not counted, not recorded.
    if (manager && manager->Result() != LevelResult::Running) return;
    double now = Engine::Time::GameTime();
    // Time runs from the last counted touch, and an ignored one does not extend it: with a
    // cooldown of 1.0, contacts at 0, 0.6 and 1.2 count at 0 and 1.2. The very low starting value
    // of `_lastTouch` lets the first contact through.
    if (now - _lastTouch < _cooldown) return;
    _lastTouch = now;
    ++_touches;
    if (KitKeys::Ready("CollisionItem")) {
        const std::string_view key = KitKeys::Current().TotalCollisions;
        Store::SavedState::SetInt(key, Engine::SaturatingAdd(Store::SavedState::GetInt(key, 0), 1));
    }
    if (manager) manager->AddTouch();
}

void CollisionItem::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    _cooldown = f.value("cooldown", _cooldown);
    _tag = f.value("tag", _tag);
    if (f.contains("levelManager")) context.ResolveComponent(f["levelManager"], _manager);
}

}  // namespace Torvik::Vehicle
