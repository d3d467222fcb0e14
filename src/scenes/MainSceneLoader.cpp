/*
 * On start, hands the move to the garage to a separate loader component, passing it the delay.
 */
#include "scenes/MainSceneLoader.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "scenes/SceneLoader.h"

namespace Torvik::Scenes {

void MainSceneLoader::OnStart() {
    auto* loader = _loader.Get();
    if (!loader) {
        Engine::Log::Error("MainSceneLoader on \"{}\" has no loader set; set its _loader field.", Object().Path());
        return;
    }
    // The routine is started on the loader, so the wait belongs to that component and not to this
    // one.
    loader->StartRoutine(loader->LoadGarageAfterTime(Time));
}

void MainSceneLoader::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_loader")) ctx.ResolveComponent(f["_loader"], _loader);
}

}  // namespace Torvik::Scenes
