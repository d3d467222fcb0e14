/*
 * Reads the timing counters that EngineCore maintains for the current engine, keeping no copy
 * here.
 */
#include "platform/engine/Time.h"

#include "platform/engine/detail/EngineCore.h"

namespace Torvik::Engine {

float Time::DeltaTime() {
    auto& c = detail::CoreOf(Engine::Current());
    // Inside a fixed step callers get 0.02, so code that multiplies by DeltaTime works in either
    // pass.
    return c.InFixedStep ? FixedStep : c.DeltaTime;
}
float Time::UnscaledDeltaTime() { return detail::CoreOf(Engine::Current()).UnscaledDeltaTime; }
double Time::GameTime() { return detail::CoreOf(Engine::Current()).GameTime; }
double Time::RealTime() { return detail::CoreOf(Engine::Current()).RealTime; }
float Time::TimeScale() { return detail::CoreOf(Engine::Current()).TimeScale; }
// A negative scale is stored as 0, so -1 freezes game time instead of reversing it.
void Time::SetTimeScale(float scale) { detail::CoreOf(Engine::Current()).TimeScale = scale < 0.0f ? 0.0f : scale; }
float Time::FixedDeltaTime() { return FixedStep; }
long Time::FrameCount() { return detail::CoreOf(Engine::Current()).FrameCount; }
bool Time::InFixedStep() { return detail::CoreOf(Engine::Current()).InFixedStep; }

}  // namespace Torvik::Engine
