/*
 * Start records the element's designed position and looks the controller up once. Each late update
 * puts the element back there, measures it and lowers it if it meets the banner. Without a
 * controller, a banner area or a canvas it stays as designed.
 */
#include "ads/BannerClearance.h"

#include "ads/ISController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace Torvik::Ads {

void BannerClearance::OnStart() {
    _rect = GetComponent<UI::UIRect>();
    if (!_rect) {
        Engine::Log::Warning("BannerClearance on \"{}\" has no UIRect beside it; it cannot move anything.",
                             Object().Path());
        return;
    }
    _placed = _rect->Position;
    if (auto* scene = Engine::SceneManager::Active()) _controller = scene->FindFirst<ISController>();
}

void BannerClearance::OnLateUpdate() {
    if (!_rect) return;
    // Measuring from the designed place keeps shifts from adding up and lets the element return
    // when the banner goes.
    _rect->Position = _placed;
    ISController* controller = _controller.Get();
    const auto banner = controller ? controller->BannerArea() : std::nullopt;
    UI::Canvas* canvas = _rect->GetCanvas();
    if (!banner || !canvas) return;
    const UI::Rect r = _rect->ScreenRect();
    const bool acrossBanner = r.Min.x < banner->Max.x && r.Max.x > banner->Min.x;
    const float below = banner->Min.y - Gap;  // y up: the highest the element's top may be
    // With the limit at 994 and a top at 1030 it moves 36 pixels, which is 18 canvas units at
    // scale 2.
    if (acrossBanner && r.Max.y > below) _rect->Position.y -= (r.Max.y - below) / canvas->Scale();
}

}  // namespace Torvik::Ads
