#pragma once
// A rectangle of the UI, laid out inside its parent's rectangle.
//
// Canvas units, origin at the bottom-left of the canvas, y up. Anchors are
// fractions of the parent rect; `Position` places the pivot relative to the
// anchor point (the anchors' box interpolated at the pivot); `Size` is added
// to the anchors' box (so with equal anchors it is the size, with stretched
// anchors it is how much larger than the stretched box the rect is).
//
// Content: {"type":"UIRect","anchorMin":[0,0],"anchorMax":[1,1],"pivot":[0.5,0.5],
//           "size":[400,80],"position":[0,-40]}
// Defaults: anchors and pivot at the centre (0.5, 0.5), size 100×100, position 0.
// The parent rect is the nearest ancestor's UIRect, or its canvas's area.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace Torvik::UI {

using Engine::Vec2;
using Engine::Vec4;

struct Rect {
    Vec2 Min{0.0f};
    Vec2 Max{0.0f};
    Vec2 Size() const { return Max - Min; }
    Vec2 Centre() const { return (Min + Max) * 0.5f; }
    /// Inclusive of the edges.
    bool Contains(Vec2 p) const { return p.x >= Min.x && p.x <= Max.x && p.y >= Min.y && p.y <= Max.y; }
    bool operator==(const Rect&) const = default;
};

class Canvas;

class UIRect : public Engine::Component {
public:
    Vec2 AnchorMin{0.5f};
    Vec2 AnchorMax{0.5f};
    Vec2 Pivot{0.5f};
    Vec2 Size{100.0f};
    Vec2 Position{0.0f};

    /// The layout rule itself.
    static Rect Layout(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size, Vec2 position);
    Rect LayoutIn(const Rect& parent) const { return Layout(parent, AnchorMin, AnchorMax, Pivot, Size, Position); }

    /// The rect in its canvas's units, through every ancestor rect up to the canvas.
    Rect CanvasRect() const;
    /// The rect in window pixels, origin bottom-left, y up.
    Rect ScreenRect() const;
    /// The canvas this rect is laid out in, or null.
    Canvas* GetCanvas() const;

    /// Sets the anchors to stretch over the whole parent with no margin.
    void Stretch();

    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;
};

/// The rect an object occupies in canvas units: its own UIRect, or its parent's when it has none.
Rect ObjectCanvasRect(const Engine::SceneObject& object);

}  // namespace Torvik::UI
