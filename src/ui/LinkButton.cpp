/*
 * Opens either the address set in content or the store page built from the app's package
 * identifier; with an empty address or identifier it opens nothing.
 */
#include "ui/LinkButton.h"

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"

namespace Torvik::Menu {

std::string LinkButton::PackageIdentifier() {
    // The static's initialiser runs once, on the first call, so the file is read and a missing
    // identifier is warned about once per run.
    static const std::string id = [] {
        Engine::Json settings = Engine::SceneBuilderTools::ReadContent("settings/app.json");
        std::string value = settings.is_object() ? settings.value("packageIdentifier", "") : "";
        if (value.empty()) Engine::Log::Warning("settings/app.json has no packageIdentifier; the rate page cannot open.");
        return value;
    }();
    return id;
}

void LinkButton::Open() {
    if (_link.empty()) {
        Engine::Log::Warning("Link button on \"{}\" has no _link set.", Object().Path());
        return;
    }
    Engine::Application::OpenUrl(_link);
}

void LinkButton::OpenRatePage() {
    std::string id = PackageIdentifier();
    if (id.empty()) return;
    Engine::Application::OpenUrl(RatePagePrefix + id);
}

// Without a "_link" field the current value stays.
void LinkButton::Configure(const Engine::Json& f, Engine::TemplateContext&) { _link = f.value("_link", _link); }

}  // namespace Torvik::Menu
