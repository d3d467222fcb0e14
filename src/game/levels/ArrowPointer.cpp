/*
 * Places the object each frame at its start position plus a sine offset, so the bob does not build
 * up from frame to frame.
 */
#include "game/levels/ArrowPointer.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

#include <cmath>

namespace Torvik::Game {

void ArrowPointer::OnStart() { StartPos = GetTransform().Position(); }

void ArrowPointer::OnUpdate() {
    t += Engine::Time::DeltaTime();
    // With Amp 0.25 and Freq 2 the height swings 0.25 either side of the start, about once every
    // 3.14 seconds.
    Offset = Amp * std::sin(t * Freq);
    GetTransform().SetPosition(StartPos + Engine::Vec3(0.0f, Offset, 0.0f));
    // A fixed step per frame: the spin follows the frame rate.
    GetTransform().Rotate({0.0f, 0.5f, 0.0f});
}

void ArrowPointer::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    Amp = f.value("Amp", Amp);
    Freq = f.value("Freq", Freq);
}

}  // namespace Torvik::Game
