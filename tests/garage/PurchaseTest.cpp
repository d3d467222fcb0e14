// Buying a car: the button, the confirmation dialog and the wallet, in the real garage and
// with hand-made buttons where two of them must hear one payment.
#include "GarageFixture.h"

#include "core/CurrencyEvents.h"
#include "core/MenuUIEvents.h"
#include "garage/BuyCarButton.h"
#include "garage/PurchaseConfirmation.h"
#include "garage/Wallet.h"

namespace TorvikTest {
namespace {

using Menu::CurrencyEvents;
using Menu::MenuUIEvents;

// The listeners capture this object's address, so it has to outlive the raises of a watched
// button. Assigning a fresh value, as the table test does between cases, zeroes the counts without
// moving the object.
struct Outcomes {
    int Successful = 0, Failed = 0;
    void Watch(Menu::BuyButton& button) {
        button._purchaseSuccessful.AddListener([this] { ++Successful; });
        button._purchaseFailed.AddListener([this] { ++Failed; });
    }
};

class Purchase : public GarageTest {
protected:
    // The balance is stored before the garage loads, so the scene starts with it. One press of the
    // right arrow then moves from car 0 to car 1, the car all the expectations are about. The
    // component pointers belong to the scene just loaded and are looked up again on each call; the
    // price is read from the catalogue, so the tests hold when it changes.
    void ShowCarOne(int coins) {
        SavedState::SetInt("Coins", coins);
        OpenGarage();
        Press("Menu/Right Arrow");
        buy = Path("Menu/Lock/Buy Button")->GetComponent<Menu::BuyCarButton>();
        dialog = Path("Menu/Confirmation")->GetComponent<Menu::PurchaseConfirmation>();
        outcomes.Watch(*buy);
        price = selection->CarsData()[1].Price;
    }
    bool DialogShown() { return Path("Menu/Confirmation")->ActiveSelf(); }

