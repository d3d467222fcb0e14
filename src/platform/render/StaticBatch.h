#pragma once
// Merges the still scenery under its object into a few large meshes, once, when it wakes:
// thousands of small renderers (walls, windows, trees, lamps, parked cars) become one
// renderer per chunk of ground and material, so a frame walks tens of renderers, not
// thousands. Each part's colour goes into the merged vertices (the merged material is the
// parts' shared one in white), and so does a baked ambient occlusion: vertices near the
// ground and in inner corners of the chunk's boxes come out darker.
//
// What is merged (the rule): a renderer whose object, and every object between it and the
// batch, carries nothing but meshes, renderers and colliders — no rigid body, no script, no
// light, sound or effect — and is active, enabled and opaque ("Lit" or "Unlit"). Anything
// that moves, is toggled or reacts keeps its own renderer. The merged renderers are disabled,
// and objects that held nothing but merged meshes are destroyed (at the end of the frame);
// objects with colliders stay as they were. Objects that scripts elsewhere switch on and off
// must not sit under a batch.
//
// Each chunk's mesh carries coarser stand-ins (small parts left out, round parts coarser)
// for when the chunk looks small; on the coarsest, the boxes lying on the sides of larger ones
// (window bands, shop fronts) go too and tint those sides instead.
//
// The large boxes that every one of a chunk's meshes draws whole (a building's walls) are noted
// on its mesh as occluders: the renderer leaves out scenery wholly hidden behind them. Each mesh
// lays out its parts by squares of the chunk (four by four), as pieces the renderer may leave
// out one by one: the back of a block behind its front.
//
// Content fields ("type": "StaticBatch"):
//   "chunkSize": 62          width of the square chunks on the ground, m (origin at "chunkOrigin")
//   "chunkOrigin": [x, z]    a corner of the chunk grid
//   "ambientOcclusion": true bake darkening near the ground and in corners
//   "ground": 0              height of the ground the occlusion darkens toward, m
//   "hideInnerFaces": true   leave out faces that look into a box drawn with them

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <memory>
#include <vector>

namespace Torvik::Render {

class Mesh;
class MeshRenderer;

class StaticBatch : public Engine::Component {
public:
    float ChunkSize = 62.0f;
    Engine::Vec2 ChunkOrigin{0.0f};
    bool AmbientOcclusion = true;
    float Ground = 0.0f;
    /// Faces that look into a box drawn with them (a window band's back inside its wall) are
    /// left out: nobody sees them, yet each costs its vertices and set-up every frame.
    bool HideInnerFaces = true;

    struct Stats {
        int Merged = 0;      // renderers folded into the batch
        int Kept = 0;        // renderers under the batch left on their own
        int Batches = 0;     // merged renderers made
        int Hidden = 0;      // triangles of the finest meshes left out as unseen (inside a box)
        int Removed = 0;     // objects destroyed for holding nothing but merged meshes (with their children)
        double BuildMs = 0;  // time the merge (occlusion included) took
        double OcclusionMs = 0;
    };
    const Stats& GetStats() const { return _stats; }
    /// The merged renderers (children of this object named "Static Batch …").
    const std::vector<MeshRenderer*>& Batches() const { return _batches; }
    /// The renderers folded into them (disabled since; many are destroyed at the end of the frame).
    const std::vector<MeshRenderer*>& MergedRenderers() const { return _merged; }

    /// True when `renderer` may be merged into a batch on `root` (see the rule above).
    static bool Mergeable(const MeshRenderer& renderer, const Engine::SceneObject& root);
    /// The detail a part `radius` across (half its world box's diagonal) takes in the finest
    /// merged mesh: what the renderer would draw it with from a few metres away.
    static const Mesh& DetailOf(const Mesh& mesh, float radius);

    void OnWake() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

    /// Merges now (OnWake does it once); a second call does nothing.
    void Build();

private:
    bool _built = false;
    Stats _stats;
    std::vector<MeshRenderer*> _batches, _merged;
};

}  // namespace Torvik::Render
