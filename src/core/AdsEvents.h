#pragma once
// Ad requests.
// Add and Remove may be called from any thread; the Send operations only on the main thread.

#include "core/Event.h"

namespace Torvik::Ads {

class AdsEvents {
public:
    AdsEvents() = delete;

    static void AddOnShowInterstitial(Handler<> handler);
    static void RemoveOnShowInterstitial(Handler<> handler);
    static void SendShowInterstitial();

    static void AddOnShowRewardedButtonClicked(Handler<> handler);
    static void RemoveOnShowRewardedButtonClicked(Handler<> handler);
    static void SendShowRewarded();

private:
    static Event<> s_onShowInterstitial;
    static Event<> s_onShowRewardedButtonClicked;
};

}  // namespace Torvik::Ads
