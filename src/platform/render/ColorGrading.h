#pragma once
// Colour grading on a camera that draws to the screen: every colour of the finished
// picture goes through a set of curves (one for all channels, one per channel), then
// through a saturation, so the whole scene takes one mood. The curves reach the last pass of
// the effects as each channel's corners written into its shader, a few multiply-adds a pixel:
// a software renderer pays far more for a table lookup, or for reading a uniform, than for
// that arithmetic. Switched by enabling the component.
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

#include <array>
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

/// Each channel's curves (its own, then "all") as one broken line written as bends:
/// y = Base + Slope * x + the sum of Bend * max(x - Knot, 0), for x in 0..1. Exact while the
/// curves make at most MaxKnots corners in a channel; past that the corners whose loss moves
/// the line least are dropped.
struct GradingBends {
    static constexpr int MaxKnots = 8;
    struct Channel {
        float Base = 0.0f, Slope = 1.0f;
        std::vector<Engine::Vec2> Bends;  // (knot, change of slope), rising knots
        float Eval(float x) const;
    };
    std::array<Channel, 3> Channels;

    static GradingBends Of(const GradingCurves& curves);
    Engine::Vec3 Eval(const Engine::Vec3& x) const;
};

class ColorGrading : public Engine::Component {
public:
    ColorGrading() { SetCurves({}); }

    void SetCurves(GradingCurves curves);
    const GradingCurves& Curves() const { return _curves; }
    /// The curves (saturation not included) as the last pass evaluates them.
    const GradingBends& Bends() const { return _bends; }
    /// Changes whenever the curves do; no two curve sets of any components share one.
    unsigned Version() const { return _version; }

    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    GradingCurves _curves;
    GradingBends _bends;
    unsigned _version = 0;
};

}  // namespace Torvik::Render
