// The wallet of the real garage: how it answers the purchase gate, what it announces and in
// which order, and that a purchase reaches the saved-state file whole.
#include "GarageFixture.h"

#include "../platform/store/StoreTestSupport.h"
#include "core/CurrencyEvents.h"
#include "core/HubConnection.h"
#include "core/MenuUIEvents.h"
#include "garage/BuyCarButton.h"

#include <chrono>

namespace TorvikTest {
namespace {

using Menu::CurrencyEvents;
using Menu::MenuUIEvents;
using namespace std::chrono_literals;

/// Everything the currency hub says, in order, with what the garage shows at that moment.
struct Heard {
    std::vector<std::string> Lines;
    std::function<void(const std::string&)> OnLine;

    void Say(std::string line) {
        if (OnLine) OnLine(line);
        Lines.push_back(std::move(line));
    }
    void Successful() { Say("successful"); }
    void Deficient() { Say("deficient"); }
    void Removed(int n) { Say("removed " + std::to_string(n)); }
    void Changed(int n) { Say("changed " + std::to_string(n)); }
    void Owned() { Say("owned"); }

    void Listen(HubConnections& hubs) {
        hubs.Connect(&CurrencyEvents::AddOnDollarsSuccesfull, &CurrencyEvents::RemoveOnDollarsSuccesfull,
                     Handler<>::Bind<&Heard::Successful>(this));
        hubs.Connect(&CurrencyEvents::AddOnDollarsDeficient, &CurrencyEvents::RemoveOnDollarsDeficient,
                     Handler<>::Bind<&Heard::Deficient>(this));
        hubs.Connect(&CurrencyEvents::AddOnDollarsRemoved, &CurrencyEvents::RemoveOnDollarsRemoved,
                     Handler<int>::Bind<&Heard::Removed>(this));
        hubs.Connect(&CurrencyEvents::AddOnDollarsChanged, &CurrencyEvents::RemoveOnDollarsChanged,
                     Handler<int>::Bind<&Heard::Changed>(this));
        hubs.Connect(&MenuUIEvents::AddOnEndChoosingCar, &MenuUIEvents::RemoveOnEndChoosingCar,
                     Handler<>::Bind<&Heard::Owned>(this));
    }
};

class GarageWallet : public GarageTest {
protected:
    void TearDown() override {
        hubs.DisconnectAll();
        GarageTest::TearDown();
    }
    HubConnections hubs;
    Heard heard;
};

// The gate as the game relies on it, asked directly on the real scene: one answer per request,
// true exactly when the price was taken, the announcements before the answer, and the garage's
// balance labels already showing the new balance when the hub says it changed.
TEST_F(GarageWallet, AnswersEachRequestOnceAndAnnouncesBeforeTheAnswer) {
    OpenGarage();
    heard.Listen(hubs);
    std::vector<std::string> labelsAtChange;
    heard.OnLine = [&](const std::string& line) {
        if (line.starts_with("changed")) labelsAtChange.push_back(TextAt("Menu/Wallet/Amount") + "|" + TextAt("Menu/Statistics/Dollars Value"));
    };
    struct Case {
        int Coins, Price;
        std::vector<std::string> Heard;
        int After;
    };
    for (const Case& c : std::vector<Case>{
             {100, 100, {"removed 100", "changed 0", "owned", "successful", "answer true"}, 0},
             {100, 101, {"deficient", "answer false"}, 100},
             {100, 0, {"removed 0", "changed 100", "owned", "successful", "answer true"}, 100},
             {100, -50, {"answer false"}, 100},
         }) {
        SCOPED_TRACE("price " + std::to_string(c.Price));
        SavedState::SetInt("Coins", c.Coins);
        heard.Lines.clear();
        labelsAtChange.clear();
        int answers = 0;
        CurrencyEvents::TryBuy(c.Price, [&](bool paid) {
            ++answers;
            heard.Say(paid ? "answer true" : "answer false");
        });
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(heard.Lines, c.Heard);
        EXPECT_EQ(SavedState::GetInt("Coins", -1), c.After);
        if (c.Heard.size() > 2) {
            const std::string shown = std::to_string(c.After) + " $";
            EXPECT_EQ(labelsAtChange, std::vector<std::string>{shown + "|" + shown});
        }
    }
    Path("Menu/Wallet")->SetActive(false);
    int answers = 0;
    CurrencyEvents::TryBuy(1, [&](bool) { ++answers; });
    EXPECT_EQ(answers, 0) << "a switched-off wallet does not answer";
}

// Through the buttons, as a player buys: the shown car is recorded as owned when the wallet
// announces the payment, before the buy button hears its answer.
TEST_F(GarageWallet, AClickedPurchaseRecordsTheCarBeforeTheButtonHearsItsAnswer) {
    SavedState::SetInt("Coins", 500);
    OpenGarage();
    Press("Menu/Right Arrow");
    auto* buy = Path("Menu/Lock/Buy Button")->GetComponent<Menu::BuyCarButton>();
    const int price = selection->CarsData()[1].Price;
    heard.Listen(hubs);
    bool ownedAtAnswer = false;
    buy->_purchaseSuccessful.AddListener([&] {
        ownedAtAnswer = SavedState::GetInt("BoughtCar1", 0) == 1;
        heard.Say("button: successful");
    });
    Press("Menu/Lock/Buy Button");
    Press("Menu/Confirmation/Confirm");
    EXPECT_EQ(heard.Lines, (std::vector<std::string>{"removed " + std::to_string(price), "changed " + std::to_string(500 - price),
                                                     "owned", "successful", "button: successful"}));
    EXPECT_TRUE(ownedAtAnswer);
    EXPECT_EQ(TextAt("Menu/Wallet/Amount"), std::to_string(500 - price) + " $");
}

// The same purchases against a real file, as a kill or a full disk would meet them.
class PurchaseOnDisk : public GarageWallet {
protected:
    void SetUp() override {
        GarageWallet::SetUp();
        std::string error;
        store = Store::Store::OpenInDir(dir.Path(), &error);
        ASSERT_NE(store, nullptr) << error;
        SavedState::Use(store.get());
        store->SetBusyTimeout(5ms);
        store->SetRetryInterval(0ms);
    }
    void TearDown() override {
        GarageWallet::TearDown();
        // The folder goes before the fixture's store would: close it now.
        SavedState::Use(nullptr);
        store.reset();
    }
    /// What the file holds (not the cache) for the two keys of a purchase.
    std::string OnFile(const std::string& boughtKey) {
        Store::Testing::RawDb raw(dir.File("saved-state.db"));
        return "Coins=" + raw.QueryText("SELECT coalesce((SELECT value FROM saved_state WHERE key = 'Coins'), '-')") + " " +
               boughtKey + "=" + raw.QueryText("SELECT coalesce((SELECT value FROM saved_state WHERE key = '" + boughtKey + "'), '-')");
    }

