#pragma once
// A car's body panel, made in code: a loft along z (forward) of rounded sections whose size
// follows a side profile (top and underside heights) and a plan outline (half-width with
// rounded corners), with wheel arches cut out of the underside. The same loft, narrower at
// the top, makes a cabin's glasshouse or a roof panel.
//
// Content form (a MeshShape with "mesh": "carBody"), lengths in metres, heights from the
// car's ground line, z measured from the object's origin:
//   "length", "width", "bottom", "height"     the box the panel fills
//   "topWidth"                                 width at the top (tumblehome); default "width"
//   "frontHeight", "rearHeight"                top height at the nose and the tail
//   "frontSlope", "rearSlope"                  run over which the top falls to them (bonnet, windscreen)
//   "corner", "planCorner"                     radius of the section's edges and of the plan's corners
//   "wheelY", "archRadius", "arches": [z...]   wheel centre height, arch radius, arch positions

#include "platform/engine/ContentJson.h"

#include <memory>
#include <vector>

namespace Torvik::Render {

class Mesh;

struct CarBodyShape {
    float Length = 4.0f;
    float Width = 1.8f;
    float TopWidth = 0.0f;  // 0: Width
    float Bottom = 0.3f;
    float Height = 1.0f;
    float FrontHeight = 1.0f;
    float RearHeight = 1.0f;
    float FrontSlope = 0.0f;
    float RearSlope = 0.0f;
    float Corner = 0.12f;
    float PlanCorner = 0.3f;
    float WheelY = 0.0f;
    float ArchRadius = 0.0f;
    std::vector<float> Arches;

    /// The fields above from a MeshShape's content; absent keys keep their defaults.
    static CarBodyShape FromJson(const Engine::Json& fields);
    /// A closed, outward-wound mesh with smooth normals, a few hundred triangles.
    std::shared_ptr<Mesh> Build() const;
};

}  // namespace Torvik::Render
