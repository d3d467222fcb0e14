#pragma once
// The input devices of the game: keyboard, mouse, touch screen and game
// controllers, read once per frame in the input phase.
//
// Coordinates: mouse and touch positions are window pixels with the origin at
// the bottom-left corner and y up, like the renderer's screen points (SDL's
// top-down coordinates are flipped here). The UI converts them to canvas units.
//
// Every change reaches the state through one queue that the input phase drains:
// SDL's events and injected ones (tests, the script runner, the autopilot) take
// the same path, so an injected key has exactly the pressed / held / released
// semantics of a real one. Something injected during a frame takes effect in the
// next input phase.
//
// Named axes:
//   "Horizontal", "Vertical": Left/Right/A/D and Down/Up/S/W, moving towards the
//     pressed direction at 3 units/s, back to 0 at 3 units/s when released, and
//     snapping to 0 first when the opposite direction is pressed; a controller's
//     left stick (dead zone 0.19) or the virtual stick wins when it is further from 0.
//   "Mouse X", "Mouse Y": mouse movement this frame × 0.1 per pixel (y positive upwards).
//   "Mouse ScrollWheel": wheel notches this frame × 0.1 (positive away from the player).
//   "Right Stick X", "Right Stick Y": a controller's right stick (dead zone 0.19, y up), or the
//     virtual right stick when it is further from 0.
//
// Touches also drive the mouse: the first finger down moves the mouse and holds
// button 0 until it lifts (the UI routes the fingers themselves, not that mouse).
//
// Without a window (headless, tests) nothing is polled: only injection feeds it.

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/input/Key.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace Torvik::Render {
class Window;
}

namespace Torvik::Input {

using Engine::Vec2;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    /// Window pixels, origin bottom-left, y up.
    Vec2 Position{0.0f};
    /// Movement since the last frame in pixels (0 in the Began frame).
    Vec2 DeltaPosition{0.0f};
};

/// Buttons of a game controller (SDL's controller layout).
enum class PadButton : std::uint8_t { A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder,
                                      RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight, Count };

class InputDevices : public Engine::System {
public:
    /// With a window, SDL's events are polled every frame (window events go on to the window);
    /// without one the devices are fed by injection only.
    explicit InputDevices(Render::Window* window = nullptr);
    ~InputDevices() override;

    void BeginFrame() override;
    /// The window whose events this system polls; null when headless.
    Render::Window* GetWindow() const { return _window; }

    // --- Keyboard ---
    bool GetKey(Key key) const { return _keysHeld.test(Index(key)); }
    bool GetKeyDown(Key key) const { return _keysDown.test(Index(key)); }
    bool GetKeyUp(Key key) const { return _keysUp.test(Index(key)); }
    bool AnyKey() const { return _keysHeld.any(); }

    // --- Mouse (0 left, 1 right, 2 middle) ---
    bool GetMouseButton(int button) const { return ValidButton(button) && _mouseHeld[button]; }
    bool GetMouseButtonDown(int button) const { return ValidButton(button) && _mouseDown[button]; }
    bool GetMouseButtonUp(int button) const { return ValidButton(button) && _mouseUp[button]; }
    Vec2 MousePosition() const { return _mousePosition; }
    /// Movement since the last frame, pixels, y up.
    Vec2 MouseDelta() const { return _mouseDelta; }
    /// Wheel notches this frame, positive away from the player.
    float MouseWheel() const { return _wheel; }
    /// True when a finger drove the mouse state this frame (it may have lifted in it).
    bool MouseFromTouch() const { return _mouseFinger.has_value() || _mouseFingerThisFrame; }

    // --- Touch ---
    const std::vector<Touch>& Touches() const { return _touches; }
    int TouchCount() const { return static_cast<int>(_touches.size()); }
    /// The touch with this finger id this frame, or null.
    const Touch* FindTouch(int fingerId) const;

    // --- Axes ---
    /// A named axis (see the top of this header); 0 for an unknown name.
    float GetAxis(std::string_view name) const;
    /// The axis without smoothing: -1, 0 or 1 for keys; the stick as it reads.
    float GetAxisRaw(std::string_view name) const;

    // --- Game controllers ---
    int ControllerCount() const { return static_cast<int>(_controllers.size()); }
    bool GetPadButton(PadButton button) const { return _padHeld.test(static_cast<size_t>(button)); }
    bool GetPadButtonDown(PadButton button) const { return _padDown.test(static_cast<size_t>(button)); }

    // --- Injection: behaves as the real device would, from the next input phase on ---
    void InjectKey(Key key, bool down);
    void InjectMouseMove(Vec2 position);
    /// Moves the mouse to `position` and presses or releases the button there.
    void InjectMouseButton(int button, bool down, Vec2 position);
    void InjectMouseButton(int button, bool down);
    void InjectWheel(float notches);
    /// A finger touching, moving or lifting at a pixel position; `fingerId` is the id the touch will carry.
    void InjectTouchDown(int fingerId, Vec2 position);
    void InjectTouchMove(int fingerId, Vec2 position);
    void InjectTouchUp(int fingerId, Vec2 position);
    void InjectTouchCancel(int fingerId);
    /// A virtual controller's left stick, x right and y up, each -1..1 (exact: no dead zone).
    void SetVirtualStick(Vec2 value);
    /// A virtual controller's right stick, as SetVirtualStick.
    void SetVirtualRightStick(Vec2 value) { _virtualRightStick = value; }
    void InjectPadButton(PadButton button, bool down);

