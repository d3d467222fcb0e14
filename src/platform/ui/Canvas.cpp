#include "platform/ui/Canvas.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Torvik::UI {

namespace {
const Vec2 DefaultScreen{1920.0f, 1080.0f};
Vec2& ScreenSizeValue() {
    static Vec2 size = DefaultScreen;
    return size;
}
float& DensityValue() {
    static float density = 1.0f;
    return density;
}
}  // namespace

Vec2 Screen::Size() { return ScreenSizeValue(); }
void Screen::SetSize(Vec2 pixels) {
    if (pixels.x > 0 && pixels.y > 0) ScreenSizeValue() = pixels;
}
void Screen::ResetSize() {
    ScreenSizeValue() = DefaultScreen;
    DensityValue() = 1.0f;
}
float Screen::Density() { return DensityValue(); }
void Screen::SetDensity(float pixelsPerDp) {
    if (pixelsPerDp > 0) DensityValue() = pixelsPerDp;
}

float Canvas::ComputeScale(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::ComputeExpandScale(Vec2 screen, Vec2 reference) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::Scale() const {
    if (ScaleMode == CanvasScaleMode::ConstantPixelSize) return ScaleFactor > 0 ? ScaleFactor : 1.0f;
    if (ScaleMode == CanvasScaleMode::Expand) return ComputeExpandScale(Screen::Size(), ReferenceResolution);
    return ComputeScale(Screen::Size(), ReferenceResolution, Match);
}

Rect Canvas::Area() const { return Rect{Vec2(0.0f), Screen::Size() / Scale()}; }

void Canvas::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    SortOrder = f.value("sortOrder", SortOrder);
    ScaleMode = Engine::JsonEnum(f, "scaleMode",
                                 {{"scaleWithScreen", CanvasScaleMode::ScaleWithScreen},
                                  {"constant", CanvasScaleMode::ConstantPixelSize},
                                  {"expand", CanvasScaleMode::Expand}},
                                 CanvasScaleMode::ScaleWithScreen);
    if (f.contains("referenceResolution") && f["referenceResolution"].size() >= 2)
        ReferenceResolution = Vec2(f["referenceResolution"][0].get<float>(), f["referenceResolution"][1].get<float>());
    Match = f.value("match", Match);
    ScaleFactor = f.value("scaleFactor", ScaleFactor);
}

}  // namespace Torvik::UI
