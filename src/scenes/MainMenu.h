#pragma once
// A plain menu: load a scene by name at once (showing its loading object), or quit.

#include "platform/engine/Component.h"
#include "platform/engine/ObjectRef.h"

#include <string>

namespace Torvik {

class MainMenu : public Engine::Component {
public:
    void LoadLevel(std::string name);
    void Exit();
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    Engine::ObjectRef Loading;
};

}  // namespace Torvik
