#pragma once
// A filled rectangle: plain colour (the common case) or a picture tinted by the
// colour, with optional rounded corners and a partial fill — horizontal from the
// left or right edge, or radial over 360° clockwise from the top.
//
// Content: {"type":"Image","color":"#1e88e5","picture":"ui/wheel.png","cornerRadius":12,
//           "fillMethod":"horizontal"|"radial360"|"none","fillOrigin":"left"|"right",
//           "fillAmount":1.0,"raycastTarget":true}
// "picture" is a file under content/ (PNG or JPEG); cornerRadius is in canvas units.

#include "platform/ui/Graphic.h"
#include "platform/ui/Texture.h"

#include <memory>

namespace Torvik::UI {

enum class FillMethod { None, Horizontal, Radial360 };
enum class FillOrigin { Left, Right };

class Image : public Graphic {
public:
    std::shared_ptr<Texture> Picture;
    float CornerRadius = 0.0f;
    FillMethod Fill = FillMethod::None;
    FillOrigin Origin = FillOrigin::Left;

    float FillAmount() const { return _fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);

    /// The part of `pixels` a horizontal fill covers (the whole rect for other fills).
    Rect FilledRect(const Rect& pixels) const;

    void Draw(const DrawContext& context) const override;
    bool SetAnimatedFloat(std::string_view property, float value) override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    float _fillAmount = 1.0f;
};

}  // namespace Torvik::UI
