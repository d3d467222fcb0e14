#pragma once
// --script FILE: timed actions played into the game as if a person did them.
//
// One action per line, times in real seconds since start (simulated in headless runs):
//   at 1.5 click Canvas/Panel/Play Button   press and release the pointer at the centre of that
//                                           object's UI rect (names from the active scene's root,
//                                           '/'-separated; names may hold spaces). Routed like a real
//                                           click: a covered, blocked or non-interactable control does
//                                           not react. A path that names nothing stops the run (exit 2).
//   at 2 key down Up | at 3 key up Up       a key (names: Key.h)
//   at 4 tap 960 540                        a finger tap at window pixels, origin bottom-left, y up
//                                           (as Input::MousePosition; headless, the UI's screen is
//                                           1920×1080 unless set, so these are reference units there)
//   at 5 screenshot shots/garage.png        PNG of the next frame via the renderer (headless: a warning)
//   at 6 quit                               ends the program with exit code 0
// Blank lines and lines starting with '#' are skipped. Actions run in time order
// (lines with equal times in file order), in the input phase of the first frame
// at or after their time; a click's or tap's release follows one frame later.

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/input/Key.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::Input {

struct ScriptAction {
    enum class Kind { Click, KeyDown, KeyUp, Tap, Screenshot, Quit };
    double Time = 0.0;
    Kind Type = Kind::Quit;
    std::string Text;  // click: object path; screenshot: file
    Key K = Key::Unknown;
    Engine::Vec2 Point{0.0f};
    int Line = 0;
};

struct ScriptError {
    int Line = 0;  // 1-based; 0 when the file itself cannot be read
    std::string Message;
};

struct ScriptParseResult {
    std::vector<ScriptAction> Actions;
    std::optional<ScriptError> Error;
    bool Ok() const { return !Error.has_value(); }
};

/// Parses a script; the first bad line gives the error (and no actions).
ScriptParseResult ParseScript(std::string_view text);
/// Reads and parses a script file.
ScriptParseResult LoadScriptFile(const std::string& path);

/// Finds where on the screen a scene object's UI element is; the UI system provides it.
class PointerTargetLocator {
public:
    virtual ~PointerTargetLocator() = default;
    /// The centre of the object's rect in window pixels (y up), or nothing (with the reason in `error`).
    virtual std::optional<Engine::Vec2> ScreenCentreOf(std::string_view path, std::string& error) = 0;
};

/// Plays a parsed script. Add it before the InputDevices so its actions reach the same frame.
class ScriptRunner : public Engine::System {
public:
    explicit ScriptRunner(std::vector<ScriptAction> actions);

    void BeginFrame() override;

    /// Every action has run.
    bool Finished() const { return _next >= _actions.size() && !_releaseMouse && !_releaseFinger; }
    /// An action could not run (the run was stopped with exit code 2).
    bool Failed() const { return _failed; }

    /// Exit code for a run stopped by a script that cannot run.
    static constexpr int FailureExitCode = 2;

private:
    void Run(const ScriptAction& action);
    void Fail(const ScriptAction& action, const std::string& message);

    std::vector<ScriptAction> _actions;
    size_t _next = 0;
    std::optional<Engine::Vec2> _releaseMouse;
    std::optional<std::pair<int, Engine::Vec2>> _releaseFinger;
    bool _failed = false;
};

}  // namespace Torvik::Input
