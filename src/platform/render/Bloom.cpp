/*
 * Loads the bloom settings from content, keeping current values for absent fields and throwing on
 * values out of range.
 */
#include "platform/render/Bloom.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Torvik::Render {

void Bloom::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    if (f.contains("threshold")) Threshold = f["threshold"].get<float>();
    if (f.contains("intensity")) Intensity = f["intensity"].get<float>();
    if (f.contains("iterations")) Iterations = f["iterations"].get<int>();
    // The checks come after the assignments, so they also cover values kept from before, and a
    // rejected value is already stored when the exception leaves.
    if (Threshold < 0.0f || Threshold >= 1.0f) throw std::invalid_argument("\"threshold\" must be at least 0 and below 1");
    if (Intensity < 0.0f) throw std::invalid_argument("\"intensity\" must not be negative");
    if (Iterations < 1 || Iterations > 5) throw std::invalid_argument("\"iterations\" must be 1 to 5");
}

}  // namespace Torvik::Render
