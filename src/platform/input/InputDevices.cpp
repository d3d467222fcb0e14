/*
 * Turns SDL events and injected input into per-frame keyboard, mouse, touch and controller state.
 * BeginFrame runs the whole cycle: it clears last frame's edges, lets PollSdl append to the queue
 * that the Inject methods also fill, and applies that queue in order. From the result it derives
 * mouse movement, the touch list, pad state and axes. Controller sticks and physical pad buttons
 * bypass the queue and are read directly, and the virtual sticks are plain values. Queries only
 * read what the last BeginFrame left, and the static Input calls forward to the current engine's
 * device system.
 */
#include "platform/input/InputDevices.h"

#include "platform/engine/Application.h"
#include "platform/engine/LeakReports.h"
#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Time.h"
#include "platform/input/RenderBridge.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace Torvik::Input {

using Engine::Log;

namespace {
constexpr int TouchDown = 0, TouchMove = 1, TouchUp = 2, TouchCancel = 3;

// Injected fingers get sources of their own, apart from SDL's finger ids.
std::int64_t InjectedSource(int fingerId) { return (std::int64_t{1} << 62) + fingerId; }

float ApplyDeadZone(float v) {
    float a = std::fabs(v);
    if (a < InputDevices::StickDeadZone) return 0.0f;
    float scaled = std::min(1.0f, (a - InputDevices::StickDeadZone) / (1.0f - InputDevices::StickDeadZone));
    return v < 0 ? -scaled : scaled;
}

// Compares distance from 0 and keeps the sign; on a tie the first argument wins.
float Strongest(float keys, float stick) { return std::fabs(stick) > std::fabs(keys) ? stick : keys; }

// Moves a key axis towards its pressed direction; reversing snaps through 0 first.
float Smooth(float value, float target, float dt) {
    if (target != 0.0f) {
        // With value 0.6, target -1 and dt 0.1, the value drops to 0 and then steps 3 * 0.1,
        // ending the frame at -0.3 rather than 0.3.
        if (value * target < 0.0f) value = 0.0f;
        return Engine::MoveTowards(value, target, InputDevices::AxisSensitivity * dt);
    }
    return Engine::MoveTowards(value, 0.0f, InputDevices::AxisGravity * dt);
}
}  // namespace

InputDevices::InputDevices(Render::Window* window) : _window(window) {
    // Leaves _sdlReady false, so BeginFrame never polls and the destructor has no subsystem to
    // quit.
    if (!_window) return;
    // We make the mouse from touches ourselves, the same way for injected fingers.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // If controllers fail to start, events alone are tried again, so keyboard, mouse and touch do
    // not depend on controller support.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        Log::Warning("Game controllers are not available: {}", SDL_GetError());
        SDL_InitSubSystem(SDL_INIT_EVENTS);
    }
    Engine::KeepLoadedLibrariesForLeakReports();  // controller and desktop-bus libraries are loaded now
    _sdlReady = true;
}

