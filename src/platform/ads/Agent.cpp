/*
 * Passes the game's ad operations to the installed network and carries the network's notifications
 * back. Without a network, operations do nothing and queries answer false or nothing. In the other
 * direction, Queue stores a notification under the mutex, DeliverPending takes the whole queue as
 * one batch, and Deliver shows each entry to the observers and then raises the notifier for its
 * kind. Only the queue is guarded by the mutex; the network pointer, the observers and the
 * notifiers are not, so they belong to the main thread.
 */
#include "platform/ads/Agent.h"

#include "platform/ads/AdNetwork.h"

namespace Torvik::AdsSdk {

Agent& Agent::Instance() {
    static Agent agent;
    return agent;
}

void Agent::Init(const std::string& appKey, const std::vector<AdUnit>& adUnits) {
    if (_network) _network->Init(appKey, adUnits);
}
void Agent::LoadBanner(BannerSize size, BannerPosition position) {
    if (_network) _network->LoadBanner(size, position);
}
std::optional<UI::Rect> Agent::BannerArea() const {
    return _network ? _network->BannerArea() : std::nullopt;
}
void Agent::DisplayBanner() {
    if (_network) _network->DisplayBanner();
}
void Agent::HideBanner() {
    if (_network) _network->HideBanner();
}
void Agent::LoadInterstitial() {
    if (_network) _network->LoadInterstitial();
}
bool Agent::IsInterstitialReady() const { return _network && _network->IsInterstitialReady(); }
void Agent::ShowInterstitial() {
    if (_network) _network->ShowInterstitial();
}
bool Agent::IsRewardedVideoAvailable() const { return _network && _network->IsRewardedVideoAvailable(); }
void Agent::ShowRewardedVideo(const std::string& placementName) {
    if (_network) _network->ShowRewardedVideo(placementName);
}
void Agent::SetApplicationPaused(bool paused) {
    if (_network) _network->SetApplicationPaused(paused);
}
void Agent::ValidateIntegration() {
    if (_network) _network->ValidateIntegration();
}

// Ids are counted up before use, so the first is 1 and 0 never names an observer.
int Agent::AddObserver(std::function<void(const Notification&)> observer) {
    _observers.push_back({++_nextObserverId, std::move(observer)});
    return _nextObserverId;
}

// An id that is not registered matches nothing and leaves the list as it was.
void Agent::RemoveObserver(int id) {
    std::erase_if(_observers, [id](const auto& o) { return o.first == id; });
}

// The agent does not own the network: AdsSdkSystem's destructor puts null here before its network
// is destroyed.
void Agent::Use(AdNetwork* network) { _network = network; }

void Agent::Queue(Notification notification) {
    std::lock_guard lock(_queueMutex);
    _queue.push_back(std::move(notification));
}

void Agent::DeliverPending() {
    std::vector<Notification> batch;
    {
        std::lock_guard lock(_queueMutex);
        // Swapping under the lock and delivering after it is released lets a handler call Queue
        // without locking the same mutex twice. If a batch of three is being delivered and a
        // handler queues a fourth, the fourth lands in the emptied queue and waits for the next
        // call.
        batch.swap(_queue);
    }
    for (const auto& n : batch) Deliver(n);
}

// A batch that DeliverPending has already taken out is not affected.
void Agent::DiscardPending() {
    std::lock_guard lock(_queueMutex);
    _queue.clear();
}

int Agent::PendingCount() const {
    std::lock_guard lock(_queueMutex);
    return static_cast<int>(_queue.size());
}

void Agent::Deliver(const Notification& n) {
    // The loop runs over a copy, so an observer may add or remove observers while being called.
    // One removed during the loop still sees this notification.
    const auto observers = _observers;
    for (const auto& [id, observer] : observers) observer(n);
    // Each kind passes on only the field that belongs to it. There is no default case, so a kind
    // added without a case here would reach the observers but no subscriber.
    switch (n.Kind) {
        case NotificationKind::InitializationCompleted: InitializationCompleted.Raise(); break;
        case NotificationKind::ImpressionSucceeded: ImpressionSucceeded.Raise(n.Impression); break;
        case NotificationKind::BannerLoaded: BannerLoaded.Raise(n.Info); break;
        case NotificationKind::BannerLoadFailed: BannerLoadFailed.Raise(n.Error); break;
        case NotificationKind::BannerClicked: BannerClicked.Raise(n.Info); break;
        case NotificationKind::BannerScreenPresented: BannerScreenPresented.Raise(n.Info); break;
        case NotificationKind::BannerScreenDismissed: BannerScreenDismissed.Raise(n.Info); break;
        case NotificationKind::BannerLeftApplication: BannerLeftApplication.Raise(n.Info); break;
        case NotificationKind::InterstitialReady: InterstitialReady.Raise(); break;
        case NotificationKind::InterstitialLoadFailed: InterstitialLoadFailed.Raise(n.Error); break;
        case NotificationKind::InterstitialShowSucceeded: InterstitialShowSucceeded.Raise(); break;
        case NotificationKind::InterstitialShowFailed: InterstitialShowFailed.Raise(n.Error); break;
        case NotificationKind::InterstitialClicked: InterstitialClicked.Raise(); break;
        case NotificationKind::InterstitialOpened: InterstitialOpened.Raise(); break;
        case NotificationKind::InterstitialClosed: InterstitialClosed.Raise(); break;
        case NotificationKind::RewardedVideoOpened: RewardedVideoOpened.Raise(); break;
        case NotificationKind::RewardedVideoClicked: RewardedVideoClicked.Raise(n.RewardPlacement); break;
        case NotificationKind::RewardedVideoClosed: RewardedVideoClosed.Raise(); break;
        case NotificationKind::RewardedVideoAvailabilityChanged: RewardedVideoAvailabilityChanged.Raise(n.Available); break;
        case NotificationKind::RewardedVideoStarted: RewardedVideoStarted.Raise(); break;
        case NotificationKind::RewardedVideoEnded: RewardedVideoEnded.Raise(); break;
        case NotificationKind::RewardedVideoRewarded: RewardedVideoRewarded.Raise(n.RewardPlacement); break;
        case NotificationKind::RewardedVideoShowFailed: RewardedVideoShowFailed.Raise(n.Error); break;
    }
}

}  // namespace Torvik::AdsSdk
