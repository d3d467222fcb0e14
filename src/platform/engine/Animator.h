#pragma once
// Animator: named clips with lengths, entered by named triggers. A clip may drive
// float properties of components (a UI group's "alpha", say) from one value to
// another, and calls its end events on every component of the object when it ends.
//
// Content: { "type": "Animator", "initial": "Idle", "clips": [
//   { "name": "Closing", "trigger": "SceneClosing", "length": 0.5, "clock": "game",
//     "curves": [ { "target": "Fade", "property": "alpha", "from": 0, "to": 1 } ],
//     "endEvents": ["OnAnimationOver"], "next": "Closed" } ] }

#include "platform/engine/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Torvik::Engine {

class Animator : public Component {
public:
    struct Curve {
        std::string Target;    // object path from the animator's object ("." = itself)
        std::string Property;  // passed to SetAnimatedFloat
        float From = 0.0f, To = 1.0f;
        std::vector<Component*> Resolved;
    };
    struct Clip {
        std::string Name;
        std::string Trigger;
        float Length = 0.0f;
        bool RealTime = false;
        std::vector<Curve> Curves;
        std::vector<std::string> EndEvents;
        std::string Next;
    };

    void AddClip(Clip clip);
    /// Enters the clip bound to the trigger (from its start); an unknown trigger logs a warning.
    void SetTrigger(std::string_view trigger);
    /// Enters a clip by name.
    void Play(std::string_view clip);
    const std::string& CurrentClip() const { return _current; }
    /// Seconds into the current clip.
    float ClipTime() const { return _time; }
    bool IsPlaying() const { return _playing; }

    void OnStart() override;
    void OnUpdate() override;
    void Configure(const Json& fields, TemplateContext& context) override;

private:
    Clip* FindClip(std::string_view name);
    void Apply(Clip& clip, float t);
    void ResolveCurves(Clip& clip);

    std::vector<Clip> _clips;
    std::string _initial;
    std::string _current;
    float _time = 0.0f;
    bool _playing = false;
};

}  // namespace Torvik::Engine
