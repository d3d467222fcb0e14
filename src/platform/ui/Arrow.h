#pragma once
// A filled arrow that fits its rect and turns about the rect's centre: a pointer on the HUD.
// At angle 0 it points up the screen; positive angles turn it clockwise.
//
// Content: {"type":"Arrow","color":"#ffd54f","angle":0}

#include "platform/ui/Graphic.h"

#include <array>

namespace Torvik::UI {

class Arrow : public Graphic {
public:
    /// Degrees, clockwise from straight up.
    float Angle = 0.0f;

    /// The tip of the arrow in a rect's pixels (ImGui's: y down), for the angle now.
    Vec2 Tip(const Rect& pixels) const;

    void Draw(const DrawContext& context) const override;
    bool SetAnimatedFloat(std::string_view property, float value) override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    /// The outline's corners in a unit square around the centre (y up): head, then shaft.
    static const std::array<Vec2, 3>& Head();
    static const std::array<Vec2, 4>& Shaft();
    Vec2 Place(const Rect& pixels, Vec2 unit) const;
};

}  // namespace Torvik::UI
