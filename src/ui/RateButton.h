#pragma once
// The rating prompt's confirm button: remembers the last rating announced, reports it to
// analytics when pressed, and opens the game's store page for a rating of 4 or 5.
//
// Content: {"type": "RateButton"}; bind the button's click to CheckRateAttendance.

#include "platform/engine/Component.h"

namespace Torvik::Menu {

class RateButton : public Engine::Component {
public:
    void SetStars(int stars) { _stars = stars; }
    int Stars() const { return _stars; }
    void CheckRateAttendance();
    void OpenRatePage();

    void OnStart() override;
    void OnDestroyed() override;

private:
    int _stars = 0;
    bool _subscribed = false;
};

}  // namespace Torvik::Menu
