/*
 * Checks how an event keeps and runs its handlers: order, duplicates, removal, edits made during a
 * send, exceptions and reference payloads. Most tests share a fixture whose recorders write to one
 * log, so the log's content shows which handlers ran and in what order. Handlers are rebuilt for
 * each Remove, which works because entries are matched by equality. Tests that need a handler to
 * act on the event itself define a small local type for it.
 */
#include "core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Torvik {
namespace {

using Log = std::vector<std::string>;

// Writes its name, and the payload when there is one, to a shared log.
struct Recorder {
    std::string Name;
    Log* Entries = nullptr;

    void Note() { Entries->push_back(Name); }
    void NoteOther() { Entries->push_back(Name + " other"); }
    void NoteValue(int value) { Entries->push_back(Name + std::to_string(value)); }
};

// Builds a new handler on each call. Handlers for the same recorder compare equal, so
// Remove(Note(a)) takes out what Add(Note(a)) put in.
Handler<> Note(Recorder& r) { return Handler<>::Bind<&Recorder::Note>(&r); }

class EventTest : public ::testing::Test {
protected:
    // Clears the log first, so the result holds the entries of this one send. If a handler throws,
    // the return is not reached, and the log has to be read directly.
    Log SendAndTake() {
        log.clear();
        event.Send();
        return log;
    }

