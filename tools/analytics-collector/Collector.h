#pragma once
// What the collector does with a batch, apart from HTTP: checks the key, drops records it
// has already seen (by "id"), appends the new ones to a JSON-lines file, and fails or stalls
// on purpose when told to.

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Collector {

struct Answer {
    int Status = 200;
    std::string Body;
};

struct Modes {
    int Fail = 0;            // answer the next this many batches with FailStatus
    int FailStatus = 503;
    double StallSeconds = 0; // hold the next StallCount batches this long before handling them
    int StallCount = 0;
};

class Collector {
public:
    /// Appends to `outPath`; the ids already in it count as seen, so a restarted collector still
    /// drops what it received before.
    Collector(std::string outPath, std::vector<std::string> keys);
    ~Collector();
    bool Ok() const { return _out != nullptr; }

    Answer Batch(const std::string& apiKey, const std::string& body, const std::string& droppedHeader);
    void SetModes(const Modes& modes);
    std::string Stats() const;

private:
    bool KeyAccepted(const std::string& key) const;

    const std::string _outPath;
    const std::vector<std::string> _keys;
    mutable std::mutex _mutex;
    std::FILE* _out = nullptr;
    std::set<std::string> _seen;
    Modes _modes;
    long _batches = 0, _accepted = 0, _duplicates = 0, _refused = 0, _failed = 0, _dropped = 0;
};

}  // namespace Collector
