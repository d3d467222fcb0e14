#pragma once
// Global drawing state that components may change around a render of their own.

namespace Torvik::Render {

class RenderState {
public:
    /// Flips which winding counts as front-facing: a mirrored view (a planar reflection)
    /// turns every triangle's winding round. Set it around the mirrored render, then clear it.
    static bool InvertCulling();
    static void SetInvertCulling(bool invert);
};

}  // namespace Torvik::Render
