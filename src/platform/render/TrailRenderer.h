#pragma once
// A ribbon laid on the ground behind a moving object: tyre marks. While emitting, each move
// of more than MinVertexDistance adds a point; a point stays `Time` seconds, then fades out
// over `Fade` seconds. The points are a ring of MaxPoints (a long drift overwrites its oldest
// marks, it never grows), and at most MaxTrails trails exist at once: a new one recycles the
// oldest that has stopped emitting (the oldest of all when every one is still emitting). A
// trail whose points have all faded removes its object (it is done).
//
// The ribbon is one mesh in world space, drawn blended by its own MeshRenderer.
// Content: {"type": "TrailRenderer", "width": 0.22, "time": 10, "fade": 3, "maxPoints": 128,
//           "minVertexDistance": 0.25, "color": "#151515c0", "emitting": true}

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

#include <deque>
#include <memory>
#include <vector>

namespace Torvik::Render {

class Mesh;
class Material;

class TrailRenderer : public Engine::Component {
public:
    static constexpr int MaxTrails = 24;

    float Width = 0.22f;
    float Time = 10.0f;
    float Fade = 3.0f;
    int MaxPoints = 128;
    float MinVertexDistance = 0.25f;
    Engine::Vec4 Color{0.08f, 0.08f, 0.08f, 0.75f};
    bool Emitting = true;

    int PointCount() const { return static_cast<int>(_points.size()); }
    /// The ribbon's mesh (world space).
    const Mesh* GetMesh() const { return _mesh.get(); }
    /// Trails alive now, oldest first.
    static const std::vector<TrailRenderer*>& All();

    void OnWake() override;
    void OnLateUpdate() override;
    void OnDestroyed() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    struct Point {
        Engine::Vec3 Position;
        double Laid;
    };
    void Rebuild(double now);

    std::deque<Point> _points;
    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _material;
    Engine::SceneObject* _ribbon = nullptr;
    bool _dirty = false;
    bool _laidAny = false;
};

}  // namespace Torvik::Render
