#pragma once
// Game time (scaled by the time scale; 0 freezes it) and real time (unscaled)
// of the running engine.

namespace Torvik::Engine {

class Time {
public:
    /// Game seconds of this frame (the fixed step inside a fixed step). Capped at MaximumDeltaTime.
    static float DeltaTime();
    /// Real seconds of this frame, not scaled.
    static float UnscaledDeltaTime();
    /// Game seconds since the engine started.
    static double GameTime();
    /// Real seconds since the engine started.
    static double RealTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float FixedDeltaTime();
    static long FrameCount();
    /// True while the engine runs fixed (physics) steps.
    static bool InFixedStep();

    static constexpr float FixedStep = 0.02f;
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;
};

}  // namespace Torvik::Engine