InputDevices::~InputDevices() {
    // Pads must be closed before their subsystem quits, because quitting it ends the life of the
    // handles.
    for (auto& [id, pad] : _controllers) SDL_GameControllerClose(pad);
    _controllers.clear();
    if (_sdlReady) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// ---------------------------------------------------------------- frame

void InputDevices::BeginFrame() {
    // Down and up flags last one frame, while the held flags carry over and change only through
    // events.
    _keysDown.reset();
    _keysUp.reset();
    _mouseDown.fill(false);
    _mouseUp.fill(false);
    _wheel = 0.0f;
    _mouseFrameStart = _mousePosition;
    // Taken before the deferred releases below, so MouseFromTouch stays true for the whole frame
    // in which the finger lifts.
    _mouseFingerThisFrame = _mouseFinger.has_value();
    // These records were already reported as Ended or Canceled by the last UpdateTouches.
    std::erase_if(_touchRecords, [](const TouchRecord& t) { return t.Ending; });
    for (auto& t : _touchRecords) {
        t.FrameStart = t.Position;
        t.BeganThisFrame = false;
        // Completes a tap that began and lifted within one frame: down and up in frame 5 report
        // Began in frame 5, Ended in frame 6, and the record is gone in frame 7. This has to
        // follow the clearing of _mouseUp above, or the button's release edge would be lost.
        if (t.EndDeferred) {
            t.EndDeferred = false;
            t.Ending = true;
            ReleaseMouseFinger(t.Source);
        }
    }

    if (_sdlReady) PollSdl();
    // Input injected before this phase precedes SDL's events in the batch, and what a listener
    // injects during polling is still included. The clear makes the moved-from vector reliably
    // empty.
    auto queue = std::move(_queue);
    _queue.clear();
    for (const auto& e : queue) Apply(e);

    // Needs the final position after all events, so several moves in one frame add up to a single
    // delta.
    _mouseDelta = _mousePosition - _mouseFrameStart;
    UpdateTouches();
    ReadControllers();
    // Without a current engine dt is 0, so the key axes take no step towards their target.
    UpdateAxes(Engine::Engine::TryCurrent() ? Engine::Time::UnscaledDeltaTime() : 0.0f);
    HandleShortcuts();
}

void InputDevices::PollSdl() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Iterates over a copy so that a listener may add or remove listeners while it runs; one
        // removed during this event can still be called for it.
        for (auto& [id, listener] : std::vector(_listeners)) listener(e);
        HandleSdlEvent(e);
    }
}

void InputDevices::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: Engine::Application::Quit(0); break;
        case SDL_WINDOWEVENT: ForwardWindowEvent(_window, e); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat must not reach the queue: a key that is physically down but was released
            // by injection would otherwise be pressed again.
            if (e.key.repeat) break;
            if (Key k = KeyFromScancode(e.key.keysym.scancode); k != Key::Unknown)
                _queue.push_back(KeyEvent{k, e.type == SDL_KEYDOWN});
            break;
        case SDL_MOUSEMOTION:
            // SDL's own touch-made mouse events are skipped because ApplyTouch already moves the
            // mouse for fingers.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            _queue.push_back(MouseMoveEvent{FromSdl(e.motion.x, e.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // SDL counts 1 left, 2 middle, 3 right; we count 0 left, 1 right, 2 middle.
            int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                  : e.button.button == SDL_BUTTON_MIDDLE ? 2 : e.button.button - 1;
            // Side buttons 4 and 5 become 3 and 4, the highest index that fits MouseButtonCount.
            // PressMouse drops anything higher, though the position still applies.
            _queue.push_back(MouseButtonEvent{b, e.type == SDL_MOUSEBUTTONDOWN, FromSdl(e.button.x, e.button.y)});
            break;
        }
        case SDL_MOUSEWHEEL: {
            float y = e.wheel.preciseY;
            // A flipped wheel reports inverted values; negating them keeps positive as away from
            // the player.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            _queue.push_back(WheelEvent{y});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as 0..1 fractions with y down. In an 800 x 600 window,
            // (0.25, 0.25) becomes (200, 450).
            Vec2 size = WindowSize();
            Vec2 p(e.tfinger.x * size.x, (1.0f - e.tfinger.y) * size.y);
            // One source per device and finger; the id the game sees is given when it goes down.
            std::int64_t source = (static_cast<std::int64_t>(e.tfinger.touchId) << 20) ^ e.tfinger.fingerId;
            int kind = e.type == SDL_FINGERDOWN ? TouchDown : e.type == SDL_FINGERUP ? TouchUp : TouchMove;
            // The id -1 asks ApplyTouch to choose the lowest free finger id.
            _queue.push_back(TouchEvent{source, -1, kind, p});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // In the added event `which` is a device index, but the removed event carries the
            // instance id. The map is therefore keyed by instance id, so that removal can find the
            // pad.
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                Log::Warning("A game controller was plugged in but cannot be opened: {}", SDL_GetError());
                break;
            }
            int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (_controllers.count(id)) {
                // SDL counts repeated opens of one controller, so this gives back only the extra
                // open and the pad in the map stays usable.
                SDL_GameControllerClose(pad);  // already open (the add event repeats for pads present at start)
                break;
            }
            _controllers[id] = pad;
            Log::Info("Game controller connected: {}", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = _controllers.find(e.cdevice.which);
            if (it == _controllers.end()) break;
            SDL_GameControllerClose(it->second);
            _controllers.erase(it);
            Log::Info("Game controller disconnected.");
            break;
        }
        default: break;
    }
}

