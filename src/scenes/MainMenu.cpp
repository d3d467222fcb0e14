/*
 * Connects menu actions to the engine: loading shows an optional indicator first, and leaving ends
 * the application with exit code 0.
 */
#include "scenes/MainMenu.h"

#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"

namespace Torvik {

void MainMenu::LoadLevel(std::string name) {
    // With no loading object to show, the load still goes ahead.
    if (auto* loading = Loading.Get()) loading->SetActive(true);
    Engine::SceneManager::Load(name);
}

void MainMenu::Exit() { Engine::Application::Quit(0); }

void MainMenu::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("Loading")) ctx.ResolveObject(f["Loading"], [this](Engine::SceneObject* o) { Loading = o; });
}

}  // namespace Torvik
