#include "platform/render/GraphicsQuality.h"

#include <algorithm>

namespace Torvik::Render {

namespace {

std::vector<QualityLevel> BuiltInLevels() {
    // name, pixel lights, samples, sync, texture limit, specular, exact gamma, LOD bias, cull size,
    // particle share, shadow map size, shadow distance, shadow filter, clouds, sky reflections, surface textures,
    // render scale, scenery LOD bias (the two lowest draw the far blocks as painted boxes from about 135 and 240 m),
    // sharp upscale
    return {
        {"Very Low", 0, 0, 0, 1, false, false, 0.5f, 0.015f, 0.25f, 0, 0.0f, 0, false, false, false, 0.5f, 0.6f, true},
        {"Low", 0, 0, 1, 0, false, false, 0.7f, 0.01f, 0.5f, 0, 0.0f, 0, true, false, false, 1.0f, 0.75f},
        {"Medium", 1, 0, 1, 0, true, false, 1.0f, 0.002f, 1.0f, 1024, 30.0f, 0, true, true},
        {"High", 2, 2, 1, 0, true, true, 1.25f, 0.0015f, 1.0f, 2048, 70.0f, 1, true, true},
        {"Very High", 3, 4, 1, 0, true, true, 1.5f, 0.001f, 1.0f, 2048, 90.0f, 2, true, true},
        {"Ultra", 4, 8, 1, 0, true, true, 2.0f, 0.0f, 1.0f, 4096, 120.0f, 2, true, true},
    };
}

constexpr int DefaultLevel = 2;

struct State {
    std::vector<QualityLevel> Levels = BuiltInLevels();
    int Level = DefaultLevel;
    int VSync = 1;
    int Samples = 0;
    int TextureLimit = 0;
    int PixelLights = 1;
    float RenderScale = 1.0f;
    double TargetFrameMs = 0.0;
};

State& S() {
    static State s;
    return s;
}

int RoundSamples(int samples) {
    if (samples >= 8) return 8;
    if (samples >= 4) return 4;
    if (samples >= 2) return 2;
    return 0;
}

}  // namespace

const std::vector<QualityLevel>& GraphicsQuality::Levels() { return S().Levels; }

std::vector<std::string> GraphicsQuality::Names() {
    std::vector<std::string> out;
    for (const auto& l : S().Levels) out.push_back(l.Name);
    return out;
}

void GraphicsQuality::SetLevels(std::vector<QualityLevel> levels) {
    if (levels.empty()) return;
    S().Levels = std::move(levels);
    S().Level = std::clamp(S().Level, 0, static_cast<int>(S().Levels.size()) - 1);
}

int GraphicsQuality::StartingLevel(bool softwareRenderer) {
    const auto& levels = S().Levels;
    // A software renderer keeps 60 fps at 1280x720 on two cores only with the 3D at half size.
    const char* name = softwareRenderer ? "Very Low" : "Medium";
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].Name == name) return static_cast<int>(i);
    // Project levels without that name: the lowest on a software renderer, else the built-in default.
    return softwareRenderer ? 0 : std::min(DefaultLevel, static_cast<int>(levels.size()) - 1);
}

int GraphicsQuality::Level() { return S().Level; }

const QualityLevel& GraphicsQuality::Current() { return S().Levels[static_cast<size_t>(S().Level)]; }

void GraphicsQuality::SetLevel(int index, bool applyExpensiveChanges) {
    auto& s = S();
    if (index < 0 || index >= static_cast<int>(s.Levels.size())) return;
    const QualityLevel& l = s.Levels[index];
    s.Level = index;
    s.PixelLights = std::max(0, l.PixelLightCount);
    s.VSync = std::max(0, l.VSyncCount);
    s.TextureLimit = std::max(0, l.MasterTextureLimit);
    if (applyExpensiveChanges) s.Samples = RoundSamples(l.AntiAliasing);
}

int GraphicsQuality::VSyncCount() { return S().VSync; }
void GraphicsQuality::SetVSyncCount(int count) { S().VSync = std::clamp(count, 0, 4); }
int GraphicsQuality::AntiAliasing() { return S().Samples; }
void GraphicsQuality::SetAntiAliasing(int samples) { S().Samples = RoundSamples(samples); }
int GraphicsQuality::MasterTextureLimit() { return S().TextureLimit; }
void GraphicsQuality::SetMasterTextureLimit(int limit) { S().TextureLimit = std::max(0, limit); }
int GraphicsQuality::PixelLightCount() { return S().PixelLights; }
void GraphicsQuality::SetPixelLightCount(int count) { S().PixelLights = std::max(0, count); }

float GraphicsQuality::RenderScale() { return S().RenderScale; }
void GraphicsQuality::SetRenderScale(float scale) { S().RenderScale = std::clamp(scale, 0.25f, 1.0f); }
double GraphicsQuality::TargetFrameMs() { return S().TargetFrameMs; }
void GraphicsQuality::SetTargetFrameMs(double ms) { S().TargetFrameMs = std::max(0.0, ms); }

void GraphicsQuality::Reset() { S() = State{}; }

}  // namespace Torvik::Render
