/*
 * One shared key set is replaced whole by Use and handed out by reference; an empty LevelId stands
 * for nothing installed.
 */
#include "platform/vehicle/KitKeys.h"

#include "platform/engine/Log.h"

namespace Torvik::Vehicle {

namespace {
KitKeys s_keys;
bool s_warned = false;
}  // namespace

void KitKeys::Use(const KitKeys& keys) {
    s_keys = keys;
    // Each installation may warn once again if its LevelId is empty.
    s_warned = false;
}

const KitKeys& KitKeys::Current() { return s_keys; }

bool KitKeys::Ready(std::string_view who) {
    if (!s_keys.LevelId.empty()) return true;
    if (!s_warned) {
        s_warned = true;
        Engine::Log::Warning("{}: no saved-state keys installed (Vehicle::KitKeys::Use); nothing is recorded.", who);
    }
    return false;
}

}  // namespace Torvik::Vehicle