void InputDevices::Apply(const Event& event) {
    std::visit(
        [this](const auto& e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, KeyEvent>) {
                size_t i = Index(e.K);
                // Edges are set only on a real change, so a second down for a held key does
                // nothing. A down and an up in one batch set both edges and leave the key not
                // held, so a quick tap is still seen.
                if (e.Down && !_keysHeld.test(i)) _keysDown.set(i);
                if (!e.Down && _keysHeld.test(i)) _keysUp.set(i);
                _keysHeld.set(i, e.Down);
            } else if constexpr (std::is_same_v<T, MouseMoveEvent>) {
                if (!_mouseFinger) _mousePosition = e.Position;
            } else if constexpr (std::is_same_v<T, MouseButtonEvent>) {
                // While a finger drives the mouse, button events are ignored along with their
                // positions; the return leaves only this visitor.
                if (_mouseFinger) return;
                // An event without a position acts wherever the mouse already is.
                if (e.Position) _mousePosition = *e.Position;
                PressMouse(e.Button, e.Down);
            } else if constexpr (std::is_same_v<T, WheelEvent>) {
                // Several wheel events in one frame add up.
                _wheel += e.Notches;
            } else if constexpr (std::is_same_v<T, TouchEvent>) {
                ApplyTouch(e);
            } else if constexpr (std::is_same_v<T, PadEvent>) {
                // An injected pad button stays set until its release is injected; ReadControllers
                // merges it with the physical pads.
                _padInjected.set(static_cast<size_t>(e.Button), e.Down);
            }
        },
        event);
}

void InputDevices::PressMouse(int button, bool down) {
    // Guards the fixed-size arrays, since injected button numbers arrive here unchecked.
    if (!ValidButton(button)) return;
    if (down && !_mouseHeld[button]) _mouseDown[button] = true;
    if (!down && _mouseHeld[button]) _mouseUp[button] = true;
    _mouseHeld[button] = down;
}

void InputDevices::ApplyTouch(const TouchEvent& e) {
    // Records that are already ending are skipped, so the same finger touching again in that frame
    // starts a new touch instead of reviving the old one.
    auto it = std::find_if(_touchRecords.begin(), _touchRecords.end(),
                           [&](const TouchRecord& t) { return t.Source == e.Source && !t.Ending && !t.EndDeferred; });
    if (e.Kind == TouchDown) {
        if (it != _touchRecords.end()) return;  // already down
        TouchRecord t;
        t.Source = e.Source;
        t.FingerId = e.FingerId >= 0 ? e.FingerId : FreeFingerId();
        t.Position = t.FrameStart = e.Position;
        t.BeganThisFrame = true;
        _touchRecords.push_back(t);
        // Only a finger that lands while none drives the mouse takes it over. When the driver
        // lifts, fingers still down do not inherit the mouse; the next new touch does.
        if (!_mouseFinger) {
            _mouseFinger = e.Source;
            _mouseFingerThisFrame = true;
            _mousePosition = e.Position;
            PressMouse(0, true);
        }
        return;
    }
    // A move, lift or cancel for a finger that is not down is ignored.
    if (it == _touchRecords.end()) return;
    // A cancel carries no meaningful position, so the touch keeps its last one.
    if (e.Kind != TouchCancel) it->Position = e.Position;
    if (_mouseFinger == e.Source) _mousePosition = it->Position;
    if (e.Kind == TouchMove) return;
    it->Canceled = e.Kind == TouchCancel;
    // A finger lifted in the frame it touched ends next frame, and so does its mouse press.
    if (it->BeganThisFrame) {
        it->EndDeferred = true;
        return;
    }
    it->Ending = true;
    ReleaseMouseFinger(e.Source);
}

