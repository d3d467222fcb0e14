#include "platform/render/CarBodyShape.h"

#include "platform/render/Mesh.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace Torvik::Render {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float MinSection = 0.06f;  // thinnest a section may get over an arch

// How finely a loft is cut; the coarser ones stand in when the car looks small.
struct Detail {
    int ArcSteps;   // points per quarter round of a section's edge
    float Span;     // longest run between stations, metres
    int PlanSteps;  // stations through each rounded plan corner
    int ArchSteps;  // segments of each arch
};
// Close up (the garage, the car one drives) the edges and arches are cut finely enough for
// a clear coat's highlight and the sky's reflection to run smoothly over them.
constexpr Detail Fine{5, 0.35f, 6, 10};
// The last, for a car a few pixels long (parked in a far block), is a chamfered box whose
// arches are a single notch.
constexpr Detail Stands[] = {{3, 0.6f, 4, 6}, {2, 2.5f, 2, 2}, {2, 5.0f, 1, 1}};
constexpr float StandScreenHeights[] = {0.5f, 0.2f, 0.06f};

struct Section {
    float HalfWidth, TopHalfWidth, Bottom, Top, Corner;
};

std::shared_ptr<Mesh> Loft(const CarBodyShape& shape, const Detail& detail);

}  // namespace

CarBodyShape CarBodyShape::FromJson(const Engine::Json& f) {
    CarBodyShape s;
    auto read = [&](const char* key, float& out) {
        if (f.contains(key)) out = f[key].get<float>();
    };
    read("length", s.Length);
    read("width", s.Width);
    read("topWidth", s.TopWidth);
    read("bottom", s.Bottom);
    read("height", s.Height);
    s.FrontHeight = s.RearHeight = s.Height;
    read("frontHeight", s.FrontHeight);
    read("rearHeight", s.RearHeight);
    read("frontSlope", s.FrontSlope);
    read("rearSlope", s.RearSlope);
    read("corner", s.Corner);
    read("planCorner", s.PlanCorner);
    read("wheelY", s.WheelY);
    read("archRadius", s.ArchRadius);
    if (f.contains("arches")) s.Arches = f["arches"].get<std::vector<float>>();
    return s;
}

std::shared_ptr<Mesh> CarBodyShape::Build() const {
    auto mesh = Loft(*this, Fine);
    for (size_t i = 0; i < std::size(Stands); ++i) {
        auto stand = Loft(*this, Stands[i]);
        // A panel without arches or long runs comes out the same at the last cut: no stand-in then.
        const Mesh& finer = mesh->Lods.empty() ? *mesh : *mesh->Lods.back().Stand;
        if (stand->TriangleCount() < finer.TriangleCount()) mesh->Lods.push_back({StandScreenHeights[i], stand});
    }
    return mesh;
}

