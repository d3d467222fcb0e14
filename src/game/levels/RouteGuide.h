#pragma once
// The HUD help that finds the way through a level: an arrow that points, as seen through the
// camera on screen, at the gate to drive through next (the bay once every gate is passed), the
// distance to it, the car's speed and the count of gates passed ("2/4"). It also moves the
// level's hint arrow, the marker floating over the route, on to the gate or bay to reach.
//
// Content: {"type": "RouteGuide", "_arrow": "/HUD/Route Help/Arrow#Arrow",
//   "_distanceText": ".../Distance#TextLabel", "_speedText": ".../Speed#TextLabel",
//   "_gatesText": ".../Gates#TextLabel", "_gateColor": "#ffca28", "_bayColor": "#7ddc6f",
//   "_hintOverGate": 5.4, "_hintOverBay": 3.0}

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <string>

namespace Torvik::UI {
class Arrow;
class TextLabel;
}  // namespace Torvik::UI

namespace Torvik::Game {

class ArrowPointer;
class CheckpointManager;

class RouteGuide : public Engine::Component {
public:
    /// The name of the level's floating marker, beside its route.
    static constexpr std::string_view HintArrowName = "Hint Arrow";

    Engine::ComponentRef<UI::Arrow> _arrow;
    Engine::ComponentRef<UI::TextLabel> _distanceText;
    Engine::ComponentRef<UI::TextLabel> _speedText;
    Engine::ComponentRef<UI::TextLabel> _gatesText;
    Engine::Vec4 _gateColor{1.0f, 0.79f, 0.16f, 1.0f};
    Engine::Vec4 _bayColor{0.49f, 0.86f, 0.44f, 1.0f};
    /// How high the hint arrow floats over a gate (clear of its banner) and over the bay.
    float _hintOverGate = 5.4f;
    float _hintOverBay = 3.0f;

    /// Where the player is to drive now: the active gate, the bay after the last, or nothing.
    const Engine::SceneObject* Target() const;

    /// The turn of the on-screen arrow, clockwise degrees in (-180, 180], for a direction seen
    /// from a view that looks along `viewForward` (both on the ground: y ignored).
    static float ScreenAngle(const Engine::Vec3& viewForward, const Engine::Vec3& toTarget);
    /// "85 m", the distance rounded to the metre.
    static std::string FormatDistance(float metres);
    static std::string FormatSpeed(float kmh);

    void OnLateUpdate() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    bool FindRoute();
    void MoveHintArrow(const Engine::SceneObject& target);

    Engine::ComponentRef<CheckpointManager> _route;
    Engine::ComponentRef<ArrowPointer> _hint;
};

}  // namespace Torvik::Game
