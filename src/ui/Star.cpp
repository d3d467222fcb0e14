/*
 * Announces its number on the menu hub when tapped, and swaps its image between a default and an
 * active look. A tap does not light the star by itself: the prompt hears the number and sets the
 * state of each star in its list.
 */
#include "ui/Star.h"

#include "core/MenuUIEvents.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Texture.h"

namespace Torvik::Menu {

void Star::OnStart() {
    _image = GetComponent<UI::Image>();
    // Starting resets the look, so a state set earlier is lost.
    SetDefaultState();
}

void Star::SendNumber() { MenuUIEvents::SendStarChanged(_starNumber); }

void Star::SetDefaultState() {
    _active = false;
    Show(_defaultStar, _defaultColor);
}

void Star::SetActiveState() {
    _active = true;
    Show(_activeStar, _activeColor);
}

void Star::Show(const std::shared_ptr<UI::Texture>& picture, const Engine::Vec4& color) {
    // Looked up here too, because a state may be set before OnStart has run; without an image only
    // the flag changes.
    if (!_image) _image = GetComponent<UI::Image>();
    if (!_image) return;
    _image->Picture = picture;
    _image->Color = color;
}

void Star::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    _starNumber = f.value("_starNumber", _starNumber);
    if (f.contains("_defaultStar")) _defaultStar = UI::Texture::FromFile(f["_defaultStar"].get<std::string>());
    if (f.contains("_activeStar")) _activeStar = UI::Texture::FromFile(f["_activeStar"].get<std::string>());
    if (f.contains("_defaultColor")) _defaultColor = Engine::JsonColor(f["_defaultColor"], _defaultColor);
    if (f.contains("_activeColor")) _activeColor = Engine::JsonColor(f["_activeColor"], _activeColor);
}

}  // namespace Torvik::Menu
