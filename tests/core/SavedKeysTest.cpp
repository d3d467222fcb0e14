// The key table: per-item keys, no key text written anywhere else in the game's sources, and
// every read with its default at the call.

#include "core/SavedKeys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace Torvik {
namespace {

namespace fs = std::filesystem;

TEST(SavedKeysTest, IndexedAppendsPlainDecimal) {
    struct Case {
        std::string_view prefix;
        int index;
        const char* key;
    } cases[] = {
        {SavedKeys::BoughtCarPrefix, 0, "BoughtCar0"},
        {SavedKeys::NumPrefix, 7, "Num7"},
        {SavedKeys::CompletedPrefix, 12, "Completed12"},
        {SavedKeys::DWindowHPrefix, 105, "DWindowH105"},
    };
    for (const auto& c : cases) EXPECT_EQ(SavedKeys::Indexed(c.prefix, c.index), c.key);
}

fs::path SourceRoot() { return fs::path(TORVIK_TEST_CONTENT_DIR).parent_path(); }

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every key text of the table, read from the table itself so a new key is covered at once.
std::set<std::string> TableTexts(const fs::path& table) {
    static const std::regex constant(R"re(inline constexpr std::string_view \w+ = "([^"]*)";)re");
    std::set<std::string> texts;
    for (const auto& line : Lines(table)) {
        std::smatch m;
        if (std::regex_search(line, m, constant)) texts.insert(m[1]);
    }
    return texts;
}

// A read of the saved state whose default is left to the store: every reader passes its own,
// so the default shows at the call.
bool ReadWithoutDefault(const std::string& line) {
    static const std::regex read(R"re(SavedState::Get(Int|Float|String)\()re");
    for (std::sregex_iterator it(line.begin(), line.end(), read), end; it != end; ++it) {
        int depth = 1;
        bool comma = false;
        size_t i = static_cast<size_t>(it->position() + it->length());
        for (; i < line.size() && depth > 0; ++i) {
            if (line[i] == '(') ++depth;
            else if (line[i] == ')') --depth;
            else if (line[i] == ',' && depth == 1) comma = true;
        }
        if (depth == 0 && !comma) return true;
    }
    return false;
}

TEST(SavedKeysTest, NoKeyTextOutsideTheTableAndEveryReadPassesItsDefault) {
    const fs::path root = SourceRoot();
    const fs::path table = root / "src/core/SavedKeys.h";
    const std::set<std::string> texts = TableTexts(table);
    ASSERT_GT(texts.size(), 40u) << "the table at " << table << " did not parse";

    // A saved-state call whose key is written out in place...
    static const std::regex literalCall(
        R"re((SavedState::|[sS]tore(\(\))?(->|\.))(GetInt|SetInt|GetFloat|SetFloat|GetString|SetString|HasKey|DeleteKey)\(\s*")re");
    // ...or a key text on a line that names a key, a store or the saved state.
    static const std::regex keyContext(R"re(Key|Pref|SavedState|[sS]tore)re");

    std::vector<std::string> found;
    for (const char* dir : {"src", "bench"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
            const fs::path& file = entry.path();
            if (file.extension() != ".h" && file.extension() != ".cpp") continue;
            if (fs::equivalent(file, table)) continue;
            const auto lines = Lines(file);
            for (size_t i = 0; i < lines.size(); ++i) {
                const std::string& line = lines[i];
                // Comments may quote keys: they document them.
                const size_t first = line.find_first_not_of(" \t");
                if (first != std::string::npos && line.compare(first, 2, "//") == 0) continue;
                bool hit = std::regex_search(line, literalCall) || ReadWithoutDefault(line);
                if (!hit && std::regex_search(line, keyContext))
                    for (const auto& text : texts) hit = hit || line.find('"' + text + '"') != std::string::npos;
                if (hit) found.push_back(fs::relative(file, root).string() + ":" + std::to_string(i + 1) + ": " + line);
            }
        }
    }
    std::string report;
    for (const auto& f : found) report += "\n  " + f;
    EXPECT_TRUE(found.empty()) << "saved-state keys written outside core/SavedKeys.h (use its constants), or reads "
                                  "without their default:"
                               << report;
}

}  // namespace
}  // namespace Torvik
