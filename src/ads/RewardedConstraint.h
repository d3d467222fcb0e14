#pragma once
// A rewarded gate: a control asks it to play a rewarded video; when the viewer earns the
// reward it raises its event and remembers for good, under its own key, that it was passed.
// With _activateRewardedOnStart it raises the event again when it starts, if it was passed.
//
// Content: {"type": "RewardedConstraint", "_hash": "0f8fad5b-d9cb-469f-a165-70867728950e",
//           "_adInitializator": "/Transition#AdInitializator" (absent: the scene's first),
//           "_activateRewardedOnStart": false, "_adWatchFinished": [calls]}
// The key is fixed at design time, one per gate: changing it forgets the passed gate.

#include "platform/engine/Component.h"
#include "platform/engine/DesignerEvent.h"

#include <string>
#include <string_view>

namespace Torvik::Ads {

class AdInitializator;

class RewardedConstraint : public Engine::Component {
public:
    /// Asks for a rewarded video; with none available nothing happens.
    void WatchAd();
    bool AdWatched() const { return _adWatched; }
    /// The standard 36-character GUID text: lowercase hex in groups of 8-4-4-4-12.
    static bool IsGateKey(std::string_view text);

    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    Engine::DesignerEvent<> _adWatchFinished;

private:
    bool GetValue() const;
    void Completed();

    Engine::ComponentRef<AdInitializator> _adInitializator;
    std::string _hash;
    bool _activateRewardedOnStart = false;
    bool _adWatched = false;
};

}  // namespace Torvik::Ads
