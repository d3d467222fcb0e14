#pragma once
// Base of the visible UI elements (images, labels). A graphic fills its
// object's rect; with raycastTarget it catches the pointer there.
// Common content fields: "color": [r,g,b,a] or "#rrggbb[aa]", "raycastTarget": true.

#include "platform/ui/UIRect.h"

struct ImDrawList;

namespace Torvik::UI {

class Selectable;

/// Where and how a graphic draws this frame.
struct DrawContext {
    ImDrawList* List = nullptr;
    /// The graphic's rect in ImGui's coordinates: window pixels, origin top-left, y down (Min top-left).
    Rect Pixels;
    /// Pixels per canvas unit.
    float Scale = 1.0f;
    /// Group opacity above the graphic.
    float Alpha = 1.0f;
};

class Graphic : public Engine::Component {
public:
    Vec4 Color{1.0f};
    bool RaycastTarget = true;

    /// Colour × the tint of the control that drives it × the group opacity.
    Vec4 EffectiveColor(float groupAlpha) const { return Color * Multiplier(groupAlpha); }
    /// The tint of the control that drives it × the group opacity (in alpha).
    Vec4 Multiplier(float groupAlpha) const;
    virtual void Draw(const DrawContext& context) const = 0;

    void OnDestroyed() override;

protected:
    void ConfigureGraphic(const Engine::Json& fields);

private:
    friend class Selectable;
    Selectable* _tintSource = nullptr;
};

/// 0xAABBGGRR as ImGui packs colours.
unsigned PackColor(const Vec4& color);

}  // namespace Torvik::UI
