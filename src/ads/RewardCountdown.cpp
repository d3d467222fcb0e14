/*
 * Keeps a countdown going across runs by saving the seconds left together with the time of saving,
 * then subtracting the time that has passed since. UpdateCurrentTime turns that pair into _span
 * and either starts Tick or declares the reward ready. Tick lowers _span once a second until
 * SetReady raises the event; CollectReward then pays and starts the full time over. OnDestroyed
 * writes the pair that the next run reads.
 */
#include "ads/RewardCountdown.h"

#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/WallClock.h"
#include "platform/store/SavedState.h"
#include "platform/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Menu::DailyReward {

using Engine::WallClock;
using Store::SavedState;

namespace {
// Serves as both the wait between ticks and the amount taken off _span, which keeps the two in
// step. It must stay whole, as the subtraction drops any fraction.
constexpr double OneSecond = 1.0;

// Pads but never cuts: 5 at width 2 gives "05", while 123 stays "123".
std::string Padded(long long value, size_t width) {
    std::string s = std::to_string(value);
    return s.size() < width ? std::string(width - s.size(), '0') + s : s;
}
}  // namespace

std::string RewardCountdown::FormatSpan(long long seconds, std::string_view pattern) {
    seconds = std::max(seconds, 0LL);
    // Each field except days wraps at the next larger unit. 93784 seconds split into 1, 2, 3 and
    // 4, so "hh\:mm\:ss" writes 02:03:04 and the day shows only if the pattern has a d.
    const long long parts[] = {seconds / 86400, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60};
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        // A backslash at the very end has nothing to escape and is written out as it is.
        if (c == '\\' && i + 1 < pattern.size()) {
            out += pattern[i + 1];
            i += 2;
        } else if (c == '\'' || c == '"') {
            const size_t close = pattern.find(c, i + 1);
            // A quote that is never closed makes the rest of the pattern literal.
            const size_t end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (c == 'd' || c == 'h' || c == 'm' || c == 's') {
            size_t run = 1;
            while (i + run < pattern.size() && pattern[i + run] == c) ++run;
            const int field = c == 'd' ? 0 : c == 'h' ? 1 : c == 'm' ? 2 : 3;
            // Longer runs count as two letters, so "hhh" writes the same as "hh".
            out += Padded(parts[field], std::min<size_t>(run, 2));
            i += run;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

void RewardCountdown::OnStart() {
    if (_automaticStart) UpdateCurrentTime();
}

void RewardCountdown::UpdateCurrentTime() {
    const double now = WallClock::LocalNow();
    // With no saved time, the present one stands in, so practically nothing counts as elapsed.
    const std::string savedTime = SavedState::GetString(LastSavedTime, WallClock::Format(now));
    const auto savedAt = WallClock::Parse(savedTime);
    const double elapsed = savedAt ? now - *savedAt : 0.0;
    if (!savedAt || elapsed < 0.0) {
        Engine::Log::Warning("\"{}\" = \"{}\" is {}; the daily reward counts its full time again.", LastSavedTime, savedTime,
                             savedAt ? "ahead of the clock" : "not a date and time");
        _ready = false;
        _span = FullDuration();
        StartCounting();
        return;
    }
    // The game never saves more than the full time; a larger value is not one of its own.
    const int saved = std::min(SavedState::GetInt(LastSavedCountdown, FullDuration()), FullDuration());
    // With 3600 seconds saved and 600.5 passed since, 2999.5 remain and the count resumes at 2999.
    // If the time away used up everything, the reward is ready without a tick.
    const double remaining = saved - elapsed;
    if (remaining <= 0.0) {
        SetReady();
        return;
    }
    _span = static_cast<long long>(std::floor(remaining));
    StartCounting();
}

void RewardCountdown::StartCounting() { StartRoutine(Tick()); }

Engine::Routine RewardCountdown::Tick() {
    for (;;) {
        if (_span > 0) {
            // Lowered before it is shown: from 3 the label reads 2, 1, 0, and the reward is ready
            // one second after the 0, three seconds in all.
            _span -= static_cast<long long>(OneSecond);
            Show(FormatSpan(_span, _countdownTimeFormat));
            co_await Engine::WaitRealSeconds{OneSecond};
        } else {
            SetReady();
            co_return;
        }
    }
}

void RewardCountdown::SetReady() {
    // Set before the event is raised, so a handler that asks IsRewardReady or calls CollectReward
    // finds the reward ready.
    _ready = true;
    Show(_readyText);
    RewardReady.Invoke();
}

void RewardCountdown::ResetCountdown() {
    // With both keys gone, UpdateCurrentTime falls back to the full time until OnDestroyed writes
    // a new pair.
    SavedState::DeleteKey(LastSavedCountdown);
    SavedState::DeleteKey(LastSavedTime);
    _ready = false;
    _span = FullDuration();
    StartCounting();
}

void RewardCountdown::CollectReward() {
    if (!_ready) return;  // a press that reaches the button after the reward was taken pays nothing
    // Has to stay in scope across both the payout and the reset, so that they are saved as one
    // write.
    SavedState::Transaction collect;
    RewardCollected.Invoke();
    ResetCountdown();
}

void RewardCountdown::OnDestroyed() {
    // The two values belong together: the seconds left mean something only relative to this time.
    // A ready reward saves 0 and is ready again in the next run.
    SavedState::SetString(LastSavedTime, WallClock::Format(WallClock::LocalNow()));
    SavedState::SetInt(LastSavedCountdown, static_cast<int>(std::min<long long>(_span, 0x7fffffff)));
}

void RewardCountdown::Show(const std::string& text) {
    // The label is optional; without one the countdown runs on unseen.
    if (auto* label = _countdownText.Get()) label->SetText(text);
}

void RewardCountdown::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    _automaticStart = f.value("_automaticStart", _automaticStart);
    // These limits keep FullDuration at 176460 seconds or less, well within an int. Fields left
    // out keep their present values.
    _countdownHours = std::clamp(f.value("_countdownHours", _countdownHours), 0, 48);
    _countdownMinutes = std::clamp(f.value("_countdownMinutes", _countdownMinutes), 0, 60);
    _countdownSeconds = std::clamp(f.value("_countdownSeconds", _countdownSeconds), 0, 60);
    if (f.contains("_countdownText")) ctx.ResolveComponent(f["_countdownText"], _countdownText);
    _countdownTimeFormat = f.value("_countdownTimeFormat", _countdownTimeFormat);
    _readyText = f.value("_readyText", _readyText);
    if (f.contains("RewardReady")) RewardReady.Configure(f["RewardReady"], ctx);
    if (f.contains("RewardCollected")) RewardCollected.Configure(f["RewardCollected"], ctx);
}

}  // namespace Torvik::Menu::DailyReward
