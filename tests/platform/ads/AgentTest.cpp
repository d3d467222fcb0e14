// The agent: what a network queues reaches the game at the start of the next frame,
// in order, observers first; without a network nothing is ready.
#include "AdsSdkFixture.h"

#include "platform/ads/FakeAdNetwork.h"

using namespace Torvik::AdsSdk;
using K = NotificationKind;

namespace {

class AgentTest : public TorvikTest::AdsSdkFixture<FakeAdNetwork> {
protected:
    void SetUp() override {
        AdsSdkFixture::SetUp();
        auto network = std::make_unique<FakeAdNetwork>();
        // The system takes ownership of the network, so the plain pointer is taken before the
        // move. It is valid for as long as the engine keeps that system.
        fake = network.get();
        engine.AddSystem<AdsSdkSystem>(std::move(network));
    }
    FakeAdNetwork* fake = nullptr;
};

TEST_F(AgentTest, QueuedNotificationsArriveAtTheStartOfTheNextFrameInOrderObserversFirst) {
    auto& agent = Agent::Instance();
    std::vector<std::string> seen;
    const int opened = agent.InterstitialOpened.Subscribe([&] {
        // The number of recorded deliveries is read inside the subscriber. It is already 1, which
        // proves that the observer ran before the subscriber for the same notification.
        seen.push_back("opened after " + std::to_string(delivered.size()) + " observed");
        // Queued while delivering: waits for the next frame.
        fake->Report(Notification::Of(K::InterstitialClicked));
    });
    const int closed = agent.InterstitialClosed.Subscribe([&] { seen.push_back("closed"); });
    engine.RunFrame();
    fake->Report(Notification::Of(K::InterstitialOpened));
    fake->Report(Notification::Of(K::InterstitialClosed));
    EXPECT_TRUE(seen.empty()) << "nothing is delivered from inside the call that queued it";

    const long frame = Torvik::Engine::Time::FrameCount();
    engine.RunFrame();
    EXPECT_EQ(seen, (std::vector<std::string>{"opened after 1 observed", "closed"}));
    // The click reported during delivery is missing from this list. It appears only after one more
    // frame, so a subscriber that reports again cannot keep a single delivery going for ever.
    EXPECT_EQ(Kinds(), (std::vector<K>{K::InterstitialOpened, K::InterstitialClosed}));
    EXPECT_EQ(Torvik::Engine::Time::FrameCount(), frame + 1);
    engine.RunFrame();
    EXPECT_EQ(Kinds().back(), K::InterstitialClicked);
    // The subscribers capture local variables by reference and the agent outlives this test, so
    // they have to be removed before it returns.
    agent.InterstitialOpened.Unsubscribe(opened);
    agent.InterstitialClosed.Unsubscribe(closed);
}

TEST_F(AgentTest, PayloadsReachTheSubscribersOfTheirKind) {
    auto& agent = Agent::Instance();
    // Starts with a value on purpose: the notification carries none, so the test can tell an empty
    // payload that arrived from a subscriber that was not called.
    std::optional<AdInfo> info{AdInfo{"banner", "n", "i", 320, 50}};
    AdError error;
    bool available = false;
    std::string placement, impression;
    // The ids are stored in subscription order, and the unsubscribe calls at the end pick them by
    // the same positions.
    std::vector<int> ids{
        agent.BannerLoaded.Subscribe([&](const std::optional<AdInfo>& i) { info = i; }),
        agent.RewardedVideoShowFailed.Subscribe([&](const AdError& e) { error = e; }),
        agent.RewardedVideoAvailabilityChanged.Subscribe([&](bool a) { available = a; }),
        agent.RewardedVideoRewarded.Subscribe([&](const Placement& p) { placement = p.Name; }),
        agent.ImpressionSucceeded.Subscribe([&](const ImpressionData& d) { impression = d.ToString(); }),
    };
    fake->Report(Notification::Banner(K::BannerLoaded, std::nullopt));
    fake->Report(Notification::Failure(K::RewardedVideoShowFailed, {520, "No ad to show"}));
    fake->Report(Notification::Availability(true));
    fake->Report(Notification::Rewarded(K::RewardedVideoRewarded, {"Garage", "Car", 1}));
    fake->Report(Notification::ImpressionOf({"local", "banner", "house banner", 0.5}));
    engine.RunFrame();
    EXPECT_FALSE(info.has_value()) << "an absent ad info stays absent";
    EXPECT_EQ(error, (AdError{520, "No ad to show"}));
    EXPECT_TRUE(available);
    EXPECT_EQ(placement, "Garage");
    EXPECT_EQ(impression, "ImpressionData{adNetwork=local, adUnit=banner, instanceName=house banner, revenue=0.5}");
    agent.BannerLoaded.Unsubscribe(ids[0]);
    agent.RewardedVideoShowFailed.Unsubscribe(ids[1]);
    agent.RewardedVideoAvailabilityChanged.Unsubscribe(ids[2]);
    agent.RewardedVideoRewarded.Unsubscribe(ids[3]);
    agent.ImpressionSucceeded.Unsubscribe(ids[4]);
}

// In the first raise subscriber 1 removes subscriber 2 before its turn and adds subscriber 3,
// which has to wait, so the calls are just 1. The second raise runs 1 and 3, giving 1, 1, 3. Two
// subscribers remain.
TEST(Notifier, ASubscriberRemovedDuringARaiseIsNotCalledOneAddedWaitsForTheNext) {
    Notifier<> notifier;
    std::vector<int> calls;
    // Captured by reference because the id is known only after the first subscriber, which uses
    // it, has been registered.
    int second = 0;
    bool added = false;
    notifier.Subscribe([&] {
        calls.push_back(1);
        notifier.Unsubscribe(second);
        // Without the flag each raise would add another subscriber, and the final count would be 3
        // instead of 2.
        if (!added) notifier.Subscribe([&] { calls.push_back(3); });
        added = true;
    });
    second = notifier.Subscribe([&] { calls.push_back(2); });
    notifier.Raise();
    EXPECT_EQ(calls, std::vector<int>{1});
    notifier.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
    EXPECT_EQ(notifier.Count(), 2);
}

TEST_F(AgentTest, TheSystemUninstallsItsNetworkAndDropsWhatItQueued) {
    {
        // A second engine in its own scope, so that its ad system is destroyed at the closing
        // brace while the agent lives on. Its network is seen to answer first, which makes the
        // later not-ready answers meaningful.
        Torvik::Engine::Engine other;
        auto network = std::make_unique<FakeAdNetwork>();
        network->Plan.InterstitialReady = true;
        FakeAdNetwork* second = network.get();
        other.AddSystem<AdsSdkSystem>(std::move(network));
        EXPECT_TRUE(Agent::Instance().IsInterstitialReady());
        // No frame of this engine is run afterwards, so the notification is still queued when the
        // system goes away.
        second->Report(Notification::Of(K::InterstitialReady));
    }
    EXPECT_EQ(Agent::Instance().Network(), nullptr);
    EXPECT_EQ(Agent::Instance().PendingCount(), 0);
    EXPECT_FALSE(Agent::Instance().IsInterstitialReady());
    EXPECT_FALSE(Agent::Instance().IsRewardedVideoAvailable());
    Agent::Instance().ShowInterstitial();  // no network: nothing happens, nothing is reported
    // Delivery is asked for directly. The list stays empty, which shows that the queued
    // notification was dropped and not merely postponed.
    Agent::Instance().DeliverPending();
    EXPECT_TRUE(delivered.empty());
}

}  // namespace
