#pragma once
// The frame-rate overlay: a label in the top-left corner with the smoothed frame time in
// milliseconds and the frame rate, e.g. "16.7 ms (60 fps)". The settings add it to the main
// camera's object when the frame-rate option is on and remove it when it is off.
//
// Each frame the smoothed time moves a tenth of the way to the frame's real time (a paused
// game still shows how fast it draws), so it starts at 0 and climbs over some tens of frames.
// The font size is a fifteenth of the screen's height (1080 gives 72, 720 gives 48).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <string>

namespace Torvik::Menu {

class FPS : public Engine::Component {
public:
    /// Smoothed frame time in seconds.
    float deltaTime = 0.0f;
    Engine::Vec4 color{1.0f, 1.0f, 1.0f, 1.0f};

    /// One step of the moving average with a frame of `frameSeconds`.
    void AddFrame(float frameSeconds) { deltaTime += (frameSeconds - deltaTime) * 0.1f; }
    /// "16.7 ms (60 fps)" for the smoothed time; with nothing measured yet the rate shows as 0.
    static std::string Label(float smoothedSeconds);
    /// Font size, and the label's height, in pixels for a screen `screenHeight` pixels high.
    static int FontSize(int screenHeight) { return screenHeight * 2 / 30; }

    void OnUpdate() override;
    void OnImmediateUI() override;
};

}  // namespace Torvik::Menu
