/*
 * Shows a three-second countdown and then asks for an interstitial through an event. It stays
 * subscribed while hidden, so the show event can bring it back. One routine counts whole seconds
 * and starts a second routine for each of them, which drains the circle alongside.
 */
#include "ads/AdBreakPopUp.h"

#include "core/AdsEvents.h"
#include "core/GameUIEvents.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <algorithm>
#include <string>

namespace Torvik::Game {

void AdBreakPopUp::OnStart() {
    _hubs.Connect(&GameUIEvents::AddOnShowAdBrake, &GameUIEvents::RemoveOnShowAdBrake,
                  Handler<>::Bind<&AdBreakPopUp::ShowAdBrake>(this));
    _hubs.Connect(&GameUIEvents::AddOnHideAdBrake, &GameUIEvents::RemoveOnHideAdBrake,
                  Handler<>::Bind<&AdBreakPopUp::Disable>(this));
    Disable();
}

void AdBreakPopUp::OnDestroyed() { _hubs.DisconnectAll(); }

void AdBreakPopUp::Enable() { Object().SetActive(true); }
void AdBreakPopUp::Disable() { Object().SetActive(false); }

void AdBreakPopUp::ShowAdBrake() {
    Enable();
    StartRoutine(Count());
}

Engine::Routine AdBreakPopUp::Count() {
    int current = _countdownValue;
    for (int i = 0; i < _countdownValue; ++i) {
        // Not awaited: the circle drains while this loop waits out the same second. The label
        // reads 3, 2, 1.
        StartRoutine(Fill());
        if (auto* label = _countdown.Get()) label->SetText(std::to_string(current));
        --current;
        co_await Engine::WaitGameSeconds{1.0};
    }
    Ads::AdsEvents::SendShowInterstitial();
    Disable();
}

Engine::Routine AdBreakPopUp::Fill() {
    float elapsed = 0.0f;
    while (elapsed < 1.0f) {
        // At an elapsed 0.25 the fill is 1 + (0 - 1) * 0.25 = 0.75.
        if (auto* circle = _circle.Get())
            circle->SetFillAmount(StartCircleValue + (EndCircleValue - StartCircleValue) * std::clamp(elapsed, 0.0f, 1.0f));
        co_await Engine::WaitFrames{1};
        elapsed += Engine::Time::DeltaTime();
    }
    // The loop ends at 1 or beyond without drawing that step, so the empty circle is set here.
    if (auto* circle = _circle.Get()) circle->SetFillAmount(EndCircleValue);
}

void AdBreakPopUp::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_countdown")) ctx.ResolveComponent(f["_countdown"], _countdown);
    if (f.contains("_circle")) ctx.ResolveComponent(f["_circle"], _circle);
}

}  // namespace Torvik::Game
