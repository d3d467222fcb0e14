// The content loader on arbitrary JSON: a recipe (or a scene file's "objects") is built into a
// scene with every game component registered, against the real templates of content/. A
// content error may be reported (an exception of the JSON library, or a logged error); a crash,
// a hang or a sanitizer report is a fault.
#include "app/GameRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"
#include "platform/store/Store.h"

#include <cstdint>
#include <memory>

namespace {

using namespace Torvik;

struct World {
    World() {
        Engine::Log::SetStderrEnabled(false);
        Store::SavedState::Use(store.get());
        App::RegisterGame();
        Engine::SceneManager::Register("Empty", [](Engine::Scene&) {});
    }
    std::unique_ptr<Store::Store> store = Store::Store::OpenInMemory();
    Engine::Engine engine;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    const Engine::Json recipe = Engine::Json::parse(data, data + size, nullptr, false);
    if (recipe.is_discarded() || !recipe.is_object()) return 0;
    Engine::SceneManager::Register("Fuzz", [&recipe](Engine::Scene& scene) {
        Engine::TemplateContext context(scene, nullptr);
        try {
            if (recipe.contains("objects") && recipe["objects"].is_array()) {
                for (const auto& o : recipe["objects"])
                    if (o.is_object()) Engine::SceneBuilderTools::BuildObject(scene, o, nullptr, context);
            } else {  // a template: its references start at its root
                context.SetRoot(&Engine::SceneBuilderTools::BuildObject(scene, recipe, nullptr, context));
            }
            context.Finish();
        } catch (const Engine::Json::exception&) {
            // A value of the wrong type in content: reported, not a crash.
        }
    });
    try {
        Engine::SceneManager::LoadImmediately("Fuzz");
        world.engine.RunFrames(2);
    } catch (const Engine::Json::exception&) {
    }
    Engine::SceneManager::LoadImmediately("Empty");
    return 0;
}
