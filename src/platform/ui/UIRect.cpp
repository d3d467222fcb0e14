/*
 * Computes where UI rectangles lie, first in canvas units and then in window pixels. Nothing is
 * stored: each query climbs the parents to a canvas, or to the root and the screen size, and
 * applies Layout on the way back down.
 */
#include "platform/ui/UIRect.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Canvas.h"

namespace Torvik::UI {

namespace {
Vec2 JsonVec2(const Engine::Json& j, Vec2 fallback) {
    // A missing field arrives as null JSON and so keeps the fallback.
    if (!j.is_array() || j.size() < 2) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}
}  // namespace

// In a parent from (0,0) to (1000,600), with anchors and pivot at 0.5, size (400,80) and position
// (0,-40), the pivot lands at (500,260) and the rect spans (300,220) to (700,300).
Rect UIRect::Layout(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size, Vec2 position) {
    Vec2 parentSize = parent.Size();
    Vec2 boxMin = parent.Min + anchorMin * parentSize;
    Vec2 boxMax = parent.Min + anchorMax * parentSize;
    Vec2 rectSize = (boxMax - boxMin) + size;
    Vec2 pivotPoint = boxMin + (boxMax - boxMin) * pivot + position;
    Rect r;
    r.Min = pivotPoint - rectSize * pivot;
    r.Max = r.Min + rectSize;
    return r;
}

Rect ObjectCanvasRect(const Engine::SceneObject& o) {
    // A canvas ends the climb: its area is the root rect, whatever UIRect its object has.
    if (auto* c = o.GetComponent<Canvas>()) return c->Area();
    Rect parent = o.Parent() ? ObjectCanvasRect(*o.Parent()) : Rect{Vec2(0.0f), Screen::Size()};
    if (auto* r = o.GetComponent<UIRect>()) return r->LayoutIn(parent);
    // An object without a UIRect passes its parent's rect on to its children unchanged.
    return parent;
}

Rect UIRect::CanvasRect() const {
    if (Object().GetComponent<Canvas>()) return ObjectCanvasRect(Object());
    Rect parent = Object().Parent() ? ObjectCanvasRect(*Object().Parent()) : Rect{Vec2(0.0f), Screen::Size()};
    return LayoutIn(parent);
}

Canvas* UIRect::GetCanvas() const { return Object().GetComponentInParent<Canvas>(); }

Rect UIRect::ScreenRect() const {
    Rect units = CanvasRect();
    if (Canvas* c = GetCanvas()) return c->CanvasToScreen(units);
    return units;
}

void UIRect::Stretch() {
    AnchorMin = Vec2(0.0f);
    AnchorMax = Vec2(1.0f);
    Size = Vec2(0.0f);
    Position = Vec2(0.0f);
}

void UIRect::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    AnchorMin = JsonVec2(f.value("anchorMin", Engine::Json()), AnchorMin);
    AnchorMax = JsonVec2(f.value("anchorMax", Engine::Json()), AnchorMax);
    Pivot = JsonVec2(f.value("pivot", Engine::Json()), Pivot);
    Size = JsonVec2(f.value("size", Engine::Json()), Size);
    Position = JsonVec2(f.value("position", Engine::Json()), Position);
}

}  // namespace Torvik::UI
