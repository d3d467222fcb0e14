/*
 * Offers an interstitial at a fixed interval of seconds, in a loop driven by callbacks. A routine
 * begun at start waits out the initial delay and starts the first countdown. Each tick updates the
 * warning panel, and the finish counts the break, reports it and offers the ad, whose callback
 * starts the next countdown.
 */
#include "ads/AdBreak.h"

#include "ads/AdInitializator.h"
#include "core/AnalyticsEnums.h"
#include "core/AnalyticsEvents.h"
#include "platform/engine/CompositeFormat.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/TextLabel.h"

#include <stdexcept>

namespace Torvik::Menu::DailyReward {

void AdBreak::OnStart() { StartRoutine(StartRoutineSteps()); }

Engine::Routine AdBreak::StartRoutineSteps() {
    // Must exist before RestartCountdown runs, which uses it unchecked.
    _countdown = std::make_unique<Ads::CountDown>();
    // Sets the panel for the full interval before the delay: with 180 seconds and a warning of 5
    // it is hidden.
    OnProgressChanged(_secondsInterval);
    co_await Engine::WaitRealSeconds{_initialDelay};
    RestartCountdown();
}

void AdBreak::RestartCountdown() {
    _countdown->StartCountdown(*this, _secondsInterval, [this](int seconds) { OnProgressChanged(seconds); },
                               [this] { OnCountdownFinished(); });
}

void AdBreak::OnProgressChanged(int seconds) {
    // With a warning of 5, a tick of 6 hides the panel, while 5 shows it and writes the number.
    const bool visible = _secondsToDisplayAdWarn >= seconds;
    if (auto* panel = _adWarnPanel.Get()) panel->SetActive(visible);
    if (!visible) return;
    if (auto* label = _adWarnText.Get()) label->SetText(Engine::FormatComposite(_adWarnTemplate, seconds));
}

void AdBreak::OnCountdownFinished() {
    ++_adBreakCount;
    Analytics::AnalyticsEvents::SendParametrisedEventTriggered(
        std::string(Analytics::ToString(Analytics::EventButtons::AdBreak)),
        std::string(Analytics::ToString(Analytics::EventParametersButtons::AdBreakCount)), std::to_string(_adBreakCount));
    // The coordinator runs the callback before it returns, shown or not, so the next countdown starts now.
    if (auto* ads = _adInitializator.Get()) ads->TryShowInterstitial([this] { RestartCountdown(); });
    else RestartCountdown();
}

void AdBreak::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_adInitializator")) ctx.ResolveComponent(f["_adInitializator"], _adInitializator);
    _secondsToDisplayAdWarn = f.value("_secondsToDisplayAdWarn", _secondsToDisplayAdWarn);
    if (f.contains("_adWarnText")) ctx.ResolveComponent(f["_adWarnText"], _adWarnText);
    _adWarnTemplate = f.value("_adWarnTemplate", _adWarnTemplate);
    if (f.contains("_adWarnPanel")) ctx.ResolveObject(f["_adWarnPanel"], [this](Engine::SceneObject* o) { _adWarnPanel = o; });
    _initialDelay = f.value("_initialDelay", _initialDelay);
    // Written as a negated range so that NaN is refused too; both ends are allowed.
    if (!(_initialDelay >= 0.1f && _initialDelay <= 1.5f)) throw std::invalid_argument("is not from 0.1 to 1.5 seconds");
    // The field's default of 0 fails the check below, so content has to give an interval.
    _secondsInterval = f.value("_secondsInterval", _secondsInterval);
    // A countdown of no seconds would break again within the same frame, for ever.
    if (_secondsInterval < 1) throw std::invalid_argument("is not a whole number of seconds, 1 or more");
}

}  // namespace Torvik::Menu::DailyReward
