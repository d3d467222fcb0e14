/*
 * Takes batches of JSON lines, keeps one record per id in an append-only file and counts what
 * became of the rest. The constructor reads the ids already in the file, then opens it; Ok must be
 * true before Batch is called. Batch decides under the lock whether to refuse, fail or stall,
 * parses without it, and takes it again to store. That one mutex guards the modes, the seen ids,
 * the file and the counters.
 */
#include "Collector.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <thread>

namespace Collector {

namespace {

// Compares every character, so the time taken says nothing about how much of a key matched.
bool SameText(const std::string& a, const std::string& b) {
    // An empty configured key matches nothing, so a request without a key cannot pass on it.
    if (a.size() != b.size() || b.empty()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::string Json(const nlohmann::json& j) { return j.dump(); }

}  // namespace

Collector::Collector(std::string outPath, std::vector<std::string> keys) : _outPath(std::move(outPath)), _keys(std::move(keys)) {
    std::ifstream in(_outPath);
    for (std::string line; std::getline(in, line);) {
        // With exceptions off, a broken line gives a value that is not an object and is skipped.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("id") && j["id"].is_string()) _seen.insert(j["id"].get<std::string>());
    }
    _out = std::fopen(_outPath.c_str(), "a");
}

Collector::~Collector() {
    if (_out) std::fclose(_out);
}

bool Collector::KeyAccepted(const std::string& key) const {
    bool ok = false;
    // SameText stands first so that it runs for every key; the other way round, a match would cut
    // the loop's work short.
    for (const auto& k : _keys) ok = SameText(key, k) || ok;
    return ok;
}

void Collector::SetModes(const Modes& modes) {
    std::lock_guard lock(_mutex);
    _modes = modes;
}

Answer Collector::Batch(const std::string& apiKey, const std::string& body, const std::string& droppedHeader) {
    double stall = 0;
    {
        // Released before the sleep, so other batches, SetModes and Stats go on during a stall.
        std::lock_guard lock(_mutex);
        ++_batches;
        if (!KeyAccepted(apiKey)) {
            ++_refused;
            return {401, Json({{"error", "unknown API key"}})};
        }
        // A failed batch uses up no stall, and a refused key uses up neither.
        if (_modes.Fail > 0) {
            --_modes.Fail;
            ++_failed;
            return {_modes.FailStatus, Json({{"error", "failing on purpose"}})};
        }
        if (_modes.StallCount > 0) {
            --_modes.StallCount;
            stall = _modes.StallSeconds;
        }
    }
    if (stall > 0) std::this_thread::sleep_for(std::chrono::duration<double>(stall));

    // The whole batch is checked before any of it is kept: a bad line refuses the batch.
    std::vector<std::pair<std::string, std::string>> records;
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('\n', start);
        if (end == std::string::npos) end = body.size();
        const std::string line = body.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("id") || !j["id"].is_string() || j["id"].get<std::string>().empty())
            return {400, Json({{"error", "every line must be a JSON object with a text \"id\""}})};
        records.emplace_back(j["id"].get<std::string>(), j.dump());
    }
    if (records.empty()) return {400, Json({{"error", "the batch is empty"}})};

    std::lock_guard lock(_mutex);
    long accepted = 0, duplicates = 0;
    for (const auto& [id, line] : records) {
        // Catches repeats within a batch too: ids a, b, a give 2 accepted and 1 duplicate.
        if (!_seen.insert(id).second) {
            ++duplicates;
            continue;
        }
        std::fputs(line.c_str(), _out);
        std::fputc('\n', _out);
        ++accepted;
    }
    std::fflush(_out);
    _accepted += accepted;
    _duplicates += duplicates;
    // Keeps the largest number reported, not a sum: 5 and then 3 leaves 5.
    if (!droppedHeader.empty()) _dropped = std::max(_dropped, std::atol(droppedHeader.c_str()));
    return {200, Json({{"accepted", accepted}, {"duplicates", duplicates}})};
}

std::string Collector::Stats() const {
    std::lock_guard lock(_mutex);
    return Json({{"batches", _batches},
                 {"accepted", _accepted},
                 {"duplicates", _duplicates},
                 {"refused", _refused},
                 {"failed", _failed},
                 {"droppedByClient", _dropped}});
}

}  // namespace Collector
