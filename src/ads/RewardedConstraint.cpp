/*
 * A gate that opens once a rewarded video has been completed and remembers it in saved state under
 * its own key. WatchAd asks the ad coordinator for a video and Completed raises the event and
 * stores the pass; on a later start OnStart reads it back and can raise the same event again.
 */
#include "ads/RewardedConstraint.h"

#include "ads/AdInitializator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"

namespace Torvik::Ads {

using Store::SavedState;

// Accepts 36 characters in groups of 8-4-4-4-12, lowercase hex digits only; an uppercase A to F is
// refused.
bool RewardedConstraint::IsGateKey(std::string_view t) {
    if (t.size() != 36) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = t[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

// A gate without a proper key would share "" (or a typo) with others: it is never counted passed.
bool RewardedConstraint::GetValue() const { return IsGateKey(_hash) && SavedState::GetInt(_hash, 0) != 0; }

void RewardedConstraint::OnStart() {
    if (!IsGateKey(_hash))
        Engine::Log::Error("Rewarded gate on \"{}\" has no valid _hash (\"{}\"); it cannot remember being passed.",
                           Object().Path(), _hash);
    _adWatched = GetValue();
    // A remembered pass replays the event only when the scene asks for it; otherwise just the flag
    // is set.
    if (_adWatched && _activateRewardedOnStart) _adWatchFinished.Invoke();
}

void RewardedConstraint::WatchAd() {
    // Searched for only when none is configured or found yet; the result is kept for the next
    // call.
    if (!_adInitializator) _adInitializator = Object().GetScene().FindFirst<AdInitializator>();
    auto* ads = _adInitializator.Get();
    if (!ads) {
        Engine::Log::Warning("Rewarded gate on \"{}\" finds no ad coordinator; no video is shown.", Object().Path());
        return;
    }
    // The video can outlast the gate, so the callback holds a reference it can test rather than
    // this. If the gate is gone by then, nothing is raised or saved.
    ads->ShowRewarded([gate = Engine::ComponentRef<RewardedConstraint>(this)] {
        if (auto* g = gate.Get()) g->Completed();
    });
}

void RewardedConstraint::Completed() {
    // Handlers run before the pass is recorded, so GetValue called from one still gives the
    // earlier answer.
    _adWatchFinished.Invoke();
    _adWatched = true;
    // Without a valid key the pass lasts only as long as this component.
    if (IsGateKey(_hash)) SavedState::SetInt(_hash, 1);
}

void RewardedConstraint::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    _hash = f.value("_hash", _hash);
    _activateRewardedOnStart = f.value("_activateRewardedOnStart", _activateRewardedOnStart);
    if (f.contains("_adInitializator")) ctx.ResolveComponent(f["_adInitializator"], _adInitializator);
    if (f.contains("_adWatchFinished")) _adWatchFinished.Configure(f["_adWatchFinished"], ctx);
}

}  // namespace Torvik::Ads
