#pragma once
// The rating prompt: shown once in an installation's life, on the second arrival in the
// garage (the garage-visit counter reads exactly 2 when it wakes). Tapping a star lights the
// stars up to it, by their place in the list.
//
// Content: {"type": "RatePopUp", "_stars": ["Stars/1#Star", ...]}

#include "core/SavedKeys.h"
#include "ui/PopUp.h"

#include <vector>

namespace Torvik::Menu {

class Star;

class RatePopUp : public PopUp {
public:
    static constexpr std::string_view LaunchCountPref = SavedKeys::IsFirstLaunchKey;

    void SetStars(int stars);

    void OnWake() override;
    void OnDestroyed() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    std::vector<Star*> _stars;

private:
    int _launchNum = 0;
};

}  // namespace Torvik::Menu
