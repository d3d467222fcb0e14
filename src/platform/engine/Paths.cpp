/*
 * Works out the folders for saved data, the log and content on each call: overrides first, then
 * the environment, then a default. Nothing is cached, so a changed override affects the next call
 * but not strings already returned. The getters create no folder; EnsureDir does that separately.
 */
#include "platform/engine/Paths.h"

#include "platform/engine/Log.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef TORVIK_CONTENT_DIR
#define TORVIK_CONTENT_DIR "content"
#endif

namespace Torvik::Engine {

namespace {
std::string g_dataOverride;
std::string g_contentOverride;

// An empty variable counts as unset. Without HOME as well, the result is relative to the working
// directory, such as "./.local/share/torvik-drive".
std::string XdgDir(const char* var, const char* fallbackUnderHome) {
    const char* v = std::getenv(var);
    if (v && *v) return std::string(v) + "/torvik-drive";
    const char* home = std::getenv("HOME");
    std::string h = home && *home ? home : ".";
    return h + "/" + fallbackUnderHome + "/torvik-drive";
}
}  // namespace

std::string Paths::DataDir() {
    if (!g_dataOverride.empty()) return g_dataOverride;
    return XdgDir("XDG_DATA_HOME", ".local/share");
}

std::string Paths::StateDir() {
    if (!g_dataOverride.empty()) return g_dataOverride;
    return XdgDir("XDG_STATE_HOME", ".local/state");
}

std::string Paths::ContentDir() {
    if (!g_contentOverride.empty()) return g_contentOverride;
    const char* v = std::getenv("TORVIK_CONTENT_DIR");
    if (v && *v) return v;
    return TORVIK_CONTENT_DIR;
}

void Paths::SetDataDirOverride(const std::string& dir) { g_dataOverride = dir; }
void Paths::SetContentDirOverride(const std::string& dir) { g_contentOverride = dir; }
void Paths::Reset() {
    g_dataOverride.clear();
    g_contentOverride.clear();
}

bool Paths::EnsureDir(const std::string& dir) {
    std::error_code ec;
    // create_directories also returns false when the folder already exists, so only ec tells a
    // failure.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Error("Cannot create the folder {}: {}", dir, ec.message());
        return false;
    }
    return true;
}

}  // namespace Torvik::Engine
