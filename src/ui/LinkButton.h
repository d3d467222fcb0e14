#pragma once
// Opens an address, or the game's own store page.

#include "platform/engine/Component.h"

#include <string>

namespace Torvik::Menu {

class LinkButton : public Engine::Component {
public:
    static constexpr const char* RatePagePrefix = "market://details?id=";

    void Open();
    void OpenRatePage();
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    /// The app's package identifier, from content/settings/app.json.
    static std::string PackageIdentifier();

    std::string _link;
};

}  // namespace Torvik::Menu
