/*
 * Keeps the screen size, the density and a list of enabled canvases as process-wide state, and
 * works out each canvas's scale from them. Canvases enter and leave the list through their enable,
 * disable and destroy hooks; ActiveIn filters it by scene and sorts it into hierarchy order. Scale
 * is computed afresh on each call, so a new screen size shows at once in Area and the conversions.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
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
std::vector<Canvas*>& EnabledCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
void Forget(Canvas* c) { std::erase(EnabledCanvases(), c); }

/// Sibling positions from the root down: depth-first order is their lexicographic order.
std::vector<size_t> HierarchyPlace(const Engine::SceneObject& o) {
    // The third child of the second root gets {1, 2}. A parent's place is a prefix of its child's,
    // so the parent sorts first.
    std::vector<size_t> place;
    for (const Engine::SceneObject* at = &o; at; at = at->Parent()) {
        const auto& siblings = at->Parent() ? at->Parent()->Children() : at->GetScene().Roots();
        place.push_back(static_cast<size_t>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin()));
    }
    std::reverse(place.begin(), place.end());
    return place;
}
}  // namespace

// The list holds plain pointers, so a canvas must leave it before its memory goes, even if it was
// not disabled first.
Canvas::~Canvas() { Forget(this); }
void Canvas::OnEnabled() {
    auto& all = EnabledCanvases();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}
void Canvas::OnDisabled() { Forget(this); }

std::vector<Canvas*> Canvas::ActiveIn(const Engine::Scene& scene) {
    std::vector<std::pair<std::vector<size_t>, Canvas*>> found;
    for (Canvas* c : EnabledCanvases()) {
        const Engine::SceneObject& o = c->Object();
        if (&o.GetScene() != &scene) continue;
        // A component queued for destruction is gone for everyone else already.
        auto own = o.GetComponents<Canvas>();
        if (std::find(own.begin(), own.end(), c) == own.end()) continue;
        found.emplace_back(HierarchyPlace(o), c);
    }
    // Canvases on one object have equal places; the stable sort keeps them in the order they were
    // enabled.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> out;
    out.reserve(found.size());
    for (auto& f : found) out.push_back(f.second);
    return out;
}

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
    // Mixing logarithms makes doubling and halving cancel: twice the width and half the height at
    // match 0.5 give 2^0 = 1, where averaging the ratios would give 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::ComputeExpandScale(Vec2 screen, Vec2 reference) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    // 1440×1080 against 1920×1080 gives min(0.75, 1) = 0.75, so the canvas area is 1920×1440.
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

float Canvas::Scale() const {
    // A factor of 0 or below counts as 1, because Area and ScreenToCanvas divide by the result.
    if (ScaleMode == CanvasScaleMode::ConstantPixelSize) return ScaleFactor > 0 ? ScaleFactor : 1.0f;
    if (ScaleMode == CanvasScaleMode::Expand) return ComputeExpandScale(Screen::Size(), ReferenceResolution);
    return ComputeScale(Screen::Size(), ReferenceResolution, Match);
}

Rect Canvas::Area() const { return Rect{Vec2(0.0f), Screen::Size() / Scale()}; }

void Canvas::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    SortOrder = f.value("sortOrder", SortOrder);
    // The fallback passed here is ScaleWithScreen, not the current mode, unlike the fields around
    // it.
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
