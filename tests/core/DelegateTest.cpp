/*
 * Checks that a delegate calls the operation and receiver it was bound to, hands back the result,
 * and compares equal only when both match. The first two tests call delegates and look at a log, a
 * return value or a counter. The last one only compares them, using a table of pairs, because
 * equality is what lets a freshly built handler find an earlier one.
 */
#include "core/Delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Torvik {
namespace {

struct Light {
    std::string Name;
    // TurnOn and TurnOff write through this pointer, so it must be set before either is called.
    // The equality test leaves it null because it calls nothing.
    std::vector<std::string>* Log = nullptr;

    void TurnOn(int level) { Log->push_back(Name + " on " + std::to_string(level)); }
    void TurnOff(int level) { Log->push_back(Name + " off " + std::to_string(level)); }
    int Brightness(int scale) const { return scale * static_cast<int>(Name.size()); }
    // Identical empty bodies: the two must still be told apart.
    void Idle(int) {}
    void Rest(int) {}
};

struct ColouredLight : Light {
    int Colour = 0;
};

// Shared by both free functions and kept between tests, so a test sets it to 0 before counting.
int s_freeCalls = 0;
void CountCall(int) { ++s_freeCalls; }
void CountOtherCall(int) { ++s_freeCalls; }

TEST(Delegate, CallsTheBoundOperationOfTheBoundReceiver) {
    std::vector<std::string> log;
    Light hall{"hall", &log}, porch{"porch", &log};

    // Receiver and operation both differ between the two calls, so mixing up either one changes
    // the log.
    Delegate<void(int)>::Bind<&Light::TurnOff>(&porch)(3);
    Delegate<void(int)>::Bind<&Light::TurnOn>(&hall)(7);

    EXPECT_EQ(log, (std::vector<std::string>{"porch off 3", "hall on 7"}));
}

TEST(Delegate, CallsConstOperationsAndFreeFunctionsAndReturnsTheirResult) {
    const Light lamp{"lamp"};
    // "lamp" has four letters, so a scale of 10 gives 40.
    EXPECT_EQ(Delegate<int(int)>::Bind<&Light::Brightness>(&lamp)(10), 40);

    s_freeCalls = 0;
    Delegate<void(int)>::Bind<&CountCall>()(1);
    EXPECT_EQ(s_freeCalls, 1);
}

TEST(Delegate, EqualExactlyWhenReceiverAndOperationMatch) {
    using D = Delegate<void(int)>;
    Light hall, porch;
    ColouredLight disco;
    struct Case {
        const char* What;
        D Left, Right;
        bool Equal;
    };
    const Case cases[] = {
        {"fresh bind of the same pair", D::Bind<&Light::TurnOn>(&hall), D::Bind<&Light::TurnOn>(&hall), true},
        {"other receiver", D::Bind<&Light::TurnOn>(&hall), D::Bind<&Light::TurnOn>(&porch), false},
        {"other operation", D::Bind<&Light::TurnOn>(&hall), D::Bind<&Light::TurnOff>(&hall), false},
        {"operations with identical bodies", D::Bind<&Light::Idle>(&hall), D::Bind<&Light::Rest>(&hall), false},
        {"through a derived pointer and through the base", D::Bind<&Light::TurnOn>(&disco),
         D::Bind<&Light::TurnOn>(static_cast<Light*>(&disco)), true},
        {"same free function", D::Bind<&CountCall>(), D::Bind<&CountCall>(), true},
        {"other free function", D::Bind<&CountCall>(), D::Bind<&CountOtherCall>(), false},
        {"free function and member", D::Bind<&CountCall>(), D::Bind<&Light::TurnOn>(&hall), false},
        {"two unbound", D{}, D{}, true},
        {"unbound and bound", D{}, D::Bind<&CountCall>(), false},
    };
    for (const Case& c : cases) {
        // Compared both ways round, so that equality cannot depend on which side is unbound, free
        // or a member.
        EXPECT_EQ(c.Left == c.Right, c.Equal) << c.What;
        EXPECT_EQ(c.Right == c.Left, c.Equal) << c.What;
    }
}

}  // namespace
}  // namespace Torvik