    /// Sees every SDL event polled (ImGui's backend listens here). Returns an id for RemoveEventListener.
    int AddEventListener(std::function<void(const SDL_Event&)> listener);
    void RemoveEventListener(int id);

    // --- On-screen notice (F12 reports its screenshot here; the UI draws it) ---
    void ShowNotice(std::string text, double seconds = 2.0);
    /// The notice to show now, or empty.
    std::string_view Notice() const;

    /// Smoothing rates of the key axes, units per second.
    static constexpr float AxisSensitivity = 3.0f;
    static constexpr float AxisGravity = 3.0f;
    static constexpr float StickDeadZone = 0.19f;
    static constexpr float MouseAxisScale = 0.1f;
    static constexpr int MouseButtonCount = 5;

private:
    struct KeyEvent { Key K; bool Down; };
    struct MouseMoveEvent { Vec2 Position; };
    struct MouseButtonEvent { int Button; bool Down; std::optional<Vec2> Position; };
    struct WheelEvent { float Notches; };
    struct TouchEvent { std::int64_t Source; int FingerId; int Kind; Vec2 Position; };  // Kind: 0 down 1 move 2 up 3 cancel
    struct PadEvent { PadButton Button; bool Down; };
    using Event = std::variant<KeyEvent, MouseMoveEvent, MouseButtonEvent, WheelEvent, TouchEvent, PadEvent>;

    struct TouchRecord {
        std::int64_t Source = 0;
        int FingerId = 0;
        Vec2 Position{0.0f};
        Vec2 FrameStart{0.0f};
        bool BeganThisFrame = false;
        bool Ending = false;       // lifted: reported Ended (or Canceled) once, then removed
        bool Canceled = false;
        bool EndDeferred = false;  // lifted in the frame it began: reported Ended next frame
    };

    static size_t Index(Key key) { return static_cast<size_t>(key); }
    static bool ValidButton(int b) { return b >= 0 && b < MouseButtonCount; }

    void PollSdl();
    void HandleSdlEvent(const SDL_Event& e);
    void Apply(const Event& e);
    void ApplyTouch(const TouchEvent& e);
    void PressMouse(int button, bool down);
    void ReleaseMouseFinger(std::int64_t source);
    void UpdateTouches();
    void UpdateAxes(float dt);
    void ReadControllers();
    void HandleShortcuts();
    void TakeScreenshot();
    int FreeFingerId() const;
    Vec2 WindowSize() const;
    /// SDL's top-down window coordinates to ours.
    Vec2 FromSdl(int x, int y) const;

    Render::Window* _window;
    bool _sdlReady = false;
    std::vector<Event> _queue;

    std::bitset<static_cast<size_t>(Key::Count)> _keysHeld, _keysDown, _keysUp;
    std::array<bool, MouseButtonCount> _mouseHeld{}, _mouseDown{}, _mouseUp{};
    Vec2 _mousePosition{0.0f};
    Vec2 _mouseFrameStart{0.0f};
    Vec2 _mouseDelta{0.0f};
    float _wheel = 0.0f;
    std::optional<std::int64_t> _mouseFinger;  // touch source driving the mouse
    bool _mouseFingerThisFrame = false;

    std::vector<TouchRecord> _touchRecords;  // in the order the fingers went down
    std::vector<Touch> _touches;

    // Key axes: smoothed value and raw direction.
    float _horizontal = 0.0f, _vertical = 0.0f;
    float _horizontalRaw = 0.0f, _verticalRaw = 0.0f;
    Vec2 _stick{0.0f};         // strongest physical stick, dead zone applied
    Vec2 _virtualStick{0.0f};
    Vec2 _rightStick{0.0f};    // strongest physical right stick, dead zone applied
    Vec2 _virtualRightStick{0.0f};

    std::map<int, _SDL_GameController*> _controllers;  // by joystick instance id
    std::bitset<static_cast<size_t>(PadButton::Count)> _padHeld, _padDown, _padInjected, _padPrevious;

    std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> _listeners;
    int _nextListenerId = 0;

    std::string _notice;
    double _noticeUntil = 0.0;
};

/// The current engine's input devices, as static calls. With no InputDevices system every query reads as idle.
class Input {
public:
    static InputDevices* Devices();
    static bool GetKey(Key key);
    static bool GetKeyDown(Key key);
    static bool GetKeyUp(Key key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MousePosition();
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);
    static int TouchCount();
    /// Touch `index` in the order the fingers went down; a Canceled touch at the origin when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
};

}  // namespace Torvik::Input
