#pragma once
// A stand-in city made of built-in shapes: blocks of buildings, parks with trees,
// street lamps and parked cars on a road grid, with a sun, fog and a camera that
// overlooks all of it. The benchmark, the tests and the program (until the real
// levels exist) share it.

#include "platform/engine/Scene.h"

#include <cstdint>

namespace Torvik::Render {

class Camera;
struct CityOptions {
    bool AddCamera = true;  // "Main Camera", tagged MainCamera, clearing to the sky
    bool AddSun = true;     // a Light and the RenderSettings (ambient, fog)
    std::uint32_t Seed = 7;
};

struct CityInfo {
    int Renderers = 0;        // exactly the number asked for
    float HalfExtent = 0.0f;  // the city covers [-HalfExtent, HalfExtent] in x and z
    Camera* MainCamera = nullptr;
};

/// Builds a city of exactly `objects` mesh renderers (at least 1) into `scene`, growing
/// outward from the origin block by block.
CityInfo BuildPlaceholderCity(Engine::Scene& scene, int objects, const CityOptions& options = {});

}  // namespace Torvik::Render
