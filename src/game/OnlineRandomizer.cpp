/*
 * Draws a random count each time the component is enabled and writes it into a label through a
 * format template, relying on the range Configure has checked.
 */
#include "game/OnlineRandomizer.h"

#include "platform/engine/CompositeFormat.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/ui/TextLabel.h"

#include <limits>
#include <stdexcept>

namespace Torvik::Game {

void OnlineRandomizer::OnEnabled() {
    // Both ends are shown; Range leaves out its upper end.
    _shown = Engine::Random::Range(_minimumOnline, _maximumOnline + 1);
    if (auto* label = _onlineText.Get()) label->SetText(Engine::FormatComposite(_onlineTemplate, _shown));
}

void OnlineRandomizer::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    _minimumOnline = f.value("_minimumOnline", _minimumOnline);
    _maximumOnline = f.value("_maximumOnline", _maximumOnline);
    // The largest int is refused because OnEnabled adds one to the maximum, which would overflow.
    // Equal ends are allowed: 5 and 5 show 5.
    if (_maximumOnline < _minimumOnline || _maximumOnline == std::numeric_limits<int>::max())
        throw std::invalid_argument("is not a count from \"_minimumOnline\" up (below the largest int)");
    _onlineTemplate = f.value("_onlineTemplate", _onlineTemplate);
    if (f.contains("_onlineText")) ctx.ResolveComponent(f["_onlineText"], _onlineText);
}

}  // namespace Torvik::Game