void InputDevices::ReleaseMouseFinger(std::int64_t source) {
    // Lifting any finger but the driving one leaves the mouse untouched.
    if (_mouseFinger != source) return;
    PressMouse(0, false);
    _mouseFinger.reset();
}

int InputDevices::FreeFingerId() const {
    // Ending touches still occupy their ids, so an id reported as Ended is not given to a new
    // finger in the same frame. With 0 and 2 in use the result is 1.
    for (int id = 0;; ++id)
        if (std::none_of(_touchRecords.begin(), _touchRecords.end(), [&](const auto& t) { return t.FingerId == id; }))
            return id;
}

void InputDevices::UpdateTouches() {
    _touches.clear();
    for (const auto& t : _touchRecords) {
        Touch out;
        out.FingerId = t.FingerId;
        out.Position = t.Position;
        out.DeltaPosition = t.BeganThisFrame ? Vec2(0.0f) : t.Position - t.FrameStart;
        // The order of these tests matters: Began hides a lift in the same frame, and an ending
        // touch that also moved reports its end, with the movement still in DeltaPosition.
        if (t.BeganThisFrame) out.Phase = TouchPhase::Began;
        else if (t.Ending) out.Phase = t.Canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else if (out.DeltaPosition != Vec2(0.0f)) out.Phase = TouchPhase::Moved;
        else out.Phase = TouchPhase::Stationary;
        _touches.push_back(out);
    }
}

void InputDevices::ReadControllers() {
    _stick = Vec2(0.0f);
    _rightStick = Vec2(0.0f);
    auto held = _padInjected;
    for (auto& [id, pad] : _controllers) {
        // SDL's stick y grows downwards, so it is negated to make up positive.
        Vec2 s(ApplyDeadZone(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) / 32767.0f),
               -ApplyDeadZone(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY) / 32767.0f));
        // Each component is chosen on its own, so pads at (0.3, 0.9) and (-0.8, 0.1) together give
        // (-0.8, 0.9).
        if (std::fabs(s.x) > std::fabs(_stick.x)) _stick.x = s.x;
        if (std::fabs(s.y) > std::fabs(_stick.y)) _stick.y = s.y;
        Vec2 r(ApplyDeadZone(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX) / 32767.0f),
               -ApplyDeadZone(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_RIGHTY) / 32767.0f));
        if (std::fabs(r.x) > std::fabs(_rightStick.x)) _rightStick.x = r.x;
        if (std::fabs(r.y) > std::fabs(_rightStick.y)) _rightStick.y = r.y;
        // The cast relies on PadButton listing its buttons in the same order as
        // SDL_GameControllerButton; reordering the enum would mix up the buttons.
        for (size_t b = 0; b < static_cast<size_t>(PadButton::Count); ++b)
            if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(b))) held.set(b);
    }
    // A press is a button held now but not last frame, over all pads together: pressing it on a
    // second pad while the first holds it is no new press. _padPrevious must be updated after
    // this.
    _padDown = held & ~_padPrevious;
    _padHeld = held;
    _padPrevious = held;
}

void InputDevices::UpdateAxes(float dt) {
    // Opposite directions cancel to 0, and holding both keys of one direction still counts as 1.
    auto dir = [this](Key negA, Key negB, Key posA, Key posB) {
        float v = 0.0f;
        if (GetKey(posA) || GetKey(posB)) v += 1.0f;
        if (GetKey(negA) || GetKey(negB)) v -= 1.0f;
        return v;
    };
    _horizontalRaw = dir(Key::Left, Key::A, Key::Right, Key::D);
    _verticalRaw = dir(Key::Down, Key::S, Key::Up, Key::W);
    _horizontal = Smooth(_horizontal, _horizontalRaw, dt);
    _vertical = Smooth(_vertical, _verticalRaw, dt);
}

