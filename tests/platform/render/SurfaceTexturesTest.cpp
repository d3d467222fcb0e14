// The generated surfaces: the same texels every run, seamless at the tile's edges, a full
// mipmap chain that the texture limit cuts from the top, and loud errors for unknown names.
#include "platform/render/SurfaceTextures.h"

#include "platform/render/GraphicsQuality.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

#include "platform/engine/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace Torvik::Engine;
using namespace Torvik::Render;

namespace {

constexpr int N = SurfaceTextures::Size;

// How much a layer changes from one texel column to the next (or row), after a 5x5 blur
// that wraps round the tile: grain averages out, a seam where the pattern does not meet
// itself stays. steps[i] is between i - 1 and i; steps[0] is the seam.
std::vector<double> Steps(const std::vector<std::uint8_t>& px, bool columns) {
    auto at = [&](int x, int y) {
        double s = 0.0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                int xx = (x + dx + N) % N, yy = (y + dy + N) % N;
                if (!columns) std::swap(xx, yy);
                s += px[(static_cast<size_t>(yy) * N + xx) * 4 + 1];
            }
        return s / 25.0;
    };
    std::vector<double> steps(N, 0.0);
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) steps[i] += std::abs(at(i, j) - at(i - 1, j)) / N;
    return steps;
}

TEST(SurfaceTextures, EveryLayerIsTheSameEachRunAndMeetsItselfAtTheEdges) {
    for (int l = 0; l < SurfaceTextures::LayerCount; ++l) {
        SCOPED_TRACE("layer " + std::to_string(l));
        auto layer = static_cast<SurfaceTextures::Layer>(l);
        auto px = SurfaceTextures::Generate(layer);
        ASSERT_EQ(px.size(), static_cast<size_t>(N) * N * 4);
        EXPECT_EQ(px, SurfaceTextures::Generate(layer));
        // Not a flat colour.
        double lo = 255, hi = 0;
        for (size_t i = 0; i < px.size(); i += 4) lo = std::min<double>(lo, px[i]), hi = std::max<double>(hi, px[i]);
        EXPECT_GT(hi - lo, 30.0);
        // Across the seam the image changes no more than it does across most of the tile.
        for (bool columns : {true, false}) {
            auto steps = Steps(px, columns);
            std::vector<double> inside(steps.begin() + 1, steps.end());
            std::sort(inside.begin(), inside.end());
            double p90 = inside[inside.size() * 9 / 10];
            // Floor lines and joints fall on the seam by design; they fall mid-tile too.
            double typical = std::max(p90, steps[N / 2]);
            EXPECT_LE(steps[0], 0.5 + 1.5 * typical) << (columns ? "left/right" : "top/bottom");
        }
    }
}

TEST(SurfaceTextures, TheAtlasHoldsAFullMipChainOfEveryLayer) {
    const auto& atlas = *SurfaceTextures::Atlas();
    EXPECT_TRUE(atlas.IsArray());
    EXPECT_EQ(atlas.Layers(), SurfaceTextures::LayerCount);
    ASSERT_EQ(atlas.MipCount(), 9);  // 256 ... 1
    for (int level = 0; level < atlas.MipCount(); ++level) {
        EXPECT_EQ(atlas.MipSize(level), N >> level);
        EXPECT_EQ(atlas.Mip(level).size(), static_cast<size_t>(N >> level) * (N >> level) * 4 * atlas.Layers());
    }
    // The 1x1 level of each layer is that layer's average colour.
    const auto& top = atlas.Mip(atlas.MipCount() - 1);
    for (int l = 0; l < atlas.Layers(); ++l) {
        auto px = SurfaceTextures::Generate(static_cast<SurfaceTextures::Layer>(l));
        for (int k = 0; k < 3; ++k) {
            double sum = 0.0;
            for (size_t i = k; i < px.size(); i += 4) sum += px[i];
            EXPECT_NEAR(top[static_cast<size_t>(l) * 4 + k], sum / (N * N), 2.0) << "layer " << l;
        }
    }
    GraphicsQuality::SetMasterTextureLimit(2);
    EXPECT_EQ(atlas.BaseLevel(), 2);
    GraphicsQuality::SetMasterTextureLimit(20);  // the smallest level always stays
    EXPECT_EQ(atlas.BaseLevel(), 8);
    GraphicsQuality::Reset();
}

TEST(SurfaceTextures, MaterialsNameThemAndAnUnknownNameIsAnError) {
    MaterialLibrary::Clear();
    for (const auto& name : SurfaceTextures::Names()) {
        SCOPED_TRACE(name);
        auto shared = MaterialLibrary::Find(name);
        ASSERT_NE(shared, nullptr);
        EXPECT_EQ(shared->GetTexture("_MainTex"), SurfaceTextures::Atlas().get());
        Vec4 surface;
        ASSERT_TRUE(SurfaceTextures::Find(name, surface));
        EXPECT_EQ(shared->GetColor("_Surface"), surface);
        EXPECT_GT(surface.z, 0.0f);  // metres per tile
    }
    // A tinted facade batches with its neighbours of other colours but not with another surface.
    auto tan = Material::FromJson(nlohmann::json::parse(R"({"surface": "Facade", "color": "#c9b79c"})"));
    auto grey = Material::FromJson(nlohmann::json::parse(R"({"surface": "Facade", "color": "#8c9aa8"})"));
    auto panels = Material::FromJson(nlohmann::json::parse(R"({"surface": "FacadePanels", "color": "#8c9aa8"})"));
    ASSERT_TRUE(tan && grey && panels);
    EXPECT_TRUE(tan->SameBatchState(*grey));
    EXPECT_FALSE(grey->SameBatchState(*panels));

    LogCapture log;
    EXPECT_EQ(Material::FromJson(nlohmann::json::parse(R"({"surface": "Asfalt"})")), nullptr);
    EXPECT_EQ(Material::FromJson(nlohmann::json::parse(R"({"shader": "Unlit", "surface": "Asphalt"})")), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    MaterialLibrary::Clear();
}

}  // namespace
