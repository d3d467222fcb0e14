#pragma once
// The garage's type-of-race window: levels (with the career progress "n/10") or free drive.
// Opened and closed through the menu hub; its levels choice opens the levels window. It must
// be on in the scene as built: it subscribes when it wakes and hides itself when it starts.
//
// Content: {"type": "TypeOfRaceWindow", "_levelsProgress": "/path#TextLabel"}

#include "core/HubConnection.h"
#include "core/SavedKeys.h"
#include "ui/PopUp.h"

#include <string_view>

namespace Torvik::UI {
class TextLabel;
}

namespace Torvik::Game {

class TypeOfRaceWindow : public PopUp {
public:
    static constexpr std::string_view LevelsInProgressKey = SavedKeys::LevelsInProgressKey;
    static constexpr std::string_view CompletedKey = SavedKeys::CompletedPrefix;
    static constexpr int MaxLevels = 10;
    static constexpr std::string_view ParkingTemplate = "{0}/{1}";
    static constexpr std::string_view LevelsChoiceParameterValue = "Levels Choice";

    /// Shows the stored progress (completed levels) over MaxLevels and returns it.
    int GetLevelsProgress();
    /// Recounts the unbroken run of completed levels from the first and stores it + 1.
    void SetCareerProgress();
    /// The levels choice: reports it, opens the levels window, closes this one.
    void ShowLevelsWindow();
    /// The traffic choice has nothing to do here.
    void SendTrafficEvent() {}

    void OnWake() override;
    void OnEnabled() override;
    void OnStart() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    Engine::ComponentRef<UI::TextLabel> _levelsProgress;

private:
    HubConnections _hubs;
};

}  // namespace Torvik::Game
