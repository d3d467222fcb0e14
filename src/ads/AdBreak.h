#pragma once
// The timed ad break: every `_secondsInterval` real seconds an interstitial is offered, announced
// by a warning panel that counts the last `_secondsToDisplayAdWarn` seconds down. Each break is
// counted and reported to analytics ("AdBreak", "AdBreakCount" = 1, 2, ...), whether or not an ad
// is shown, and the next countdown starts at once. It runs in real time, so a paused game (time
// scale 0) does not hold it back; deactivating its object stops it without a break.
//
// Content: {"type": "AdBreak", "_adInitializator": "/Transition#AdInitializator",
//           "_secondsToDisplayAdWarn": 5, "_adWarnText": ".../Text#TextLabel",
//           "_adWarnTemplate": "Ad break in {0}", "_adWarnPanel": "/Driving HUD/Ad Warning",
//           "_initialDelay": 1.0, "_secondsInterval": 180}
// The template's placeholders: platform/engine/CompositeFormat.h.

#include "ads/CountDown.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Routine.h"

#include <memory>
#include <string>

namespace Torvik::UI {
class TextLabel;
}

namespace Torvik::Ads {
class AdInitializator;
}

namespace Torvik::Menu::DailyReward {

class AdBreak : public Engine::Component {
public:
    /// Ad breaks reached by this component so far.
    int AdBreakCount() const { return _adBreakCount; }

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    Engine::Routine StartRoutineSteps();
    void RestartCountdown();
    void OnProgressChanged(int seconds);
    void OnCountdownFinished();

    Engine::ComponentRef<Ads::AdInitializator> _adInitializator;
    int _secondsToDisplayAdWarn = 0;
    Engine::ComponentRef<UI::TextLabel> _adWarnText;
    std::string _adWarnTemplate = "{0}";
    Engine::ObjectRef _adWarnPanel;
    float _initialDelay = 0.1f;
    int _secondsInterval = 0;
    int _adBreakCount = 0;
    std::unique_ptr<Ads::CountDown> _countdown;
};

}  // namespace Torvik::Menu::DailyReward
