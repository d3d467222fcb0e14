#include "platform/render/DynamicResolution.h"

#include <algorithm>
#include <cmath>

namespace Torvik::Render {

namespace {
float Snap(float scale) { return std::round(scale / DynamicResolution::Step) * DynamicResolution::Step; }
}  // namespace

void DynamicResolution::Reset(float scale) {
    _scale = std::clamp(Snap(scale), Lowest, 1.0f);
    _sum = 0.0;
    _frames = 0;
}

float DynamicResolution::Update(double frameMs, double targetMs, float ceiling) {
    ceiling = std::clamp(ceiling, Lowest, 1.0f);
    _sum += frameMs;
    if (++_frames >= Window && targetMs > 0.0) {
        double mean = _sum / _frames;
        _sum = 0.0;
        _frames = 0;
        // Pixels cost about the square of the scale: aim the step at the target, at most two steps at once.
        if (mean > targetMs * 1.05) {
            float wanted = std::floor(_scale * static_cast<float>(std::sqrt(targetMs / mean)) / Step + 1e-3f) * Step;
            _scale = std::max({Lowest, std::min(wanted, _scale - Step), _scale - 2 * Step});
        } else if (mean < targetMs * 0.75) {
            _scale += Step;  // up slowly: a step too far costs a slow frame
        }
    }
    _scale = std::clamp(Snap(_scale), Lowest, ceiling);
    return _scale;
}

}  // namespace Torvik::Render
