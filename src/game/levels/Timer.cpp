/*
 * Measures game time since the component started and shows it on a label. OnStart takes the
 * reference time, OnUpdate subtracts it, and Split feeds both the number fields and the label
 * text.
 */
#include "game/levels/Timer.h"

#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/ui/TextLabel.h"

#include <fmt/format.h>

#include <cmath>

namespace Torvik::Game {

namespace {
struct Parts {
    int minutes, seconds, fraction;
};
// For t = 75.5, 75.5 / 60 floors to 1 minute, fmod(75.5, 60) floors to 15 seconds and fmod(7550,
// 100) gives 50 hundredths. Minutes do not roll over into hours.
Parts Split(float t) {
    return {static_cast<int>(std::floor(t / 60.0f)), static_cast<int>(std::floor(std::fmod(t, 60.0f))),
            static_cast<int>(std::floor(std::fmod(t * 100.0f, 100.0f)))};
}
}  // namespace

std::string Timer::Format(float t) {
    Parts p = Split(t);
    return fmt::format("{:02} : {:02} : {:02}", p.minutes, p.seconds, p.fraction);
}

void Timer::OnStart() { starttime = static_cast<float>(Engine::Time::GameTime()); }

void Timer::OnUpdate() {
    timecount = static_cast<float>(Engine::Time::GameTime()) - starttime;
    Parts p = Split(timecount);
    minutes = p.minutes;
    seconds = p.seconds;
    fraction = p.fraction;
    if (auto* label = timerLabel.Get()) label->SetText(Format(timecount));
}

void Timer::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("timerLabel")) ctx.ResolveComponent(f["timerLabel"], timerLabel);
}

}  // namespace Torvik::Game
