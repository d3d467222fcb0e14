// The house ads of content/settings/ads.json against the rest of the content: each one
// advertises something the game really has (a level with a route, a car of the garage's
// catalogue at its price, the free drive), and makes no promise the player cannot find.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

using nlohmann::json;

// With exceptions off, a missing or malformed file gives a discarded value instead of a throw.
// Such a value is not an object, so the first assertion of the test catches it.
json Content(const std::string& path) {
    std::ifstream in(std::string(TORVIK_TEST_CONTENT_DIR) + "/" + path);
    return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Collects the numbers from the pattern's groups, without duplicates. Group 0 is the whole match
// and is skipped, as is an optional group that took no part: "Level 4" gives 4, and "Levels 2 to
// 5" gives 2 and 5 but not the numbers between.
std::set<int> Numbers(const std::string& text, const std::regex& pattern) {
    std::set<int> out;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
        for (size_t g = 1; g < it->size(); ++g)
            if ((*it)[g].matched) out.insert(std::stoi((*it)[g].str()));
    return out;
}

TEST(HouseAds, EachAdvertisesWhatTheGameReallyOffers) {
    const json ads = Content("settings/ads.json");
    const json levels = Content("levels/levels.json");
    const json catalogue = Content("garage/catalogue.json");
    const json city = Content("scenes/City.json");
    // Comes before any indexing: on a const json, operator[] does not add a missing key, so the
    // keys read below have to exist.
    ASSERT_TRUE(ads.is_object() && levels.is_object() && catalogue.is_object() && city.is_object());
    const json& houseAds = ads["localNetwork"]["houseAds"];
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(houseAds.empty());

    // Levels are numbered from 1 and the array from 0, so entry 0 is level 1. An entry whose
    // checkpoints are absent or empty does not count.
    std::set<int> playable;  // level numbers with a route
    for (size_t i = 0; i < levels["levels"].size(); ++i)
        if (!levels["levels"][i].value("checkpoints", json::array()).empty()) playable.insert(static_cast<int>(i) + 1);
    bool freeDrive = false;
    for (const auto& o : city["objects"]) freeDrive = freeDrive || o.value("name", "") == "Free Mode";
    // Searches the scene's JSON as text, which finds the name at any depth. The quotes keep longer
    // names from matching.
    const bool coins = city.dump().find("\"DestroyCoin\"") != std::string::npos;

    // The second number needs a space on both sides of the joining word or dash. Unlike the
    // ownership pattern, this one minds upper and lower case.
    const std::regex levelMention(R"(\bLevels? (\d+)(?: (?:to|and|-) (\d+))?)");
    const std::regex dollars(R"((\d+) dollars)");
    // Phrases that tell the player the car is already theirs or costs nothing; that holds only for
    // a car priced at 0.
    const std::regex ownership(R"(in your garage now|already yours|is yours|for free|drive it free)",
                               std::regex::icase);
    for (const auto& ad : houseAds) {
        const std::string id = ad.value("id", "?");
        // Title and line are searched together; the space keeps the last word of one from running
        // into the first of the other.
        const std::string text = ad.value("title", "") + " " + ad.value("line", "");
        // Fatal, as everything below reads from the offers.
        ASSERT_TRUE(ad.contains("offers") && ad["offers"].is_object()) << id << " names what it advertises";
        const json& offers = ad["offers"];
        std::set<int> offeredLevels;
        // The levels an ad offers must be playable, and those its text names must be both offered
        // and playable. A text saying "Levels 2 to 5" thus needs 2 and 5 in its offers.
        if (offers.contains("levels"))
            for (int n : offers["levels"]) {
                EXPECT_TRUE(playable.count(n)) << id << ": level " << n << " has no route";
                offeredLevels.insert(n);
            }
        for (int n : Numbers(text, levelMention))
            EXPECT_TRUE(offeredLevels.count(n) && playable.count(n)) << id << " speaks of level " << n;
        if (offers.contains("car")) {
            // Points into the catalogue, which lives for the whole test, and stays null if no car
            // has the offered template.
            const json* car = nullptr;
            for (const auto& c : catalogue["cars"])
                if (c.value("template", "") == offers["car"]) car = &c;
            ASSERT_NE(car, nullptr) << id << ": " << offers["car"] << " is not in the garage's catalogue";
            // Any price in the text must be the catalogue's. An ad that quotes none passes, since
            // the set is then empty.
            for (int price : Numbers(text, dollars)) EXPECT_EQ(price, (*car)["price"].get<int>()) << id;
            if ((*car)["price"].get<int>() > 0) {
                EXPECT_FALSE(std::regex_search(text, ownership)) << id << " promises a car the player must buy";
            }
        } else {
            // Without a car there is nothing to buy, so a sum in dollars would have no price to be
            // compared with.
            EXPECT_TRUE(Numbers(text, dollars).empty()) << id << " quotes a price of nothing";
        }
        // Matches "coin" in upper or lower case and inside longer words such as "coins".
        if (std::regex_search(text, std::regex("coin", std::regex::icase))) {
            EXPECT_TRUE(coins) << id << " speaks of coins the city does not have";
        }
        if (offers.contains("mode")) {
            EXPECT_EQ(offers["mode"], "free") << id;
            EXPECT_TRUE(freeDrive) << id << ": the city has no free drive";
        }
        // An empty offers object gets past the assertion at the top of the loop and is caught
        // here.
        EXPECT_TRUE(offers.contains("levels") || offers.contains("car") || offers.contains("mode")) << id;
    }
    EXPECT_FALSE(std::regex_search(ads["localNetwork"].value("bannerText", ""), ownership)) << "the banner too";
}

}  // namespace
