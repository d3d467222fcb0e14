#pragma once
// Checks content before anything runs: every scene and template is built into a
// scene that never goes live, and every fault is returned with its file, object and key.
// The program refuses to start on any fault, so broken content never half-runs a session.
//
// Needs a current Engine with the game's component types registered; nothing is woken,
// nothing touches the saved state.

#include "platform/engine/ContentError.h"

#include <string_view>
#include <vector>

namespace Torvik::Engine {

class ContentCheck {
public:
    /// Every scene (content/scenes/*.json) and every template (content/Prefabs/**.json).
    static std::vector<ContentError> CheckAll();
    /// One file, relative to the content folder: a scene when under scenes/, otherwise a template.
    static std::vector<ContentError> CheckFile(std::string_view relativePath);
    /// The same for a text that would live at `relativePath` (the content fuzz target's entry point).
    static std::vector<ContentError> CheckText(std::string_view relativePath, std::string_view text);
};

}  // namespace Torvik::Engine
