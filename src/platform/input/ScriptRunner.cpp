/*
 * Turns a text script into timed actions and plays them into the input devices frame by frame.
 * ParseScript checks the whole text before anything runs and sorts the actions by time;
 * ScriptRunner then walks that list with the index _next, which only moves forward. Each
 * BeginFrame first releases the press left from the frame before, then runs the actions that are
 * due. Run injects input, asks for a screenshot or quits, and hands an action it cannot play to
 * Fail, after which no further action runs.
 */
#include "platform/input/ScriptRunner.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/InputDevices.h"
#include "platform/input/RenderBridge.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Torvik::Input {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Splits off the first word; `rest` keeps what follows, trimmed.
std::string_view NextWord(std::string_view& rest) {
    // From "key down Up" this returns "key" and leaves "down Up". A used-up line yields an empty
    // word instead of an error, so callers have to test for that.
    rest = Trim(rest);
    size_t end = 0;
    while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
    std::string_view word = rest.substr(0, end);
    rest = Trim(rest.substr(end));
    return word;
}

std::optional<double> Number(std::string_view word) {
    double v = 0.0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
    // The whole word must be consumed, so "1.5s" is refused. The isfinite test turns away "inf"
    // and "nan", which from_chars accepts; a NaN time would also break the ordering that the sort
    // in ParseScript needs.
    if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Parses one non-blank, non-comment line; returns the error message when it is bad.
std::optional<std::string> ParseLine(std::string_view line, ScriptAction& a) {
    // Words are taken from the front of rest, so the order of the NextWord calls is the grammar.
    // Commands are compared with exact case, unlike key names. On an error the action may be half
    // filled, and the caller discards it.
    std::string_view rest = line;
    if (NextWord(rest) != "at") return "a line must start with \"at SECONDS\"";
    std::string_view timeWord = NextWord(rest);
    auto time = Number(timeWord);
    if (!time) return fmt::format("\"{}\" is not a time in seconds", timeWord);
    if (*time < 0) return "the time must not be negative";
    a.Time = *time;
    std::string_view command = NextWord(rest);
    if (command == "click") {
        // The remainder is taken whole, not word by word, so "click Canvas/Panel/Play Button"
        // keeps the space inside its path.
        if (rest.empty()) return "click needs an object path";
        a.Type = ScriptAction::Kind::Click;
        a.Text = std::string(rest);
    } else if (command == "key") {
        std::string_view dir = NextWord(rest);
        if (dir != "down" && dir != "up") return "key needs \"down\" or \"up\" and a key name";
        std::string_view name = NextWord(rest);
        if (name.empty()) return "key needs a key name";
        if (!rest.empty()) return fmt::format("unexpected \"{}\" after the key name", rest);
        a.K = KeyFromName(name);
        if (a.K == Key::Unknown) return fmt::format("unknown key \"{}\"", name);
        a.Type = dir == "down" ? ScriptAction::Kind::KeyDown : ScriptAction::Kind::KeyUp;
    } else if (command == "tap") {
        // Two separate statements fix the reading order, X before Y. A missing number reaches
        // Number as an empty word and fails like a malformed one.
        auto x = Number(NextWord(rest));
        auto y = Number(NextWord(rest));
        if (!x || !y || !rest.empty()) return "tap needs two numbers: X Y in window pixels";
        a.Type = ScriptAction::Kind::Tap;
        a.Point = Engine::Vec2(static_cast<float>(*x), static_cast<float>(*y));
    } else if (command == "screenshot") {
        if (rest.empty()) return "screenshot needs a file name";
        a.Type = ScriptAction::Kind::Screenshot;
        a.Text = std::string(rest);
    } else if (command == "quit") {
        if (!rest.empty()) return "quit takes nothing after it";
        a.Type = ScriptAction::Kind::Quit;
    } else if (command.empty()) {
        return "an action must follow the time (click, key, tap, screenshot or quit)";
    } else {
        return fmt::format("unknown action \"{}\" (click, key, tap, screenshot or quit)", command);
    }
    return std::nullopt;
}

}  // namespace