float InputDevices::GetAxis(std::string_view name) const {
    // With the key axis just starting at 0.3 and the stick at -0.5, the result is -0.5; once the
    // keys reach 1, they win.
    if (name == "Horizontal") return Strongest(Strongest(_horizontal, _stick.x), _virtualStick.x);
    if (name == "Vertical") return Strongest(Strongest(_vertical, _stick.y), _virtualStick.y);
    if (name == "Mouse X") return _mouseDelta.x * MouseAxisScale;
    if (name == "Mouse Y") return _mouseDelta.y * MouseAxisScale;
    if (name == "Mouse ScrollWheel") return _wheel * MouseAxisScale;
    if (name == "Right Stick X") return Strongest(_rightStick.x, _virtualRightStick.x);
    if (name == "Right Stick Y") return Strongest(_rightStick.y, _virtualRightStick.y);
    return 0.0f;
}

float InputDevices::GetAxisRaw(std::string_view name) const {
    if (name == "Horizontal") return Strongest(Strongest(_horizontalRaw, _stick.x), _virtualStick.x);
    if (name == "Vertical") return Strongest(Strongest(_verticalRaw, _stick.y), _virtualStick.y);
    // The other axes have no smoothing, so both queries give the same value.
    return GetAxis(name);
}

// The pointer goes into _touches, which UpdateTouches rebuilds, so it must not be kept past the
// next BeginFrame.
const Touch* InputDevices::FindTouch(int fingerId) const {
    for (const auto& t : _touches)
        if (t.FingerId == fingerId) return &t;
    return nullptr;
}

// ---------------------------------------------------------------- shortcuts

void InputDevices::HandleShortcuts() {
    if (GetKeyDown(Key::F11)) {
        if (_window) ToggleFullscreen(_window);
        else Engine::Log::Info("F11: no window to switch to full screen.");
    }
    if (GetKeyDown(Key::F12)) TakeScreenshot();
}

void InputDevices::TakeScreenshot() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // The millisecond part keeps shots within the same second apart: a count ending in 4123 gives
    // 123.
    int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::string dir = Engine::Paths::DataDir() + "/screenshots";
    std::string path = fmt::format("{}/torvik-{}-{:03}.png", dir, stamp, ms);
    if (!Screenshot(path)) {
        Engine::Log::Warning("F12: there is no renderer to take a screenshot with (headless run).");
        return;
    }
    Engine::Log::Info("Screenshot requested: {}", path);
    ShowNotice("Screenshot saved: " + path);
}

// ---------------------------------------------------------------- injection

void InputDevices::InjectKey(Key key, bool down) {
    if (key != Key::Unknown) _queue.push_back(KeyEvent{key, down});
}
void InputDevices::InjectMouseMove(Vec2 position) { _queue.push_back(MouseMoveEvent{position}); }
void InputDevices::InjectMouseButton(int button, bool down, Vec2 position) {
    _queue.push_back(MouseButtonEvent{button, down, position});
}
// The empty position leaves the mouse in place.
void InputDevices::InjectMouseButton(int button, bool down) { _queue.push_back(MouseButtonEvent{button, down, {}}); }
void InputDevices::InjectWheel(float notches) { _queue.push_back(WheelEvent{notches}); }
void InputDevices::InjectTouchDown(int fingerId, Vec2 position) {
    _queue.push_back(TouchEvent{InjectedSource(fingerId), fingerId, TouchDown, position});
}
void InputDevices::InjectTouchMove(int fingerId, Vec2 position) {
    _queue.push_back(TouchEvent{InjectedSource(fingerId), fingerId, TouchMove, position});
}
void InputDevices::InjectTouchUp(int fingerId, Vec2 position) {
    _queue.push_back(TouchEvent{InjectedSource(fingerId), fingerId, TouchUp, position});
}
void InputDevices::InjectTouchCancel(int fingerId) {
    _queue.push_back(TouchEvent{InjectedSource(fingerId), fingerId, TouchCancel, Vec2(0.0f)});
}
// Bypasses the queue, so GetAxis sees it at once, and it holds until set again.
void InputDevices::SetVirtualStick(Vec2 value) { _virtualStick = glm::clamp(value, Vec2(-1.0f), Vec2(1.0f)); }
void InputDevices::InjectPadButton(PadButton button, bool down) { _queue.push_back(PadEvent{button, down}); }

