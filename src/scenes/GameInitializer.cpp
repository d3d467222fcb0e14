/*
 * Runs two routines side by side at start: one fills the progress bar, the other waits on the
 * scene loader before going to the garage. Neither waits for the other, and without a loader
 * neither starts.
 */
#include "scenes/GameInitializer.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "scenes/SceneLoader.h"

#include <algorithm>

namespace Torvik::Scenes {

void GameInitializer::OnStart() {
    auto* loader = _loader.Get();
    if (!loader) {
        Engine::Log::Error("GameInitializer on \"{}\" has no loader set; set its _loader field.", Object().Path());
        return;
    }
    StartRoutine(FillBar());
    // This 2 is separate from TimeToLoad, so change both together or the bar and the hand-over
    // drift apart.
    loader->StartRoutine(loader->LoadGarageAfterTime(2));
}

Engine::Routine GameInitializer::FillBar() {
    double elapsed = 0.0;  // double: 120 frames of 1/60 s must add up to the full 2 s
    while (elapsed < TimeToLoad) {
        float t = std::clamp(static_cast<float>(elapsed / TimeToLoad), 0.0f, 1.0f);
        if (auto* bar = _progressBar.Get()) bar->SetFillAmount(StartValue + (EndValue - StartValue) * t);
        elapsed += Engine::Time::DeltaTime();
        co_await Engine::WaitFrames{1};
    }
    // The loop ends before drawing a full bar, so the end value is set here.
    if (auto* bar = _progressBar.Get()) bar->SetFillAmount(EndValue);
}

void GameInitializer::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_loader")) ctx.ResolveComponent(f["_loader"], _loader);
    if (f.contains("_progressBar")) ctx.ResolveComponent(f["_progressBar"], _progressBar);
}

}  // namespace Torvik::Scenes
