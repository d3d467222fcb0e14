/*
 * Passes two ad requests that carry no data from senders to subscribed handlers, each through its
 * own static hub.
 */
#include "core/AdsEvents.h"

namespace Torvik::Ads {

// constinit makes the compiler reject a hub that needs run-time initialisation, so both are ready
// before any static constructor runs.
constinit Event<> AdsEvents::s_onShowInterstitial;
constinit Event<> AdsEvents::s_onShowRewardedButtonClicked;

void AdsEvents::AddOnShowInterstitial(Handler<> handler) { s_onShowInterstitial.Add(handler); }
void AdsEvents::RemoveOnShowInterstitial(Handler<> handler) { s_onShowInterstitial.Remove(handler); }
void AdsEvents::SendShowInterstitial() { s_onShowInterstitial.Send(); }

void AdsEvents::AddOnShowRewardedButtonClicked(Handler<> handler) { s_onShowRewardedButtonClicked.Add(handler); }
void AdsEvents::RemoveOnShowRewardedButtonClicked(Handler<> handler) { s_onShowRewardedButtonClicked.Remove(handler); }
void AdsEvents::SendShowRewarded() { s_onShowRewardedButtonClicked.Send(); }

}  // namespace Torvik::Ads