ScriptParseResult ParseScript(std::string_view text) {
    ScriptParseResult result;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is not part of line 1.
    constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
    if (text.starts_with(Utf8Bom)) text.remove_prefix(Utf8Bom.size());
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        result.Error = ScriptError{1, "the script is saved as UTF-16; save it as UTF-8 (plain text)"};
        return result;
    }
    int lineNumber = 0;
    size_t pos = 0;
    // With <= a last line without a newline needs no special case: end becomes text.size(), pos
    // becomes one more than that, and the loop stops. Trim also removes the '\r' of Windows line
    // ends.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(pos, end - pos));
        ++lineNumber;
        pos = end + 1;
        if (line.empty() || line.front() == '#') continue;
        ScriptAction a;
        a.Line = lineNumber;
        if (auto error = ParseLine(line, a)) {
            result.Actions.clear();
            result.Error = ScriptError{lineNumber, *error};
            return result;
        }
        result.Actions.push_back(std::move(a));
    }
    // BeginFrame stops at the first action that is not due, so the list must be in time order. The
    // sort has to be stable, or "at 2 key down Up" could end up behind a later line "at 2 key up
    // Up".
    std::stable_sort(result.Actions.begin(), result.Actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.Time < b.Time; });
    return result;
}

ScriptParseResult LoadScriptFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        ScriptParseResult r;
        r.Error = ScriptError{0, fmt::format("cannot read the script file {}", path)};
        return r;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // Actions and errors own copies of their text, so nothing in the result points into this
    // temporary string. An empty file gives no actions and no error.
    return ParseScript(buffer.str());
}

// ---------------------------------------------------------------- runner

ScriptRunner::ScriptRunner(std::vector<ScriptAction> actions) : _actions(std::move(actions)) {}

void ScriptRunner::BeginFrame() {
    if (_failed) return;
    InputDevices* input = Input::Devices();
    // The release uses the point saved at the press, even if the object has moved since. It comes
    // before the new actions so that a press due in this frame starts with the button up.
    if (_releaseMouse && input) input->InjectMouseButton(0, false, *_releaseMouse);
    if (_releaseFinger && input) input->InjectTouchUp(_releaseFinger->first, _releaseFinger->second);
    _releaseMouse.reset();
    _releaseFinger.reset();

    double now = Engine::Time::RealTime();
    // The small margin keeps rounding from delaying an action by a frame: at now =
    // 0.9999999999999999 an action for 1.0 is still due. After a long frame, several overdue
    // actions can run here in order.
    while (_next < _actions.size() && _actions[_next].Time <= now + 1e-9 && !_failed) {
        const ScriptAction& a = _actions[_next++];
        Run(a);
        // One press per frame: a second click waits for the release of the first.
        if (_releaseMouse || _releaseFinger) break;
    }
}

void ScriptRunner::Run(const ScriptAction& a) {
    InputDevices* input = Input::Devices();
    // Called per action instead of once at the top, because screenshot and quit work without input
    // devices.
    auto needInput = [&] {
        if (!input) Fail(a, "there are no input devices to play it into");
        return input != nullptr;
    };
    switch (a.Type) {
        case ScriptAction::Kind::Click: {
            if (!needInput()) return;
            auto* e = Engine::Engine::TryCurrent();
            auto* locator = e ? e->FindSystem<PointerTargetLocator>() : nullptr;
            if (!locator) return Fail(a, "there is no UI to click in");
            std::string error;
            // The path is resolved when the action is due, not when the script is parsed, so it
            // can name an object created during the run.
            auto point = locator->ScreenCentreOf(a.Text, error);
            if (!point) return Fail(a, error);
            Engine::Log::Info("Script line {}: click {} at ({:.0f}, {:.0f})", a.Line, a.Text, point->x, point->y);
            input->InjectMouseButton(0, true, *point);
            _releaseMouse = *point;
            break;
        }
        case ScriptAction::Kind::KeyDown:
        case ScriptAction::Kind::KeyUp:
            if (!needInput()) return;
            input->InjectKey(a.K, a.Type == ScriptAction::Kind::KeyDown);
            break;
        case ScriptAction::Kind::Tap: {
            if (!needInput()) return;
            // Takes the lowest finger id without a touch in progress: with 0 and 1 down, the tap
            // uses 2 and leaves those touches alone.
            int finger = 0;
            while (input->FindTouch(finger)) ++finger;
            input->InjectTouchDown(finger, a.Point);
            _releaseFinger = std::make_pair(finger, a.Point);
            break;
        }
        case ScriptAction::Kind::Screenshot:
            if (!Screenshot(a.Text))
                Engine::Log::Warning("Script line {}: no renderer, screenshot {} skipped.", a.Line, a.Text);
            break;
        case ScriptAction::Kind::Quit:
            Engine::Log::Info("Script line {}: quit.", a.Line);
            Engine::Application::Quit(0);
            break;
    }
}

void ScriptRunner::Fail(const ScriptAction& a, const std::string& message) {
    // Ends the loop in BeginFrame and makes later frames return at once. No release is lost by
    // this, because the loop runs no other action in a frame after a press.
    _failed = true;
    Engine::Log::Error("Script line {}: {}; stopping.", a.Line, message);
    Engine::Application::Quit(FailureExitCode);
}

}  // namespace Torvik::Input
