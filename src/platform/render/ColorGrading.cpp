/*
 * Loads colour curves from JSON and applies them in two forms. The exact form interpolates between
 * the curve points, the channel's own curve first and the shared one on its result. The other
 * folds both curves into one broken line per channel, stored as a start value, a slope and a
 * limited list of slope changes. Setting a curve set derives the second form from the first and
 * takes a new version number. Saturation mixes the channels, so it stays out of the folded form
 * and is applied only by the exact one.
 */
#include "platform/render/ColorGrading.h"

#include "platform/engine/Paths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace Torvik::Render {

using Engine::Vec2;
using Engine::Vec3;

namespace {

GradingCurves::Curve ReadCurve(const Engine::Json& j, const char* name) {
    // An absent key gives an empty curve, which Eval treats as the identity.
    if (!j.contains(name)) return {};
    const auto& points = j[name];
    if (!points.is_array() || points.size() < 2)
        throw std::invalid_argument(std::string("curve \"") + name + "\" needs at least two [x, y] points");
    GradingCurves::Curve c;
    for (const auto& p : points) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            throw std::invalid_argument(std::string("curve \"") + name + "\" has a point that is not [x, y]");
        Vec2 v(p[0].get<float>(), p[1].get<float>());
        if (v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f)
            throw std::invalid_argument(std::string("curve \"") + name + "\" has a point outside 0..1");
        // Strictly rising x keeps the division in Eval from being by zero.
        if (!c.empty() && v.x <= c.back().x)
            throw std::invalid_argument(std::string("curve \"") + name + "\" must have rising x");
        c.push_back(v);
    }
    return c;
}

// Outside its points a curve holds its end values: with (0.25, 0) and (0.75, 1), x = 0.1 gives 0
// and x = 0.5 gives 0.5.
float Eval(const GradingCurves::Curve& c, float x) {
    if (c.empty()) return x;
    if (x <= c.front().x) return c.front().y;
    for (size_t i = 1; i < c.size(); ++i)
        if (x <= c[i].x) {
            float t = (x - c[i - 1].x) / (c[i].x - c[i - 1].x);
            return c[i - 1].y + (c[i].y - c[i - 1].y) * t;
        }
    return c.back().y;
}

// One channel's curves, `own` then `all`, as the broken line they make together: a corner at
// each of `own`'s points and wherever `own` crosses the level of one of `all`'s points.
std::vector<Vec2> Corners(const GradingCurves::Curve& own, const GradingCurves::Curve& all) {
    const GradingCurves::Curve identity{{0.0f, 0.0f}, {1.0f, 1.0f}};
    const GradingCurves::Curve& c = own.empty() ? identity : own;
    const GradingCurves::Curve& a = all.empty() ? identity : all;
    std::vector<float> xs{0.0f, 1.0f};
    for (const Vec2& p : c) xs.push_back(p.x);
    for (size_t i = 1; i < c.size(); ++i) {
        float y0 = c[i - 1].y, y1 = c[i].y;
        // A flat run stays at one level of `all`, so it adds no corner inside, and the division
        // below would be by zero.
        if (y0 == y1) continue;
        for (const Vec2& q : a) {
            // The x of a point in `all` is a y of `own`. If `own` rises from 0.2 to 0.6 over x
            // 0..0.5 and `all` has a point at 0.3, t is 0.25 and the corner lies at x = 0.125.
            float t = (q.x - y0) / (y1 - y0);
            if (t > 0.0f && t < 1.0f) xs.push_back(c[i - 1].x + t * (c[i].x - c[i - 1].x));
        }
    }
    std::sort(xs.begin(), xs.end());
    std::vector<Vec2> points;
    for (float x : xs) {
        // Corners closer than this would make a slope too steep for the shader's float sums.
        if (!points.empty() && x - points.back().x < 1e-5f) continue;
        points.emplace_back(x, std::clamp(Eval(all, Eval(own, x)), 0.0f, 1.0f));
    }
    points.back().x = 1.0f;  // the last one may have been merged into one just below
    points.back().y = std::clamp(Eval(all, Eval(own, 1.0f)), 0.0f, 1.0f);
    return points;
}

// How far the line through `points` strays from `exact` once points[i] is left out.
float ErrorWithout(const std::vector<Vec2>& points, size_t i, const std::vector<Vec2>& exact) {
    // Needs an inner i. Measuring against the exact corners, including ones dropped earlier, keeps
    // small errors from adding up unseen.
    Vec2 a = points[i - 1], b = points[i + 1];
    float worst = 0.0f;
    for (const Vec2& p : exact)
        if (p.x > a.x && p.x < b.x) worst = std::max(worst, std::abs(p.y - (a.y + (b.y - a.y) * (p.x - a.x) / (b.x - a.x))));
    return worst;
}

