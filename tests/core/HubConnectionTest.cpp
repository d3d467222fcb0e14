/*
 * Checks that a connection owns exactly one subscription and gives it up once, whether by
 * Disconnect, destruction, a move or assignment. Counters subscribed to static hubs, an event and
 * a callback list show whether a handler is still listed. The hubs are shared by the whole
 * program, so each test must end with its handlers removed, or a later send would reach a dead
 * counter.
 */
#include "core/HubConnection.h"

#include "ads/CallbackList.h"
#include "core/GameplayEvents.h"
#include "core/MenuUIEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Torvik {
namespace {

using Game::GameplayEvents;
using Menu::MenuUIEvents;

struct Counter {
    int Calls = 0;
    // -1 is not sent by the test, so it means that no star value has arrived.
    int LastStars = -1;
    void Hit() { ++Calls; }
    void Stars(int stars) { LastStars = stars; }
};

Handler<> Hit(Counter& c) { return Handler<>::Bind<&Counter::Hit>(&c); }

// Each call subscribes c once more, and the returned connection owns that one entry.
HubConnection DeathZone(Counter& c) {
    return HubConnection(&GameplayEvents::AddOnDeathZoneEnter, &GameplayEvents::RemoveOnDeathZoneEnter, Hit(c));
}

TEST(HubConnectionTest, RemovesItsHandlerWhenDestroyedOrDisconnectedAndOnlyOnce) {
    Counter c;
    {
        HubConnection connection = DeathZone(c);
        EXPECT_TRUE(connection.Connected());
        GameplayEvents::SendDeathZoneEnter();
        EXPECT_EQ(c.Calls, 1);
    }
    GameplayEvents::SendDeathZoneEnter();
    EXPECT_EQ(c.Calls, 1) << "the destroyed connection left its handler behind";

    // The same handler subscribed twice, by two connections: each takes away one entry only.
    HubConnection first = DeathZone(c), second = DeathZone(c);
    // Both connections hold equal handlers, so a second removal by `first` would take the entry of
    // `second`. The next send must therefore still count one call, from 1 to 2.
    first.Disconnect();
    first.Disconnect();
    EXPECT_FALSE(first.Connected());
    GameplayEvents::SendDeathZoneEnter();
    EXPECT_EQ(c.Calls, 2) << "a second Disconnect removed the other connection's entry";
    second.Disconnect();
    GameplayEvents::SendDeathZoneEnter();
    EXPECT_EQ(c.Calls, 2);
}

TEST(HubConnectionTest, MovingHandsTheSubscriptionOverAndAssignmentDropsTheOldOne) {
    Counter a, b;
    HubConnection held = DeathZone(a);
    // The entry stays listed during the move and only its owner changes, so the send below reaches
    // a once.
    HubConnection moved(std::move(held));
    EXPECT_FALSE(held.Connected());
    held.Disconnect();  // the moved-from connection owns nothing
    GameplayEvents::SendDeathZoneEnter();
    EXPECT_EQ(a.Calls, 1);

    moved = DeathZone(b);  // a's subscription goes, b's takes its place
    GameplayEvents::SendDeathZoneEnter();
    EXPECT_EQ(a.Calls, 1);
    EXPECT_EQ(b.Calls, 1);
    // Assigning an empty connection unsubscribes b and puts nothing in its place.
    moved = HubConnection();
    GameplayEvents::SendDeathZoneEnter();
    EXPECT_EQ(b.Calls, 1);
}

TEST(HubConnectionTest, GroupKeepsPayloadTypesAndListObjectsAndDisconnectsThemAll) {
    Counter c;
    Ads::CallbackList list;
    Event<> event;
    {
        // Declared inside the block, after the list and the event, so the group disconnects while
        // both still exist.
        HubConnections hubs;
        hubs.Connect(&MenuUIEvents::AddOnStarChanged, &MenuUIEvents::RemoveOnStarChanged,
                     Handler<int>::Bind<&Counter::Stars>(&c));
        hubs.Connect(&GameplayEvents::AddOnDeathZoneEnter, &GameplayEvents::RemoveOnDeathZoneEnter, Hit(c));
        hubs.ConnectTo(list, Hit(c));   // += and -=
        hubs.ConnectTo(event, Hit(c));  // Add and Remove
        MenuUIEvents::SendStarChanged(4);
        GameplayEvents::SendDeathZoneEnter();
        list.Invoke();
        event.Send();
        EXPECT_EQ(c.LastStars, 4);
        // One call each from the death zone hub, the list and the event. The star handler does not
        // count calls.
        EXPECT_EQ(c.Calls, 3);

        hubs.DisconnectAll();
        EXPECT_TRUE(hubs.Empty());
        EXPECT_TRUE(list.Empty());
        // Sends 2 rather than 4, so a handler left behind would change LastStars.
        MenuUIEvents::SendStarChanged(2);
        GameplayEvents::SendDeathZoneEnter();
        event.Send();
        EXPECT_EQ(c.LastStars, 4);
        EXPECT_EQ(c.Calls, 3);

        // The group is usable again after DisconnectAll. This entry is left for the destructor to
        // remove.
        hubs.ConnectTo(list, Hit(c));
    }
    EXPECT_TRUE(list.Empty()) << "the group's destructor left a handler in the list";
}

}  // namespace
}  // namespace Torvik
