/*
 * Plays one clip at a time on a scene object. Play finds the clip by name, resolves its curves to
 * component pointers and applies the starting pose; OnUpdate then advances _time and reapplies the
 * curves until the clip's length is reached. At the end it sends the end events and enters the
 * next clip, if one is named. _current holds a name rather than a pointer, so growing _clips does
 * not invalidate it.
 */
#include "platform/engine/Animator.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Torvik::Engine {

void Animator::AddClip(Clip clip) { _clips.push_back(std::move(clip)); }

// The first clip wins when names repeat. The pointer is good only until _clips grows.
Animator::Clip* Animator::FindClip(std::string_view name) {
    for (auto& c : _clips)
        if (c.Name == name) return &c;
    return nullptr;
}

// Rebuilt on every Play, so children and components added since the last run are picked up.
void Animator::ResolveCurves(Clip& clip) {
    for (auto& curve : clip.Curves) {
        curve.Resolved.clear();
        SceneObject* target = curve.Target.empty() || curve.Target == "." ? &Object() : Object().FindChild(curve.Target);
        if (!target) {
            Log::Warning("Animator on \"{}\": clip \"{}\" animates \"{}\", which is not a child.", Object().Path(),
                         clip.Name, curve.Target);
            continue;
        }
        // Every component of the target is kept, since only SetAnimatedFloat itself can tell
        // whether the property is known.
        for (const auto& c : target->Components()) curve.Resolved.push_back(c.get());
    }
}

void Animator::Apply(Clip& clip, float t) {
    for (auto& curve : clip.Curves) {
        // Linear blend: from 2 to 6 at t = 0.25 gives 3.
        float v = curve.From + (curve.To - curve.From) * t;
        for (Component* c : curve.Resolved) c->SetAnimatedFloat(curve.Property, v);
    }
}

void Animator::Play(std::string_view name) {
    Clip* clip = FindClip(name);
    if (!clip) {
        Log::Warning("Animator on \"{}\" has no clip \"{}\".", Object().Path(), name);
        return;
    }
    _current = clip->Name;
    _time = 0.0f;
    _playing = true;
    ResolveCurves(*clip);
    Apply(*clip, 0.0f);
}

void Animator::SetTrigger(std::string_view trigger) {
    for (auto& c : _clips)
        if (c.Trigger == trigger) {
            Play(c.Name);
            return;
        }
    Log::Warning("Animator on \"{}\" has no clip for trigger \"{}\".", Object().Path(), trigger);
}

void Animator::OnStart() {
    // A clip entered before the start keeps running instead of being replaced by the initial one.
    if (_current.empty() && !_initial.empty()) Play(_initial);
}

void Animator::OnUpdate() {
    if (!_playing) return;
    Clip* clip = FindClip(_current);
    if (!clip) {
        _playing = false;
        return;
    }
    _time += clip->RealTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    // A clip with no length ends on its first update, and the division below never sees zero.
    if (clip->Length > 0.0f && _time < clip->Length) {
        Apply(*clip, _time / clip->Length);
        return;
    }
    // The clip ended: hold its last pose, call its end events, move on.
    Apply(*clip, 1.0f);
    // Cleared before the events go out, so that afterwards a true value means a handler has
    // started a clip, even this same one.
    _playing = false;
    // Copies, because a handler may add clips and so move the elements that clip points into.
    std::string ended = clip->Name;
    std::vector<std::string> events = clip->EndEvents;
    std::string next = clip->Next;
    for (const auto& e : events)
        for (size_t i = 0; i < Object().Components().size(); ++i) Object().Components()[i]->OnAnimationEvent(e);
    // A handler's own choice of clip takes precedence over the configured successor.
    if (!next.empty() && _current == ended && !_playing) Play(next);
}

void Animator::Configure(const Json& f, TemplateContext&) {
    _initial = f.value("initial", "");
    if (!f.contains("clips")) return;
    for (const auto& cj : f["clips"]) {
        Clip c;
        c.Name = cj.value("name", "");
        c.Trigger = cj.value("trigger", "");
        c.Length = cj.value("length", 0.0f);
        c.RealTime = JsonEnum(cj, "clock", {{"game", false}, {"real", true}}, false);
        c.Next = cj.value("next", "");
        if (cj.contains("endEvents"))
            for (const auto& e : cj["endEvents"]) c.EndEvents.push_back(e.get<std::string>());
        if (cj.contains("curves"))
            for (const auto& k : cj["curves"])
                c.Curves.push_back({k.value("target", "."), k.value("property", ""), k.value("from", 0.0f),
                                    k.value("to", 1.0f), {}});
        _clips.push_back(std::move(c));
    }
    // A clip name that names no clip would only be noticed when it is due to play. Looking the
    // key up again just before throwing lets the builder name it.
    auto check = [this](const Json& fields, const char* key) {
        auto it = fields.find(key);
        if (it != fields.end() && it->is_string() && !it->get_ref<const std::string&>().empty() &&
            !FindClip(it->get_ref<const std::string&>()))
            throw std::invalid_argument(fmt::format("{} names no clip of this animator", JsonShort(*it)));
    };
    check(f, "initial");
    // Checked only after all clips are loaded, so a clip may name one that comes later in the
    // list.
    for (const auto& cj : f["clips"]) check(cj, "next");
}

}  // namespace Torvik::Engine