int InputDevices::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    // Ids start at 1, so 0 is never handed out.
    _listeners.emplace_back(++_nextListenerId, std::move(listener));
    return _nextListenerId;
}
void InputDevices::RemoveEventListener(int id) {
    std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
}

void InputDevices::ShowNotice(std::string text, double seconds) {
    _notice = std::move(text);
    // Shown at real time 10 with the default 2 seconds, the notice ends at 12; Notice is already
    // empty at exactly 12.
    _noticeUntil = (Engine::Engine::TryCurrent() ? Engine::Time::RealTime() : 0.0) + seconds;
}

std::string_view InputDevices::Notice() const {
    if (_notice.empty() || !Engine::Engine::TryCurrent() || Engine::Time::RealTime() >= _noticeUntil) return {};
    // The view points into _notice, so the next ShowNotice can invalidate it.
    return _notice;
}

Vec2 InputDevices::WindowSize() const { return WindowPixelSize(_window); }

// Flips against the window height: with height 600, SDL's y of 0 becomes 600.
Vec2 InputDevices::FromSdl(int x, int y) const { return Vec2(x, WindowSize().y - static_cast<float>(y)); }

// ---------------------------------------------------------------- facade

InputDevices* Input::Devices() {
    // Looked up on every call, so the facade follows whichever engine is current.
    auto* e = Engine::Engine::TryCurrent();
    return e ? e->FindSystem<InputDevices>() : nullptr;
}
bool Input::GetKey(Key key) { auto* d = Devices(); return d && d->GetKey(key); }
bool Input::GetKeyDown(Key key) { auto* d = Devices(); return d && d->GetKeyDown(key); }
bool Input::GetKeyUp(Key key) { auto* d = Devices(); return d && d->GetKeyUp(key); }
bool Input::GetMouseButton(int b) { auto* d = Devices(); return d && d->GetMouseButton(b); }
bool Input::GetMouseButtonDown(int b) { auto* d = Devices(); return d && d->GetMouseButtonDown(b); }
bool Input::GetMouseButtonUp(int b) { auto* d = Devices(); return d && d->GetMouseButtonUp(b); }
Vec2 Input::MousePosition() { auto* d = Devices(); return d ? d->MousePosition() : Vec2(0.0f); }
float Input::GetAxis(std::string_view name) { auto* d = Devices(); return d ? d->GetAxis(name) : 0.0f; }
float Input::GetAxisRaw(std::string_view name) { auto* d = Devices(); return d ? d->GetAxisRaw(name) : 0.0f; }
int Input::TouchCount() { auto* d = Devices(); return d ? d->TouchCount() : 0; }
Touch Input::GetTouch(int index) {
    auto* d = Devices();
    if (!d || index < 0 || index >= d->TouchCount()) return Touch{0, TouchPhase::Canceled, Vec2(0.0f), Vec2(0.0f)};
    return d->Touches()[index];
}
const std::vector<Touch>& Input::Touches() {
    // The returned reference needs an object that outlives the call, hence a shared empty list.
    static const std::vector<Touch> none;
    auto* d = Devices();
    return d ? d->Touches() : none;
}

}  // namespace Torvik::Input
