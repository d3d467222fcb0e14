#pragma once
// The vehicle kit's entry points.

namespace Torvik::Vehicle {

/// Makes the kit's components nameable in content, with the physics module's types.
void RegisterTypes();

inline constexpr const char* ProvingGroundScene = "Proving";
/// Registers the proving ground (content/scenes/Proving.json: flat ground, ramps, cones, a
/// checkpoint trigger, a finish, a trailer and a keyboard-driven car) as scene "Proving".
/// Needs RegisterTypes() and a PhysicsWorld system; the render, input and audio types make it
/// visible, drivable and audible.
void RegisterProvingGround();

}  // namespace Torvik::Vehicle