    Menu::BuyCarButton* buy = nullptr;
    Menu::PurchaseConfirmation* dialog = nullptr;
    Outcomes outcomes;
    int price = 0;
};

TEST_F(Purchase, ConfirmedWithEnoughDollarsBuysTheShownCar) {
    ShowCarOne(500);
    int ownedAnnouncements = 0;
    struct Counter {
        int* N;
        void Hit() { ++*N; }
    } counter{&ownedAnnouncements};
    // The handler holds a pointer to a local counter while the hub is reached statically, so it is
    // taken off again below. Removal builds an equal handler, which needs the same method and the
    // same object.
    MenuUIEvents::AddOnEndChoosingCar(Handler<>::Bind<&Counter::Hit>(&counter));
    Press("Menu/Lock/Buy Button");
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(TextAt("Menu/Confirmation/Price"), std::to_string(price) + " $");
    EXPECT_EQ(TextAt("Menu/Confirmation/Car Name"), "Sedan");
    Press("Menu/Confirmation/Confirm");
    MenuUIEvents::RemoveOnEndChoosingCar(Handler<>::Bind<&Counter::Hit>(&counter));
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(SavedState::GetInt("BoughtCar1", 0), 1);
    // The expected balance is 500 less the catalogue price. The saved value and both labels are
    // compared with the same figure, so a label left at the old balance fails the test.
    EXPECT_EQ(SavedState::GetInt("Coins", -1), 500 - price);
    EXPECT_EQ(TextAt("Menu/Wallet/Amount"), std::to_string(500 - price) + " $") << "the balance shows at once";
    EXPECT_EQ(TextAt("Menu/Statistics/Dollars Value"), std::to_string(500 - price) + " $");
    EXPECT_EQ(ownedAnnouncements, 1);
    EXPECT_EQ(outcomes.Successful, 1);
    EXPECT_EQ(outcomes.Failed, 0);
    EXPECT_TRUE(PlayShown());
    EXPECT_FLOAT_EQ(LockAlpha(), 0.0f);
    EXPECT_EQ(TextAt("Menu/Car Info/Sedan/Status"), "<b>OWNED</b>");
}

// Three ways for the question to end without a sale. With 10 dollars Confirm is answered by a
// failure, so one failed event and the short-of-dollars panel are expected. Cancel and Escape are
// tried with 500 dollars, enough for the car, and must raise neither event.
TEST_F(Purchase, RefusedCancelledOrEscapedChangesNothing) {
    struct Case {
        const char* Name;
        int Coins;
        std::function<void(GarageTest&)> Answer;
        int Failed;
    };
    const std::vector<Case> cases = {
        {"refused", 10, [](GarageTest& t) { t.ButtonAt("Menu/Confirmation/Confirm").Press(); }, 1},
        {"cancelled", 500, [](GarageTest& t) { t.ButtonAt("Menu/Confirmation/Cancel").Press(); }, 0},
        {"escaped", 500,
         [](GarageTest&) {
             // Only the key going down is injected here. The loop runs the frames in which it is
             // noticed and then releases it, so the next case does not start with Escape held.
             Input::Input::Devices()->InjectKey(Input::Key::Escape, true);
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own empty store. Otherwise coins or a bought-car key left by one case
        // could decide the result of the next.
        store = Store::Store::OpenInMemory();
        SavedState::Use(store.get());
        outcomes = {};
        ShowCarOne(c.Coins);
        Press("Menu/Lock/Buy Button");
        ASSERT_TRUE(DialogShown());
        c.Answer(*this);
        engine.RunFrames(2);
        Input::Input::Devices()->InjectKey(Input::Key::Escape, false);
        engine.RunFrame();
        EXPECT_FALSE(DialogShown());
        // Asking whether the key exists is stricter than reading it with a default of 0: it also
        // fails if a zero was written.
        EXPECT_FALSE(SavedState::HasKey("BoughtCar1"));
        EXPECT_EQ(SavedState::GetInt("Coins", -1), c.Coins);
        EXPECT_EQ(outcomes.Successful, 0);
        EXPECT_EQ(outcomes.Failed, c.Failed);
        EXPECT_EQ(Path("Menu/Short Of Dollars")->ActiveSelf(), c.Failed == 1) << "the player is told why";
        EXPECT_FLOAT_EQ(LockAlpha(), 1.0f);
    }
}

TEST_F(Purchase, SwitchingCarsWithTheDialogOpenWithdrawsTheQuestion) {
    ShowCarOne(500);
    Press("Menu/Lock/Buy Button");
    // Called directly and with no frame run afterwards, so the dialog has to close inside the
    // selection change itself, not on a later update.
    selection->SelectRight();
    EXPECT_FALSE(DialogShown());
    // Confirm is pressed although its dialog is already hidden. Both keys are checked because a
    // late answer could buy either car 1, which the question was about, or car 2, which is shown
    // now.
    ButtonAt("Menu/Confirmation/Confirm").Press();
    EXPECT_FALSE(SavedState::HasKey("BoughtCar1"));
    EXPECT_FALSE(SavedState::HasKey("BoughtCar2"));
    EXPECT_EQ(SavedState::GetInt("Coins", -1), 500);
}

// Hand-made: two enabled buy buttons, one disabled, and a wallet.
class BuyButtons : public GameTest {
protected:
    // Replaces what buying does and what it costs, so the tests see only whether a payment reached
    // the button, with no car or scene content involved.
    struct CountingButton : Menu::BuyButton {
        int Bought = 0;
        int Price = 30;
        void Buy() override { ++Bought; }
        int GetPrice() override { return Price; }
    };
};

// Only the first button asks for the payment, yet the second one buys too, because both hear the
// same announcement. The balance goes from 100 to 70, which shows that the price of 30 was taken
// once and not once for each button that bought.
TEST_F(BuyButtons, OnePaymentRunsBuyOnEveryEnabledButtonOnly) {
    CountingButton *a = nullptr, *b = nullptr, *off = nullptr;
    Menu::Wallet* wallet = nullptr;
    Load([&](Scene& s) {
        wallet = &s.CreateObject("Wallet").AddComponent<Menu::Wallet>();
        a = &s.CreateObject("A").AddComponent<CountingButton>();
        b = &s.CreateObject("B").AddComponent<CountingButton>();
        off = &s.CreateObject("Off").AddComponent<CountingButton>();
    });
    off->Object().SetActive(false);
    SavedState::SetInt("Coins", 100);
    a->TryBuy();
    EXPECT_EQ(a->Bought, 1);
    EXPECT_EQ(b->Bought, 1);
    EXPECT_EQ(off->Bought, 0);
    EXPECT_EQ(SavedState::GetInt("Coins"), 70);
}

TEST_F(BuyButtons, WalletAnswersOnceTrueExactlyWhenItTookThePrice) {
    Menu::Wallet* wallet = nullptr;
    Load([&](Scene& s) { wallet = &s.CreateObject("Wallet").AddComponent<Menu::Wallet>(); });
    std::vector<std::string> heard;
    // The hub's announcements and the callback's answer go into one list, so comparing that list
    // checks their order as well as their presence.
    struct Recorder {
        std::vector<std::string>* Out;
        void Successful() { Out->push_back("successful"); }
        void Deficient() { Out->push_back("deficient"); }
        void Removed(int n) { Out->push_back("removed " + std::to_string(n)); }
        void Changed(int n) { Out->push_back("changed " + std::to_string(n)); }
    } rec{&heard};
    CurrencyEvents::AddOnDollarsSuccesfull(Handler<>::Bind<&Recorder::Successful>(&rec));
    CurrencyEvents::AddOnDollarsDeficient(Handler<>::Bind<&Recorder::Deficient>(&rec));
    CurrencyEvents::AddOnDollarsRemoved(Handler<int>::Bind<&Recorder::Removed>(&rec));
    CurrencyEvents::AddOnDollarsChanged(Handler<int>::Bind<&Recorder::Changed>(&rec));
    struct Case {
        int Coins, Price;
        bool Paid;
        std::vector<std::string> Heard;
        int After;
    };
    // A price equal to the balance is paid: 100 - 100 leaves 0. At 101 nothing is taken and the
    // shortage is announced. A price of 0 counts as a payment, with the usual announcements. A
    // price of -50 gets a false answer and no announcement; subtracting it would have raised the
    // balance to 150.
    for (const Case& c : std::vector<Case>{
             {100, 100, true, {"removed 100", "changed 0", "successful", "callback true"}, 0},
             {100, 101, false, {"deficient", "callback false"}, 100},
             {100, 0, true, {"removed 0", "changed 100", "successful", "callback true"}, 100},
             {100, -50, false, {"callback false"}, 100},
         }) {
        SCOPED_TRACE(c.Price);
        heard.clear();
        SavedState::SetInt("Coins", c.Coins);
        int calls = 0;
        CurrencyEvents::TryBuy(c.Price, [&](bool paid) {
            ++calls;
            heard.push_back(paid ? "callback true" : "callback false");
        });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(heard, c.Heard);
        EXPECT_EQ(SavedState::GetInt("Coins"), c.After);
    }
    // With the wallet switched off the callback is not run at all, not even with false, so a
    // caller must not wait for an answer.
    wallet->Object().SetActive(false);
    int calls = 0;
    CurrencyEvents::TryBuy(1, [&](bool) { ++calls; });
    EXPECT_EQ(calls, 0) << "a disabled wallet does not answer";
    CurrencyEvents::RemoveOnDollarsSuccesfull(Handler<>::Bind<&Recorder::Successful>(&rec));
    CurrencyEvents::RemoveOnDollarsDeficient(Handler<>::Bind<&Recorder::Deficient>(&rec));
    CurrencyEvents::RemoveOnDollarsRemoved(Handler<int>::Bind<&Recorder::Removed>(&rec));
    CurrencyEvents::RemoveOnDollarsChanged(Handler<int>::Bind<&Recorder::Changed>(&rec));
}

TEST_F(Purchase, RewardedBuyOwnsTheCarShownWhenItRuns) {
    ShowCarOne(0);
    // The balance is 0, so only the path without payment can succeed here. The car is taken from
    // the selection at the moment the reward runs: key 3 is written and key 1 stays absent.
    selection->SetCarIndex(3, true);  // the video was started on car 1, the player moved on
    buy->RewardedBuy();
    EXPECT_EQ(SavedState::GetInt("BoughtCar3", 0), 1);
    EXPECT_FALSE(SavedState::HasKey("BoughtCar1"));
    EXPECT_EQ(outcomes.Successful, 1);
    EXPECT_EQ(SavedState::GetInt("Coins", -1), 0) << "no dollars asked";
    EXPECT_TRUE(PlayShown());
}

}  // namespace
}  // namespace TorvikTest
