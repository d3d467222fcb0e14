/*
 * Reads the shafts' settings from content, leaves a field that is absent at its current value, and
 * refuses numbers out of range by throwing.
 */
#include "platform/render/SunShafts.h"

#include "platform/engine/Template.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Torvik::Render {

void SunShafts::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    if (f.contains("intensity")) Intensity = f["intensity"].get<float>();
    if (f.contains("radius")) Radius = f["radius"].get<float>();
    if (f.contains("threshold")) Threshold = f["threshold"].get<float>();
    if (f.contains("color")) Color = Engine::JsonColor(f["color"]);
    // The checks run after the assignments, so a throw leaves the refused values in the fields.
    if (Intensity < 0.0f) throw std::invalid_argument("\"intensity\" must not be negative");
    if (Radius <= 0.0f) throw std::invalid_argument("\"radius\" must be above 0");
    if (Threshold < 0.0f || Threshold >= 1.0f) throw std::invalid_argument("\"threshold\" must be at least 0 and below 1");
}

}  // namespace Torvik::Render
