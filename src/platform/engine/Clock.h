#pragma once
// The one source of real time. The windowed game uses the system's steady
// clock; headless runs and tests use a simulated clock that moves a fixed step
// per frame and can be advanced by hand.

namespace Torvik::Engine {

class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since an arbitrary origin.
    virtual double Now() const = 0;
    /// Called by the engine at the start of every frame but the first.
    virtual void BeginFrame() {}
    /// True when frames should not wait for wall-clock time.
    virtual bool IsSimulated() const = 0;
    /// The length the first frame is given.
    virtual double NominalStep() const { return 1.0 / 60.0; }
};

class RealClock final : public Clock {
public:
    double Now() const override;
    bool IsSimulated() const override { return false; }
};

class SimulatedClock final : public Clock {
public:
    explicit SimulatedClock(double frameStep = 1.0 / 60.0) : _step(frameStep) {}
    double Now() const override { return _now; }
    void BeginFrame() override { _now += _step; }
    bool IsSimulated() const override { return true; }
    double NominalStep() const override { return _step; }

    /// Moves time on by hand, on top of the per-frame step.
    void Advance(double seconds) { _now += seconds; }
    void SetFrameStep(double seconds) { _step = seconds; }
    double FrameStep() const { return _step; }

private:
    double _now = 0.0;
    double _step;
};

}  // namespace Torvik::Engine
