#pragma once
// A plain menu's level button: stores the level's index and asks for the levels
// mode, as the garage's level window does.

#include "platform/engine/Component.h"

namespace Torvik::Menu {

class QuickLevelButton : public Engine::Component {
public:
    void StartLevel();
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    /// One-based level number.
    int _levelNumber = 1;
};

}  // namespace Torvik::Menu
