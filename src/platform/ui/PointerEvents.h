#pragma once
// What a UI element hears from the pointer. A component that implements
// IPointerHandler receives the events of the topmost element under the pointer
// at or below its object (the nearest object upwards that has a handler).
// Pointer ids: -1 is the mouse, 0.. are finger ids of touches.
//   Enter/Exit: the pointer came over or left the element (a finger only while down).
//   Down: pressed over it. Drag: moved while pressed, sent to the element pressed even off it.
//   Up: released, sent to the element pressed. Click: released over the element pressed.

#include "platform/engine/Math.h"

namespace Torvik::UI {

struct PointerEvent {
    int PointerId = -1;
    /// Window pixels, origin bottom-left, y up (as the input reports them).
    Engine::Vec2 Position{0.0f};
    /// Movement since the last frame, pixels.
    Engine::Vec2 Delta{0.0f};
    Engine::Vec2 PressPosition{0.0f};
};

class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerEnter(const PointerEvent&) {}
    virtual void OnPointerExit(const PointerEvent&) {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
};

}  // namespace Torvik::UI
