/*
 * Swaps the picture of a configured image for one loaded beforehand in Configure; until
 * ActivateOnline is called the image keeps its picture, and without an image nothing happens.
 */
#include "game/OnlineMode.h"

#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Texture.h"

namespace Torvik::Game {

void OnlineMode::ActivateOnline() {
    if (auto* image = _imageToChange.Get()) image->Picture = _unlockedImage;
}

void OnlineMode::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_imageToChange")) ctx.ResolveComponent(f["_imageToChange"], _imageToChange);
    if (f.contains("_unlockedImage")) _unlockedImage = UI::Texture::FromFile(f["_unlockedImage"].get<std::string>());
}

}  // namespace Torvik::Game
