/*
 * Decides on waking, from a saved counter, whether the rating prompt is shown, then mirrors each
 * announced rating on its stars. It listens from waking until it is destroyed.
 */
#include "ui/RatePopUp.h"

#include "core/MenuUIEvents.h"
#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"
#include "ui/Star.h"

namespace Torvik::Menu {

void RatePopUp::OnWake() {
    MenuUIEvents::AddOnStarChanged(Handler<int>::Bind<&RatePopUp::SetStars>(this));
    // A counter never saved reads as 0, which keeps the prompt hidden.
    _launchNum = Store::SavedState::GetInt(LaunchCountPref, 0);
    if (_launchNum == 2) EnablePopUp();
    else DisablePopUp();
}

void RatePopUp::OnDestroyed() { MenuUIEvents::RemoveOnStarChanged(Handler<int>::Bind<&RatePopUp::SetStars>(this)); }

void RatePopUp::SetStars(int stars) {
    // Every star is reset first, so a lower rating clears the surplus: 4 and then 2 leaves two
    // lit.
    for (auto* star : _stars)
        if (star) star->SetDefaultState();
    // By position; a number past the list lights them all rather than reading past its end.
    for (int i = 0; i < stars && i < static_cast<int>(_stars.size()); ++i)
        if (_stars[i]) _stars[i]->SetActiveState();
}

void RatePopUp::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_stars")) ctx.ResolveComponents(f["_stars"], _stars);
}

}  // namespace Torvik::Menu
