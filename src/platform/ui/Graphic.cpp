/*
 * Works out a graphic's final colour from its control's tint and the group opacity, and unlinks
 * the two when the graphic goes.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/Template.h"
#include "platform/ui/Selectable.h"

#include <algorithm>

namespace Torvik::UI {

Vec4 Graphic::Multiplier(float groupAlpha) const {
    Vec4 m = _tintSource ? _tintSource->CurrentTint() : Vec4(1.0f);
    m.w *= groupAlpha;
    return m;
}

void Graphic::OnDestroyed() {
    // The control may already point at another graphic, so its pointer is cleared only while it
    // still names this one.
    if (_tintSource && _tintSource->_target == this) _tintSource->_target = nullptr;
    _tintSource = nullptr;
}

void Graphic::ConfigureGraphic(const Engine::Json& f) {
    if (f.contains("color")) Color = Engine::JsonColor(f["color"], Color);
    RaycastTarget = f.value("raycastTarget", RaycastTarget);
}

unsigned PackColor(const Vec4& c) {
    // Adding 0.5 rounds to nearest: 0.5 gives 128, not 127.
    auto byte = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (byte(c.w) << 24) | (byte(c.z) << 16) | (byte(c.y) << 8) | byte(c.x);
}

}  // namespace Torvik::UI