namespace {

std::shared_ptr<Mesh> Loft(const CarBodyShape& shape, const Detail& detail) {
    const auto& [Length, Width, TopWidth, Bottom, Height, FrontHeight, RearHeight, FrontSlope, RearSlope, Corner,
                 PlanCorner, WheelY, ArchRadius, Arches] = shape;
    const int ArcSteps = detail.ArcSteps, RingPoints = 4 * ArcSteps;
    const float halfL = Length * 0.5f, halfW = Width * 0.5f;
    const float topRatio = TopWidth > 0.0f ? TopWidth / Width : 1.0f;
    const float plan = std::clamp(PlanCorner, 0.0f, std::min(halfW - 0.05f, Length * 0.25f));

    // Stations: an even spread, denser where the outline bends (plan corners, slope
    // breaks, arches) so the rounding reads without many triangles.
    std::vector<float> zs;
    const int spans = std::max(1, static_cast<int>(std::ceil(Length / detail.Span)));
    for (int i = 0; i <= spans; ++i) zs.push_back(-halfL + Length * static_cast<float>(i) / static_cast<float>(spans));
    // Raked ends keep a station through each plan corner: without it the thin end sections fold
    // the smooth normals over. Flat-topped panels (a bumper, a roof) cut their plan corners straight.
    const int planSteps = FrontSlope > 0.0f || RearSlope > 0.0f ? std::max(detail.PlanSteps, 2) : detail.PlanSteps;
    for (int i = 1; i < planSteps; ++i) {
        float in = plan * (1.0f - std::cos(0.5f * Pi * static_cast<float>(i) / static_cast<float>(planSteps)));
        zs.push_back(halfL - in);
        zs.push_back(-halfL + in);
    }
    if (FrontSlope > 0.0f) zs.push_back(halfL - FrontSlope);
    if (RearSlope > 0.0f) zs.push_back(-halfL + RearSlope);
    if (ArchRadius > 0.0f)
        for (float a : Arches)
            for (int i = 0; i <= detail.ArchSteps; ++i)
                zs.push_back(a + ArchRadius * std::cos(Pi * static_cast<float>(i) / static_cast<float>(detail.ArchSteps)));
    for (float& z : zs) z = std::clamp(z, -halfL, halfL);
    std::sort(zs.begin(), zs.end());
    std::vector<float> stations;
    for (float z : zs)
        if (stations.empty() || z - stations.back() > 0.02f) stations.push_back(z);
    stations.back() = halfL;

    auto section = [&](float z) {
        Section s{};
        float into = std::abs(z) - (halfL - plan);  // depth into a plan corner
        float t = plan > 0.0f ? std::clamp(into / plan, 0.0f, 1.0f) : 0.0f;
        s.HalfWidth = halfW - plan + plan * std::sqrt(1.0f - t * t);
        s.TopHalfWidth = s.HalfWidth * topRatio;
        s.Top = Height;
        if (FrontSlope > 0.0f && z > halfL - FrontSlope)
            s.Top = Height + (FrontHeight - Height) * (z - (halfL - FrontSlope)) / FrontSlope;
        if (RearSlope > 0.0f && z < -halfL + RearSlope)
            s.Top = Height + (RearHeight - Height) * ((-halfL + RearSlope) - z) / RearSlope;
        s.Top = std::max(s.Top, Bottom + MinSection);
        s.Bottom = Bottom;
        for (float a : Arches) {
            float d = z - a;
            if (ArchRadius > 0.0f && std::abs(d) < ArchRadius)
                s.Bottom = std::max(s.Bottom, WheelY + std::sqrt(ArchRadius * ArchRadius - d * d));
        }
        s.Bottom = std::min(s.Bottom, s.Top - MinSection);
        s.Corner = std::min({Corner, 0.49f * (s.Top - s.Bottom), 0.95f * s.TopHalfWidth});
        return s;
    };

    // A rounded (trapezoid) ring, counter-clockwise seen from the front (+z).
    auto ring = [&](const Section& s, float z, std::vector<Vec3>& out) {
        const float c = s.Corner;
        const Vec2 centres[4] = {{s.HalfWidth - c, s.Bottom + c}, {s.TopHalfWidth - c, s.Top - c},
                                 {-s.TopHalfWidth + c, s.Top - c}, {-s.HalfWidth + c, s.Bottom + c}};
        for (int k = 0; k < 4; ++k) {
            float a0 = -0.5f * Pi + 0.5f * Pi * static_cast<float>(k);
            for (int j = 0; j < ArcSteps; ++j) {
                float a = a0 + 0.5f * Pi * static_cast<float>(j) / static_cast<float>(ArcSteps - 1);
                out.push_back({centres[k].x + c * std::cos(a), centres[k].y + c * std::sin(a), z});
            }
        }
    };

    auto mesh = std::make_shared<Mesh>("carBody");
    const int n = static_cast<int>(stations.size());
    for (int i = 0; i < n; ++i) ring(section(stations[i]), stations[i], mesh->Positions);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < RingPoints; ++j)
            mesh->Uvs.push_back({static_cast<float>(j) / RingPoints, static_cast<float>(i) / static_cast<float>(n - 1)});
    auto at = [RingPoints](int i, int j) { return static_cast<std::uint32_t>(i * RingPoints + (j % RingPoints)); };
    for (int i = 0; i + 1 < n; ++i)
        for (int j = 0; j < RingPoints; ++j)
            mesh->Indices.insert(mesh->Indices.end(),
                                 {at(i, j), at(i, j + 1), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)});

    // The two end faces get their own vertices so the smooth sides do not bend their normals.
    auto cap = [&](int station, bool front) {
        auto base = static_cast<std::uint32_t>(mesh->Positions.size());
        Vec3 centre(0.0f);
        for (int j = 0; j < RingPoints; ++j) centre += mesh->Positions[at(station, j)];
        centre /= static_cast<float>(RingPoints);
        mesh->Positions.push_back(centre);
        mesh->Uvs.push_back({0.5f, front ? 1.0f : 0.0f});
        for (int j = 0; j < RingPoints; ++j) {
            mesh->Positions.push_back(mesh->Positions[at(station, j)]);
            mesh->Uvs.push_back({static_cast<float>(j) / RingPoints, front ? 1.0f : 0.0f});
        }
        for (int j = 0; j < RingPoints; ++j) {
            std::uint32_t a = base + 1 + static_cast<std::uint32_t>(j);
            std::uint32_t b = base + 1 + static_cast<std::uint32_t>((j + 1) % RingPoints);
            if (front)
                mesh->Indices.insert(mesh->Indices.end(), {base, a, b});
            else
                mesh->Indices.insert(mesh->Indices.end(), {base, b, a});
        }
    };
    cap(n - 1, true);
    cap(0, false);

    mesh->RecalculateNormals();
    mesh->MarkChanged();
    return mesh;
}

}  // namespace

}  // namespace Torvik::Render