    Store::Testing::TempDir dir;
};

TEST_F(PurchaseOnDisk, ThePriceAndWhatItBoughtReachTheFileTogether) {
    struct Case {
        const char* Name;
        int CarShown;             // the car to show before buying
        std::string BoughtKey;    // the key the purchase writes
        std::vector<std::string> Clicks;
    };
    const std::vector<Case> cases = {
        {"car", 1, "BoughtCar1", {"Menu/Lock/Buy Button", "Menu/Confirmation/Confirm"}},
        {"upgrade", 0, "Engine0", {"Menu/Upgrades/Engine/Buy"}},
    };
    for (const Case& c : cases) {
        for (const bool diskFails : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (diskFails ? ", the disk fails mid-purchase" : ", killed at any step"));
            hubs.DisconnectAll();
            heard = {};
            SavedState::Use(nullptr);
            store.reset();
            std::filesystem::remove(dir.File("saved-state.db"));
            std::string error;
            store = Store::Store::OpenInDir(dir.Path(), &error);
            ASSERT_NE(store, nullptr) << error;
            store->SetBusyTimeout(5ms);
            store->SetRetryInterval(0ms);
            SavedState::Use(store.get());
            SavedState::SetInt("Coins", 500);
            OpenGarage();
            selection->SetCarIndex(c.CarShown, true);
            engine.RunFrame();

            const std::string before = "Coins=500 " + c.BoughtKey + "=-";
            std::vector<std::string> seen;  // the file at each announcement of the purchase
            std::unique_ptr<Store::Testing::RawDb> blocker;
            heard.Listen(hubs);
            heard.OnLine = [&](const std::string& line) {
                seen.push_back(line + ": " + OnFile(c.BoughtKey));
                // Another program takes the file's lock once the price is taken.
                if (diskFails && line.starts_with("removed") && !blocker) {
                    blocker = std::make_unique<Store::Testing::RawDb>(dir.File("saved-state.db"));
                    blocker->Exec("BEGIN EXCLUSIVE");
                }
            };
            for (const auto& click : c.Clicks) Press(click);
            ASSERT_FALSE(seen.empty()) << "the purchase went through no wallet";
            EXPECT_EQ(SavedState::GetInt(c.BoughtKey, 0), 1) << "the game sees the purchase at once";
            const int paid = 500 - SavedState::GetInt("Coins", 0);
            ASSERT_GT(paid, 0);
            const std::string after = "Coins=" + std::to_string(500 - paid) + " " + c.BoughtKey + "=1";
            for (const auto& line : seen)
                EXPECT_TRUE(line.ends_with(before) || line.ends_with(after)) << line << ": half a purchase on file";
            if (diskFails) {
                EXPECT_EQ(OnFile(c.BoughtKey), before) << "nothing of it while the file is locked";
                blocker->Exec("ROLLBACK");
                blocker.reset();
                EXPECT_TRUE(store->Close(1000ms));
            } else {
                engine.RunFrame();
            }
            EXPECT_EQ(OnFile(c.BoughtKey), after);
        }
    }
}

}  // namespace
}  // namespace TorvikTest
