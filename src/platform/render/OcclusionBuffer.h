#pragma once
// A small depth picture of a view drawn on the CPU from a few large solid boxes (the city's
// buildings), to leave out what lies wholly behind them before it is sent to GL. It only ever
// errs toward drawing: a cell counts as covered only when a box covers all of it, at the
// farthest depth the box's near side reaches in it; a box tested against it is hidden only
// when every cell its outline may touch is covered nearer than the box's nearest corner.
//
// Depths are stored as the inverse of the view distance (1/w, larger is nearer): over one face
// of a box it is linear across the screen, so a cell's extremes lie at its corners.

#include "platform/render/Mesh.h"

#include <vector>

namespace Torvik::Render {

class OcclusionBuffer {
public:
    static constexpr int Width = 96;
    static constexpr int Height = 54;

    /// Starts a view (clears the picture). False, and nothing will be hidden, unless
    /// `projection` is a perspective of the usual form (w = -z in view space) with a near plane.
    bool Begin(const Mat4& view, const Mat4& projection);

    /// Draws the box `box` (in the space `model` carries to the world) as a solid, opaque and
    /// closed apart from its underside (local -y): each of its other faces is drawn whole
    /// whenever the box is used. A box the eye is in or near, or looks at from below, is left out.
    void AddOccluder(const Bounds& box, const Mat4& model);

    /// True when all of the box is certainly behind the occluders drawn so far.
    bool Hidden(const Bounds& box, const Mat4& model) const;

    /// Cells covered by some occluder (tests and tuning).
    int CoveredCells() const;
    /// Begun for a view (and not reset since): Hidden may answer true.
    bool Ready() const { return _ready; }
    /// Hides nothing until the next Begin.
    void Reset() { _ready = false; }

private:
    bool _ready = false;
    Mat4 _view{1.0f}, _projection{1.0f};
    float _near = 0.1f;
    std::vector<float> _depth;  // inverse view distance per cell; 0: nothing there
};

}  // namespace Torvik::Render
