#pragma once
// Colour grading on a camera that draws to the screen: every colour of the finished
// picture goes through a set of curves (one for all channels, one per channel), looked up
// in a table of 256 steps per channel, then through a saturation, so the whole scene takes
// one mood at the cost of three unfiltered fetches per pixel. Switched by enabling the component.
//
// Content fields ("type": "ColorGrading"):
//   "profile": "looks/Grading.json"   a curve set, relative to the content folder
//
// A curve set:
//   { "all": [[0,0],[1,1]], "red": [[x,y],...], "green": [...], "blue": [...], "saturation": 1.0 }
// Each curve is points (x, y) in 0..1 with rising x, joined by straight lines; a channel
// goes through its own curve, then through "all". Missing curves are the identity.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <string>
#include <vector>

namespace Torvik::Render {

struct GradingCurves {
    using Curve = std::vector<Engine::Vec2>;
    Curve All, Red, Green, Blue;
    float Saturation = 1.0f;

    /// Reads a curve set; throws std::invalid_argument naming what is wrong.
    static GradingCurves FromJson(const Engine::Json& j);
    /// One colour (0..1 per channel) through the curves, then the saturation.
    Engine::Vec3 Apply(const Engine::Vec3& color) const;
    /// Each channel through its curve and "all", without the saturation.
    Engine::Vec3 ApplyCurves(const Engine::Vec3& color) const;
};

class ColorGrading : public Engine::Component {
public:
    /// Steps of the lookup table: one for each level of an 8-bit channel.
    static constexpr int Size = 256;

    ColorGrading() { SetCurves({}); }

    void SetCurves(GradingCurves curves);
    const GradingCurves& Curves() const { return _curves; }
    /// Size RGB triples: entry i holds each channel's curve at i / (Size - 1) (saturation not included).
    const std::vector<float>& Table() const { return _table; }
    /// Changes whenever the table does.
    unsigned Version() const { return _version; }

    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    GradingCurves _curves;
    std::vector<float> _table;
    unsigned _version = 0;
};

}  // namespace Torvik::Render