    Log log;
    Recorder a{"a", &log}, b{"b", &log}, c{"c", &log};
    Event<> event;
};

TEST_F(EventTest, HandlersRunInSubscriptionOrderOnEverySend) {
    event.Add(Note(b));
    event.Add(Note(a));
    event.Add(Note(c));

    EXPECT_EQ(SendAndTake(), (Log{"b", "a", "c"}));
    EXPECT_EQ(SendAndTake(), (Log{"b", "a", "c"}));
}

TEST_F(EventTest, DuplicateRunsOncePerEntryAndOneRemovalLeavesOne) {
    event.Add(Note(a));
    event.Add(Note(a));
    event.Add(Note(b));
    EXPECT_EQ(SendAndTake(), (Log{"a", "a", "b"}));

    // The list goes from a a b to a b, then b, then empty, one entry for each Remove.
    event.Remove(Note(a));
    EXPECT_EQ(SendAndTake(), (Log{"a", "b"}));

    event.Remove(Note(a));
    EXPECT_EQ(SendAndTake(), (Log{"b"}));

    event.Remove(Note(b));
    EXPECT_EQ(SendAndTake(), Log{});
}

TEST_F(EventTest, RemoveDropsTheLastEqualEntry) {
    Event<int> values;
    const auto value = [](Recorder& r) { return Handler<int>::Bind<&Recorder::NoteValue>(&r); };
    values.Add(value(a));
    values.Add(value(b));
    values.Add(value(a));
    values.Add(value(c));

    values.Remove(value(a));
    values.Send(5);
    // Dropping the first "a" instead would give b5 a5 c5.
    EXPECT_EQ(log, (Log{"a5", "b5", "c5"}));

    log.clear();
    // The list becomes a b c b, and Remove takes the trailing b. Dropping the earlier one would
    // give a6 c6 b6.
    values.Add(value(b));
    values.Remove(value(b));
    values.Send(6);
    EXPECT_EQ(log, (Log{"a6", "b6", "c6"}));
}

TEST_F(EventTest, RemovingAHandlerThatIsNotListedChangesNothing) {
    event.Remove(Note(a));
    EXPECT_EQ(SendAndTake(), Log{});

    event.Add(Note(a));
    event.Add(Note(b));
    // Three near misses: a receiver that was not added, a listed receiver with another operation,
    // and an unbound handler.
    const Handler<> absent[] = {Note(c), Handler<>::Bind<&Recorder::NoteOther>(&a), Handler<>{}};
    for (const Handler<>& handler : absent)
        event.Remove(handler);
    EXPECT_EQ(SendAndTake(), (Log{"a", "b"}));
}

TEST_F(EventTest, AddAndRemoveDuringASendTakeEffectFromTheNextSend) {
    struct Editor {
        Event<>* Target;
        Recorder* ToAdd;
        Recorder* ToRemove;
        Log* Entries;
        bool Done = false;
        void Run() {
            Entries->push_back("editor");
            if (Done)
                return;
            // Set before the edits so that they happen in the first send only. The second send
            // then shows their result without changing the list again.
            Done = true;
            Target->Add(Note(*ToAdd));
            Target->Remove(Note(*ToRemove));
        }
    } editor{&event, &c, &b, &log};
    event.Add(Handler<>::Bind<&Editor::Run>(&editor));
    event.Add(Note(b));

    // b still runs although it was removed before its turn, and c does not run yet. The list was
    // editor b when the send began and is editor c for the next one.
    EXPECT_EQ(SendAndTake(), (Log{"editor", "b"}));
    EXPECT_EQ(SendAndTake(), (Log{"editor", "c"}));
}

TEST_F(EventTest, HandlerRemovingItselfLetsTheOthersOfThatSendRun) {
    struct Once {
        Event<>* Target;
        Log* Entries;
        void Run() {
            Entries->push_back("once");
            // The handler built from `this` equals the one added through &once, so it removes its
            // own entry while running.
            Target->Remove(Handler<>::Bind<&Once::Run>(this));
        }
    } once{&event, &log};
    event.Add(Note(a));
    event.Add(Handler<>::Bind<&Once::Run>(&once));
    event.Add(Note(b));

    EXPECT_EQ(SendAndTake(), (Log{"a", "once", "b"}));
    EXPECT_EQ(SendAndTake(), (Log{"a", "b"}));
}

TEST_F(EventTest, ThrowingHandlerEndsTheSendAndLeavesTheListAsItWas) {
    struct Faulty {
        Log* Entries;
        bool Armed = true;
        void Run() {
            Entries->push_back("faulty");
            if (Armed) {
                // Disarmed before throwing, so the second send can run to the end.
                Armed = false;
                throw std::runtime_error("handler failed");
            }
        }
    } faulty{&log};
    event.Add(Note(a));
    event.Add(Handler<>::Bind<&Faulty::Run>(&faulty));
    event.Add(Note(b));

    log.clear();
    // Sent directly rather than through SendAndTake, which would not return a log here.
    EXPECT_THROW(event.Send(), std::runtime_error);
    EXPECT_EQ(log, (Log{"a", "faulty"}));

    // b was skipped by the failed send but is still listed, and the event can be sent again.
    EXPECT_EQ(SendAndTake(), (Log{"a", "faulty", "b"}));
}

int s_bumps = 0;
void Bump() { ++s_bumps; }

TEST_F(EventTest, FreeFunctionsSubscribeAndUnsubscribeLikeMembers) {
    // The counter outlives a test, so it starts from 0 here.
    s_bumps = 0;
    event.Add(Handler<>::Bind<&Bump>());
    event.Add(Note(a));
    event.Send();
    event.Remove(Handler<>::Bind<&Bump>());
    event.Send();

    // Bump was listed for the first of the two sends, a for both.
    EXPECT_EQ(s_bumps, 1);
    EXPECT_EQ(log, (Log{"a", "a"}));
}

TEST(EventPayload, ReferencePayloadReachesEveryHandlerUncopied) {
    struct Seen {
        std::vector<const std::string*> Addresses;
        void Take(const std::string& text, int number) {
            // Keeps the address rather than the text, since a copy would have equal text but
            // another address.
            Addresses.push_back(&text);
            EXPECT_EQ(number, 42);
        }
    } first, second;
    Event<const std::string&, int> event;
    event.Add(Handler<const std::string&, int>::Bind<&Seen::Take>(&first));
    event.Add(Handler<const std::string&, int>::Bind<&Seen::Take>(&second));

    const std::string text = "payload";
    event.Send(text, 42);

    EXPECT_EQ(first.Addresses, std::vector<const std::string*>{&text});
    EXPECT_EQ(second.Addresses, std::vector<const std::string*>{&text});
}

}  // namespace
}  // namespace Torvik
