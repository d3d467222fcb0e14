#include "game/levels/FailedLevelStatsPopUp.h"

#include "core/SavedKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Torvik::Game {

namespace {
const Engine::Vec4 Red{1.0f, 0.0f, 0.0f, 1.0f};
const Engine::Vec4 White{1.0f, 1.0f, 1.0f, 1.0f};

// The cause's line is marked by a red frame; its text turns white, which reads on red
// (red text on a red frame would be a plain red bar).
void Paint(const std::vector<Engine::ComponentRef<UI::TextLabel>>& labels, const Engine::ComponentRef<UI::Image>& frame) {
    auto* f = frame.Get();
    for (const auto& label : labels)
        if (auto* l = label.Get()) l->Color = f ? White : Red;
    if (f) f->Color = Red;
}
}  // namespace

std::optional<int> FailedLevelStatsPopUp::ReadWholeNumber(const std::string& text) {
    size_t b = text.find_first_not_of(" \t"), e = text.find_last_not_of(" \t");
    if (b == std::string::npos) return std::nullopt;
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data() + b, text.data() + e + 1, value);
    if (ec != std::errc() || ptr != text.data() + e + 1) return std::nullopt;
    return value;
}

std::string FailedLevelStatsPopUp::FormatRecordedTime(float minutes, float seconds) {
    // {}: the shortest form that reads back the same; a whole number prints without a decimal point.
    // The store reads non-finite values as 0; a finite but huge one must not overflow the cast.
    double whole = std::floor(static_cast<double>(seconds));
    whole = std::isfinite(whole) ? std::clamp(whole, -1e15, 1e15) : 0.0;
    return fmt::format("{}:{}", minutes, static_cast<long long>(whole));
}

void FailedLevelStatsPopUp::OnStart() {
    auto* touchText = _touchText.Get();
    auto count = touchText ? ReadWholeNumber(touchText->Text) : std::nullopt;
    if (!count) {
        // The kit fills the label before the window opens; without a number there is nothing to show.
        Engine::Log::Warning("Level-failed window \"{}\": the touch label holds no whole number; left unfilled.",
                             Object().Path());
        return;
    }
    _collisions = *count;
    if (_collisions < TouchLimit) {
        Paint(_timeRelatedText, _timeFrame);
        if (auto* timeText = _timeText.Get()) timeText->SetText("00:00");
    } else if (auto* timeText = _timeText.Get()) {
        const int id = Store::SavedState::GetInt(SavedKeys::LevelIdKey, 0);
        timeText->SetText(
            FormatRecordedTime(Store::SavedState::GetFloat(SavedKeys::Indexed(SavedKeys::MinutesPrefix, id), 0.0f),
                               Store::SavedState::GetFloat(SavedKeys::Indexed(SavedKeys::SecondsPrefix, id), 0.0f)));
    }
    if (_collisions >= TouchLimit) Paint(_touchRelatedText, _touchFrame);
}

void FailedLevelStatsPopUp::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    if (f.contains("_timeText")) ctx.ResolveComponent(f["_timeText"], _timeText);
    if (f.contains("_timeRelatedText")) ctx.ResolveComponents(f["_timeRelatedText"], _timeRelatedText);
    if (f.contains("_timeFrame")) ctx.ResolveComponent(f["_timeFrame"], _timeFrame);
    if (f.contains("_touchText")) ctx.ResolveComponent(f["_touchText"], _touchText);
    if (f.contains("_touchRelatedText")) ctx.ResolveComponents(f["_touchRelatedText"], _touchRelatedText);
    if (f.contains("_touchFrame")) ctx.ResolveComponent(f["_touchFrame"], _touchFrame);
}

}  // namespace Torvik::Game