GradingBends::Channel BendsOf(const GradingCurves::Curve& own, const GradingCurves::Curve& all) {
    const std::vector<Vec2> exact = Corners(own, all);
    std::vector<Vec2> kept = exact;
    // Drop the corners that are no corners (points on a straight run), then, while too many are
    // left, the one whose loss moves the line least.
    while (kept.size() > 2) {
        size_t best = 1;
        float bestError = ErrorWithout(kept, 1, exact);
        for (size_t i = 2; i + 1 < kept.size(); ++i)
            if (float e = ErrorWithout(kept, i, exact); e < bestError) {
                best = i;
                bestError = e;
            }
        // Stops only when both hold: the cheapest loss would show, and the inner corners fit in
        // MaxKnots. The two end points are never candidates.
        if (bestError > 1e-6f && static_cast<int>(kept.size()) - 2 <= GradingBends::MaxKnots) break;
        kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(best));
    }
    GradingBends::Channel ch;
    auto slope = [&](size_t j) { return (kept[j + 1].y - kept[j].y) / (kept[j + 1].x - kept[j].x); };
    ch.Base = kept[0].y;
    ch.Slope = slope(0);
    // Each bend holds its x and the change of slope there. Kept points (0, 0), (0.5, 0.8), (1, 1)
    // give Base 0, Slope 1.6 and one bend (0.5, -1.2).
    for (size_t j = 1; j + 1 < kept.size(); ++j) ch.Bends.emplace_back(kept[j].x, slope(j) - slope(j - 1));
    return ch;
}

// Shared by all ColorGrading objects, so two sets get different versions even when set on
// different objects.
std::atomic<unsigned> g_curveSets{0};

}  // namespace

// A bend adds nothing until x passes it: in the example above, x = 1 gives 1.6 - 1.2 * 0.5 = 1.
// Beyond 0..1 the first and last slopes simply run on.
float GradingBends::Channel::Eval(float x) const {
    float y = Base + Slope * x;
    for (const Vec2& b : Bends) y += b.y * std::max(x - b.x, 0.0f);
    return y;
}

GradingBends GradingBends::Of(const GradingCurves& g) {
    return {{BendsOf(g.Red, g.All), BendsOf(g.Green, g.All), BendsOf(g.Blue, g.All)}};
}

Vec3 GradingBends::Eval(const Vec3& x) const {
    return {Channels[0].Eval(x.x), Channels[1].Eval(x.y), Channels[2].Eval(x.z)};
}

GradingCurves GradingCurves::FromJson(const Engine::Json& j) {
    if (!j.is_object()) throw std::invalid_argument("a curve set is an object");
    GradingCurves g;
    g.All = ReadCurve(j, "all");
    g.Red = ReadCurve(j, "red");
    g.Green = ReadCurve(j, "green");
    g.Blue = ReadCurve(j, "blue");
    if (j.contains("saturation")) g.Saturation = j["saturation"].get<float>();
    if (g.Saturation < 0.0f) throw std::invalid_argument("\"saturation\" must not be negative");
    return g;
}

Vec3 GradingCurves::ApplyCurves(const Vec3& in) const {
    return {Eval(All, Eval(Red, in.x)), Eval(All, Eval(Green, in.y)), Eval(All, Eval(Blue, in.z))};
}

Vec3 GradingCurves::Apply(const Vec3& in) const {
    Vec3 c = ApplyCurves(in);
    float luma = glm::dot(c, Vec3(0.2126f, 0.7152f, 0.0722f));
    // Scales each channel's distance from the luma: 0 gives grey, 1 changes nothing. Pure red at
    // 0.5 becomes about (0.606, 0.106, 0.106). Above 1 channels can leave the range, hence the
    // clamp.
    return glm::clamp(Vec3(luma) + (c - Vec3(luma)) * Saturation, Vec3(0.0f), Vec3(1.0f));
}

void ColorGrading::SetCurves(GradingCurves curves) {
    _curves = std::move(curves);
    // Reads the member, since the parameter has been moved from.
    _bends = GradingBends::Of(_curves);
    _version = ++g_curveSets;
}

void ColorGrading::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    if (!f.contains("profile")) return;
    std::string name = f["profile"].get<std::string>();
    std::filesystem::path rel(name);
    // Only files inside the content folder: a profile name is content, not a path to anywhere.
    if (rel.is_absolute() || name.find("..") != std::string::npos)
        throw std::invalid_argument("\"profile\" must be a path inside the content folder");
    std::ifstream in(std::filesystem::path(Engine::Paths::ContentDir()) / rel, std::ios::binary);
    if (!in) throw std::invalid_argument("no curve set at \"" + name + "\"");
    Engine::Json j;
    try {
        j = Engine::Json::parse(in);
    } catch (const std::exception& e) {
        throw std::invalid_argument("the curve set \"" + name + "\" is not valid JSON: " + e.what());
    }
    // Runs last, so a file that fails to open, parse or validate throws with the previous curves
    // and version still in place.
    SetCurves(GradingCurves::FromJson(j));
}

}  // namespace Torvik::Render
