/*
 * Sends the events of the static hubs and checks that each payload reaches the subscribers of its
 * own event and stops doing so after removal. Events with the same signature are rows in a table
 * of add, remove and send functions, and one test walks each table. Events with a payload of their
 * own are subscribed by hand further down. Subscriptions live in an inner block, so that leaving
 * it removes the handlers and the sends after it can show that nothing is still listed. The tests
 * rely on the hubs starting without other handlers.
 */
#include "core/AdsEvents.h"
#include "core/AnalyticsEvents.h"
#include "core/CurrencyEvents.h"
#include "core/GameUIEvents.h"
#include "core/GameplayEvents.h"
#include "core/HubConnection.h"
#include "core/MenuUIEvents.h"
#include "core/SceneEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Torvik {
namespace {

using Menu::CurrencyEvents;
using Menu::MenuUIEvents;
using PurchaseCallback = std::function<void(bool)>;

// Hub lists outlive every test: subscribe through a connection so a failing test cannot leave a
// handler to a dead receiver behind.
template <class... Args>
struct Subscription : HubConnection {
    using Operation = void (*)(Handler<Args...>);
    // HubConnection does the subscribing and the removal. This constructor only ties add, remove
    // and handler to the same argument list, so a mismatched pair does not compile.
    Subscription(Operation add, Operation remove, Handler<Args...> handler) : HubConnection(add, remove, handler) {}
};

// One row of a table: the functions that subscribe to, unsubscribe from and send a single event.
// Name appears only in failure messages.
template <class... Args>
struct HubEvent {
    const char* Name;
    void (*Add)(Handler<Args...>);
    void (*Remove)(Handler<Args...>);
    void (*Send)(Args...);
};

// TORVIK_HUB_EVENT(SceneEvents, OnLoadCity, SendLoadCity) becomes the name
// "SceneEvents::OnLoadCity" with the addresses of AddOnLoadCity, RemoveOnLoadCity and
// SendLoadCity. The send function is a separate argument because its name does not always follow
// the event's: OnShowRewardedButtonClicked is sent by SendShowRewarded.
#define TORVIK_HUB_EVENT(Hub, Event, SendOperation) \
    { #Hub "::" #Event, &Hub::Add##Event, &Hub::Remove##Event, &Hub::SendOperation }

// The crosstalk test covers just the events listed here, so a new event without a payload needs a
// row. A row given another event's send function would fail that test, because the wrong counter
// would rise.
const std::vector<HubEvent<>> NoPayloadEvents = {
    TORVIK_HUB_EVENT(SceneEvents, OnLoadLevels, SendLoadLevels),
    TORVIK_HUB_EVENT(SceneEvents, OnLoadGarage, SendLoadGarage),
    TORVIK_HUB_EVENT(SceneEvents, OnLoadCity, SendLoadCity),
    TORVIK_HUB_EVENT(SceneEvents, OnAllowSceneActivation, SendAllowSceneActivation),
    TORVIK_HUB_EVENT(MenuUIEvents, OnTypeOfRaceButtonClicked, SendTypeOfRaceButtonClicked),
    TORVIK_HUB_EVENT(MenuUIEvents, OnCancelTypeOfRaceButtonClicked, SendCancelTypeOfRaceButtonClicked),
    TORVIK_HUB_EVENT(MenuUIEvents, OnChoosingSpecialCar, SendOnChoosingSpecialCar),
    TORVIK_HUB_EVENT(MenuUIEvents, OnEndChoosingSpecialCar, SendOnEndChoosingSpecialCar),
    TORVIK_HUB_EVENT(MenuUIEvents, OnChoosingCar, SendOnChoosingCar),
    TORVIK_HUB_EVENT(MenuUIEvents, OnEndChoosingCar, SendOnEndChoosingCar),
    TORVIK_HUB_EVENT(MenuUIEvents, OnConfirmButtonClicked, SendConfirmButtonClicked),
    TORVIK_HUB_EVENT(MenuUIEvents, OnCancelPurchaseButtonClicked, SendCancelPurchaseButtonClicked),
    TORVIK_HUB_EVENT(MenuUIEvents, OnLevelsWindowButtonClicked, SendLevelsWindowButtonClicked),
    TORVIK_HUB_EVENT(MenuUIEvents, OnCancelLevelsWindowButtonClicked, SendCancelLevelsWindowButtonClicked),
    TORVIK_HUB_EVENT(MenuUIEvents, OnCanvasSelectionButtonClicked, SendCanvasSelectionButtonClicked),
    TORVIK_HUB_EVENT(MenuUIEvents, OnCancelCanvasSelectionButtonClicked, SendCancelCanvasSelectionButtonClicked),
    TORVIK_HUB_EVENT(MenuUIEvents, OnShowCanvasSelection, SendShowCanvasSelection),
    TORVIK_HUB_EVENT(MenuUIEvents, OnHideCanvasSelection, SendHideCanvasSelection),
    TORVIK_HUB_EVENT(MenuUIEvents, OnHideMainCamera, SendHideMainCamera),
    TORVIK_HUB_EVENT(Game::GameUIEvents, OnLeaveButtonClicked, SendLeaveButtonClicked),
    TORVIK_HUB_EVENT(Game::GameUIEvents, OnCancelLeaveButtonClicked, SendCancelLeaveButtonClicked),
    TORVIK_HUB_EVENT(Game::GameUIEvents, OnRestartButtonClicked, SendRestartButtonClicked),
    TORVIK_HUB_EVENT(Game::GameUIEvents, OnCancelRestartButtonClicked, SendCancelRestartButtonClicked),
    TORVIK_HUB_EVENT(Game::GameUIEvents, OnShowAdBrake, SendShowAdBrake),
    TORVIK_HUB_EVENT(Game::GameUIEvents, OnHideAdBrake, SendHideAdBrake),
    TORVIK_HUB_EVENT(CurrencyEvents, UnableToUpgrade, SendUnableToUpgrade),
    TORVIK_HUB_EVENT(CurrencyEvents, OnDollarsDeficient, SendDollarsDeficient),
    TORVIK_HUB_EVENT(CurrencyEvents, OnDollarsSuccesfull, SendDollarsSuccesfull),
    TORVIK_HUB_EVENT(Ads::AdsEvents, OnShowInterstitial, SendShowInterstitial),
    TORVIK_HUB_EVENT(Ads::AdsEvents, OnShowRewardedButtonClicked, SendShowRewarded),
    TORVIK_HUB_EVENT(Game::GameplayEvents, OnDeathZoneEnter, SendDeathZoneEnter),
};

// Row order decides the values in the test: row i is sent 100 + i.
const std::vector<HubEvent<int>> IntegerEvents = {
    TORVIK_HUB_EVENT(MenuUIEvents, OnStarChanged, SendStarChanged),
    TORVIK_HUB_EVENT(CurrencyEvents, OnDollarsChanged, SendDollarsChanged),
    TORVIK_HUB_EVENT(CurrencyEvents, OnDollarsAdded, SendDollarsAdded),
    TORVIK_HUB_EVENT(CurrencyEvents, OnDollarsRemoved, SendDollarsRemoved),
    TORVIK_HUB_EVENT(Analytics::AnalyticsEvents, OnRateChangedEvent, SendRateChanged),
};

// Both events carry a price and a callback for the answer, so one wallet can serve either of them.
const std::vector<HubEvent<int, const PurchaseCallback&>> PurchaseEvents = {
    TORVIK_HUB_EVENT(MenuUIEvents, OnPurchaseConfirmation, SendPurchaseConfirmation),
    TORVIK_HUB_EVENT(CurrencyEvents, BuyOperation, TryBuy),
};

#undef TORVIK_HUB_EVENT

// Count serves the events without a payload and Take those with an integer. Take keeps each value,
// so a repeated or stray delivery shows up as an extra element.
struct Counter {
    int Calls = 0;
    std::vector<int> Values;
    void Count() { ++Calls; }
    void Take(int value) { Values.push_back(value); }
};

// Every send reaches its own event's subscribers and no other; every remove undoes its add.
TEST(Hubs, EachNoPayloadSendReachesOnlyItsOwnEvent) {
    const std::size_t n = NoPayloadEvents.size();
    // Sized before anything subscribes, because the handlers hold pointers to the elements and
    // growing the vector would move them.
    std::vector<Counter> counters(n);
    {
        // Owns the connections. Leaving the block destroys them and so removes each handler, while
        // the counters live on to be checked.
        std::vector<std::unique_ptr<Subscription<>>> subscriptions;
        for (std::size_t i = 0; i < n; ++i)
            subscriptions.push_back(std::make_unique<Subscription<>>(
                NoPayloadEvents[i].Add, NoPayloadEvents[i].Remove, Handler<>::Bind<&Counter::Count>(&counters[i])));

        for (std::size_t i = 0; i < n; ++i) {
            NoPayloadEvents[i].Send();
            // Sends run in table order, so after row i the counters 0 to i stand at 1 and the rest
            // at 0. After i = 2, for example, counters 0, 1 and 2 hold 1. A send that also reached
            // another event would show as an early 1 or as a 2.
            for (std::size_t j = 0; j < n; ++j)
                EXPECT_EQ(counters[j].Calls, j <= i ? 1 : 0)
                    << "after " << NoPayloadEvents[i].Name << ": " << NoPayloadEvents[j].Name;
        }
    }
    // All handlers are gone by now, so a second round of sends must leave each counter at 1.
    for (const HubEvent<>& event : NoPayloadEvents)
        event.Send();
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_EQ(counters[i].Calls, 1) << NoPayloadEvents[i].Name << " still has its handler after removal";
}

TEST(Hubs, EachIntegerSendDeliversItsValueToItsOwnEventOnly) {
    const std::size_t n = IntegerEvents.size();
    std::vector<Counter> counters(n);
    {
        std::vector<std::unique_ptr<Subscription<int>>> subscriptions;
        for (std::size_t i = 0; i < n; ++i)
            subscriptions.push_back(std::make_unique<Subscription<int>>(
                IntegerEvents[i].Add, IntegerEvents[i].Remove, Handler<int>::Bind<&Counter::Take>(&counters[i])));
        // Each event gets a value of its own, from 100 for OnStarChanged to 104 for
        // OnRateChangedEvent, so a value delivered to the wrong event can be recognised.
        for (std::size_t i = 0; i < n; ++i)
            IntegerEvents[i].Send(100 + static_cast<int>(i));
    }
    // -1 differs from every value sent above. A handler that is still listed would append it and
    // break the one-element comparison below.
    for (const HubEvent<int>& event : IntegerEvents)
        event.Send(-1);
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_EQ(counters[i].Values, std::vector<int>{100 + static_cast<int>(i)}) << IntegerEvents[i].Name;
}

// Stands in for the confirmation dialog and the wallet: answers with whether it can afford the price.
struct Wallet {
    int Dollars = 0;
    std::vector<int> Asked;
    // Answers before returning, so the result is already recorded when Send comes back. A price
    // equal to Dollars counts as affordable.
    void Answer(int price, const PurchaseCallback& callback) {
        Asked.push_back(price);
        callback(price <= Dollars);
    }
};

TEST(Hubs, PurchaseRequestsReachTheSubscriberWhichAnswersThroughTheCallback) {
    // Both events go through the same steps, each with a new wallet and an empty list of answers.
    for (const auto& event : PurchaseEvents) {
        Wallet wallet{500, {}};
        std::vector<bool> answers;
        const PurchaseCallback record = [&](bool ok) { answers.push_back(ok); };
        {
            Subscription<int, const PurchaseCallback&> subscription(
                event.Add, event.Remove, Handler<int, const PurchaseCallback&>::Bind<&Wallet::Answer>(&wallet));
            // With 500 dollars, 300 is answered with true and 900 with false.
            event.Send(300, record);
            event.Send(900, record);
        }
        // The wallet is unsubscribed now. It could afford 100, so a handler still listed would add
        // 100 to Asked and a third answer, true.
        event.Send(100, record);
        EXPECT_EQ(wallet.Asked, (std::vector<int>{300, 900})) << event.Name;
        EXPECT_EQ(answers, (std::vector<bool>{true, false})) << event.Name;
    }
}

// The hub does not answer by itself: with no subscriber the callback is left uncalled, and a
// caller must not count on getting a refusal.
TEST(Hubs, TryBuyWithoutAWalletDoesNotCallTheCallback) {
    bool called = false;
    CurrencyEvents::TryBuy(10, [&](bool) { called = true; });
    EXPECT_FALSE(called);
}

TEST(Hubs, SwitchingCarPassesTheCatalogueEntryItself) {
    struct Selection {
        // Keeps the address of the entry, because a copy would carry the same price and could not
        // be told apart by value.
        const Menu::CarData* Seen = nullptr;
        int Price = 0;
        void Take(const Menu::CarData& data) {
            Seen = &data;
            Price = data.Price;
        }
    } selection;
    // Declared outside the block because its address is compared after the subscription has ended.
    const Menu::CarData car{nullptr, 2500};
    {
        Subscription<const Menu::CarData&> subscription(&MenuUIEvents::AddOnSwitchingCar,
                                                        &MenuUIEvents::RemoveOnSwitchingCar,
                                                        Handler<const Menu::CarData&>::Bind<&Selection::Take>(&selection));
        MenuUIEvents::SendOnSwitchingCar(car);
    }
    EXPECT_EQ(selection.Seen, &car);
    EXPECT_EQ(selection.Price, 2500);
}

// Turns each kind of payload into one line of text, so four events with different signatures can
// be checked in a single list, including their order.
struct AnalyticsSink {
    std::vector<std::string> Lines;
    void Single(const std::string& name) { Lines.push_back(name); }
    void Parametrised(const std::string& name, const std::string& parameter, const std::string& value) {
        Lines.push_back(name + "(" + parameter + "=" + value + ")");
    }
    // Level 3 with LevelCompleted becomes "LevelCompleted@3", which also shows that the two
    // arguments arrive in the right places.
    void Multiple(int levelId, Analytics::MultipleEventButtons button) {
        Lines.push_back(std::string(Analytics::ToString(button)) + "@" + std::to_string(levelId));
    }
    // Uses the payload's own ToString, so the expected line below also fixes that text format,
    // with the revenue written as 0.25.
    void Impression(const AdsSdk::ImpressionData& data) { Lines.push_back(data.ToString()); }
};

// Subscribes one sink to four analytics events and sends each of them once. The lines must come
// out in the order of the sends, with one line for each.
TEST(Hubs, AnalyticsEventsDeliverTheirPayloadsInOrder) {
    using Analytics::AnalyticsEvents;
    AnalyticsSink sink;
    {
        Subscription<const std::string&> single(&AnalyticsEvents::AddOnSingleEventTriggered,
                                                &AnalyticsEvents::RemoveOnSingleEventTriggered,
                                                Handler<const std::string&>::Bind<&AnalyticsSink::Single>(&sink));
        Subscription<const std::string&, const std::string&, const std::string&> parametrised(
            &AnalyticsEvents::AddOnParametrisedEventTriggered, &AnalyticsEvents::RemoveOnParametrisedEventTriggered,
            AnalyticsEvents::ParametrisedHandler::Bind<&AnalyticsSink::Parametrised>(&sink));
        Subscription<int, Analytics::MultipleEventButtons> multiple(
            &AnalyticsEvents::AddOnMultipleEventButtonClicked, &AnalyticsEvents::RemoveOnMultipleEventButtonClicked,
            Handler<int, Analytics::MultipleEventButtons>::Bind<&AnalyticsSink::Multiple>(&sink));
        Subscription<const AdsSdk::ImpressionData&> impression(
            &AnalyticsEvents::AddOnImpressionSuccessEvent, &AnalyticsEvents::RemoveOnImpressionSuccessEvent,
            Handler<const AdsSdk::ImpressionData&>::Bind<&AnalyticsSink::Impression>(&sink));

        AnalyticsEvents::SendSingleEventTriggered("FirstLaunch");
        // All three arguments are strings, so swapping them would still compile. The distinct
        // texts make a swap visible in the line.
        AnalyticsEvents::SendParametrisedEventTriggered("SceneChanged", "SceneName", "City");
        AnalyticsEvents::SendMultipleEventButtonClicked(3, Analytics::MultipleEventButtons::LevelCompleted);
        AnalyticsEvents::SendImpressionSuccessEvent({"net", "unit", "inst", 0.25});
    }
    // The four subscriptions ended with the block, so this name must not appear in the list.
    AnalyticsEvents::SendSingleEventTriggered("after removal");
    EXPECT_EQ(sink.Lines, (std::vector<std::string>{
                              "FirstLaunch",
                              "SceneChanged(SceneName=City)",
                              "LevelCompleted@3",
                              "ImpressionData{adNetwork=net, adUnit=unit, instanceName=inst, revenue=0.25}",
                          }));
}

}  // namespace
}  // namespace Torvik
