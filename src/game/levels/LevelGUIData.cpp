/*
 * Reads a colour and an optional picture for each face and star, and copies them onto an image on
 * request.
 */
#include "game/levels/LevelGUIData.h"

#include "platform/engine/Template.h"
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

namespace Torvik::Game {

void LevelGUIData::Sprite::ApplyTo(UI::Image& image) const {
    image.Color = Color;
    // Copied even when unset, so a picture from an earlier sprite does not stay behind.
    image.Picture = Picture;
}

void LevelGUIData::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    auto read = [&f](const char* name, Sprite& sprite) {
        if (f.contains(name)) sprite.Color = Engine::JsonColor(f[name], sprite.Color);
        // "activeStar" takes its picture from "activeStarPicture"; either may be given without the
        // other.
        std::string picture = std::string(name) + "Picture";
        if (f.contains(picture)) sprite.Picture = UI::Texture::FromFile(f[picture].get<std::string>());
    };
    read("defaultForeground", defaultForeground);
    read("lockedForeground", lockedForeground);
    read("inProgressForeground", inProgressForeground);
    read("activeStar", activeStar);
    read("disabledStar", disabledStar);
}

}  // namespace Torvik::Game
