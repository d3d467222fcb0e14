/*
 * Keeps process-wide settings in file-local variables behind static accessors, and forwards quit
 * requests to the current engine.
 */
#include "platform/engine/Application.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace Torvik::Engine {

namespace {
// Headless is the default, so a program with a window must call SetHeadless(false).
bool g_headless = true;
bool g_touch = false;
}  // namespace

bool Application::IsHeadless() { return g_headless; }
void Application::SetHeadless(bool headless) { g_headless = headless; }
bool Application::HasTouchScreen() { return g_touch; }
void Application::SetHasTouchScreen(bool touch) { g_touch = touch; }
void Application::Quit(int exitCode) {
    // Without a current engine the request is dropped.
    if (auto* e = Engine::TryCurrent()) e->Quit(exitCode);
}
namespace {
std::function<bool(const std::string&)> g_urlOpener;
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) { g_urlOpener = std::move(opener); }

bool Application::OpenUrl(const std::string& url) {
    // Calling an empty std::function would throw, so a missing opener is reported as a failure to
    // open.
    if (!g_urlOpener) {
        Log::Info("Would open {} (no way to open links in this run).", url);
        return false;
    }
    bool ok = g_urlOpener(url);
    if (!ok) Log::Warning("Could not open {}.", url);
    return ok;
}

const std::string& Application::Version() {
    static const std::string version = "0.1.0";
    return version;
}

}  // namespace Torvik::Engine
