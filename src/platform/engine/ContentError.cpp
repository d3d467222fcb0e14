/*
 * Gathers content faults in one process-wide list behind a mutex and copies each new one to the
 * log. Report drops a fault whose full text was already seen since the last Take, so the same
 * fault met twice gives one entry. Take empties both the list and that memory, after which the
 * same text is accepted again.
 */
#include "platform/engine/ContentError.h"

#include "platform/engine/ContentJson.h"
#include "platform/engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <utility>

namespace Torvik::Engine {

ContentLookup& LastContentLookup() {
    thread_local ContentLookup last;
    return last;
}

std::string ContentError::Text() const {
    std::string text = File.empty() ? std::string("content") : "content/" + File;
    if (!Object.empty()) text += fmt::format(": object \"{}\"", Object);
    // The separator depends on whether an object was written before it: with none, File "a.json"
    // and Key "tag" give `content/a.json: key "tag": ...`.
    if (!Key.empty()) text += fmt::format("{} key \"{}\"", Object.empty() ? ":" : ",", Key);
    return text + ": " + Message;
}

namespace {
struct ErrorList {
    std::mutex mutex;
    std::vector<ContentError> errors;
    std::set<std::string> seen;  // texts since the last Take: one fault is reported once
};
ErrorList& List() {
    static ErrorList list;
    return list;
}
}  // namespace

void ContentErrors::Report(ContentError error) {
    std::string text = error.Text();
    {
        auto& l = List();
        std::lock_guard lock(l.mutex);
        if (!l.seen.insert(text).second) return;
        l.errors.push_back(std::move(error));
    }
    // Logged only after the lock is released, because log listeners run inside Write and one that
    // called Count or Take would otherwise deadlock.
    Log::Write(LogLevel::Error, text);
}

std::size_t ContentErrors::Count() {
    auto& l = List();
    std::lock_guard lock(l.mutex);
    return l.errors.size();
}

std::vector<ContentError> ContentErrors::Take() {
    auto& l = List();
    std::lock_guard lock(l.mutex);
    l.seen.clear();
    return std::exchange(l.errors, {});
}

}  // namespace Torvik::Engine
