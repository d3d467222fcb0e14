#pragma once
// The root of a UI tree, covering the whole screen.
//
// Scaling: by default a canvas scales from a 1920×1080 reference with match 0.5,
// scale = 2^lerp(log2(w / 1920), log2(h / 1080), match). match 0 follows the width,
// 1 the height; 0.5 keeps the reference layout on screens of any aspect, growing
// or shrinking both ways a little. A 1920×1080 screen gives scale 1; 1280×720 gives
// 2/3; 2560×1080 gives sqrt(4/3). The canvas area is screen / scale canvas units.
// "constant" mode uses `scaleFactor` pixels per unit whatever the screen. "expand" mode
// takes the smaller of the two ratios, so the canvas is at least the reference size both
// ways: a layout made for the reference keeps clear of itself on narrower screens (4:3
// tablets) and on wider ones (20:9 phones), the extra room going between its edges.
//
// Canvases draw in ascending sort order (equal orders in scene order), so the
// highest order is on top and gets the pointer first. A canvas nested under
// another is a separate screen-wide canvas.
//
// Content: {"type":"Canvas","sortOrder":0,"scaleMode":"scaleWithScreen",
//           "referenceResolution":[1920,1080],"match":0.5}   or {"scaleMode":"constant","scaleFactor":1}

#include "platform/ui/UIRect.h"

#include <vector>

namespace Torvik::Engine {
class Scene;
}

namespace Torvik::UI {

enum class CanvasScaleMode { ScaleWithScreen, ConstantPixelSize, Expand };

class Canvas : public Engine::Component {
public:
    int SortOrder = 0;
    CanvasScaleMode ScaleMode = CanvasScaleMode::ScaleWithScreen;
    Vec2 ReferenceResolution{1920.0f, 1080.0f};
    float Match = 0.5f;
    float ScaleFactor = 1.0f;

    /// Pixels per canvas unit on a screen of this size.
    static float ComputeScale(Vec2 screen, Vec2 reference, float match);
    /// Pixels per canvas unit in "expand" mode.
    static float ComputeExpandScale(Vec2 screen, Vec2 reference);
    /// Pixels per canvas unit on the current screen.
    float Scale() const;
    /// (0,0) to screen / scale.
    Rect Area() const;

    /// Window pixels to canvas units and back (both origin bottom-left, y up).
    Vec2 ScreenToCanvas(Vec2 pixels) const { return pixels / Scale(); }
    Vec2 CanvasToScreen(Vec2 units) const { return units * Scale(); }
    Rect CanvasToScreen(const Rect& units) const { return Rect{units.Min * Scale(), units.Max * Scale()}; }

    /// The enabled canvases on active objects of `scene`, depth first over its roots in order. Kept
    /// as they are enabled and disabled: the UI asks several times a frame, and a walk of a whole
    /// city to find a handful of canvases cost more than the rest of the UI's bookkeeping.
    static std::vector<Canvas*> ActiveIn(const Engine::Scene& scene);

    ~Canvas() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;
};

/// The screen the UI lays out on: the window's size in pixels, or 1920×1080 (or what was set) without one.
/// Screen pixels have their origin at the bottom-left, y up, as the input's positions.
class Screen {
public:
    static Vec2 Size();
    static void SetSize(Vec2 pixels);
    static void ResetSize();
    /// Screen pixels per density-independent pixel (dp) of the display: 1 on an ordinary desktop
    /// display (96 dpi) and until set; 2 on a display of twice that density. Sizes that must keep their
    /// physical size whatever the screen (an ad banner of 320×50 dp) are multiplied by it.
    static float Density();
    /// Values of 0 or below are ignored.
    static void SetDensity(float pixelsPerDp);
};

}  // namespace Torvik::UI
