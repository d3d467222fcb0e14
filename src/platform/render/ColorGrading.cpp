#include "platform/render/ColorGrading.h"

#include "platform/engine/Paths.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace Torvik::Render {

using Engine::Vec2;
using Engine::Vec3;

namespace {

GradingCurves::Curve ReadCurve(const Engine::Json& j, const char* name) {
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
        if (!c.empty() && v.x <= c.back().x)
            throw std::invalid_argument(std::string("curve \"") + name + "\" must have rising x");
        c.push_back(v);
    }
    return c;
}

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

}  // namespace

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
    return glm::clamp(Vec3(luma) + (c - Vec3(luma)) * Saturation, Vec3(0.0f), Vec3(1.0f));
}

void ColorGrading::SetCurves(GradingCurves curves) {
    _curves = std::move(curves);
    _table.resize(static_cast<size_t>(Size) * 3);
    for (int i = 0; i < Size; ++i) {
        Vec3 out = glm::clamp(_curves.ApplyCurves(Vec3(static_cast<float>(i) / (Size - 1))), Vec3(0.0f), Vec3(1.0f));
        _table[i * 3] = out.x;
        _table[i * 3 + 1] = out.y;
        _table[i * 3 + 2] = out.z;
    }
    ++_version;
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
    SetCurves(GradingCurves::FromJson(j));
}

}  // namespace Torvik::Render
