#pragma once
// Holds a target frame time by scaling the 3D's resolution: frames slower than the
// target step the scale down, frames well under it step it back up. The UI is never
// scaled. Steps are whole multiples of Step, so the scaled buffers change rarely.

namespace Torvik::Render {

class DynamicResolution {
public:
    static constexpr float Step = 0.05f;
    static constexpr float Lowest = 0.5f;
    /// Frames averaged before each decision.
    static constexpr int Window = 12;

    /// Adds one frame's time; returns the scale to draw the next frame at (at most `ceiling`).
    float Update(double frameMs, double targetMs, float ceiling = 1.0f);
    float Scale() const { return _scale; }
    void Reset(float scale = 1.0f);

private:
    float _scale = 1.0f;
    double _sum = 0.0;
    int _frames = 0;
};

}  // namespace Torvik::Render
