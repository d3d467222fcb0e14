/*
 * Turns the recent path of a moving object into a flat, fading strip of triangles. OnLateUpdate
 * adds points at the back of a queue, drops expired ones from the front, and calls Rebuild when
 * the points changed or the oldest is fading. OnWake must run first, since it makes the mesh that
 * Rebuild fills and the separate object that shows it. A shared list in wake order caps how many
 * trails exist; OnWake adds to it and OnDestroyed removes from it.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/engine/Template.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShape.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Torvik::Render {

using Engine::Vec3;

namespace {
std::vector<TrailRenderer*>& Trails() {
    static std::vector<TrailRenderer*> trails;
    return trails;
}
}  // namespace

const std::vector<TrailRenderer*>& TrailRenderer::All() { return Trails(); }

void TrailRenderer::OnWake() {
    // Recycle the oldest trail rather than let the marks of a long session pile up: a finished
    // one first, so a long skid keeps the marks it is laying.
    auto& all = Trails();
    while (static_cast<int>(all.size()) >= MaxTrails) {
        auto it = std::find_if(all.begin(), all.end(), [](const TrailRenderer* t) { return !t->Emitting; });
        if (it == all.end()) it = all.begin();
        TrailRenderer* oldest = *it;
        // Erased here so the loop sees the smaller count at once; OnDestroyed then finds nothing
        // left to remove.
        all.erase(it);
        oldest->_points.clear();
        oldest->_dirty = true;
        Engine::SceneObject::Destroy(&oldest->Object());
    }
    all.push_back(this);

    _mesh = std::make_shared<Mesh>("Trail");
    _material = std::make_shared<Material>();
    if (auto* unlit = Shader::Find("Unlit")) _material->SetShader(*unlit);
    _material->SetColor(Vec4(1.0f));
    _material->SetTransparent(true);
    // The vertices are in world space, so the ribbon has its own object; the moving one's
    // transform would shift them a second time.
    _ribbon = &Object().GetScene().CreateObject(Object().Name() + " Ribbon");
    _ribbon->AddComponent<MeshShape>(_mesh);
    _ribbon->AddComponent<MeshRenderer>(_material);
}

void TrailRenderer::OnLateUpdate() {
    const double now = Engine::Time::GameTime();
    if (Emitting) {
        const Vec3 at = GetTransform().Position();
        if (_points.empty() || glm::length(at - _points.back().Position) >= MinVertexDistance) {
            _points.push_back({at, now});
            _laidAny = true;
            while (static_cast<int>(_points.size()) > std::max(2, MaxPoints)) _points.pop_front();
            _dirty = true;
        }
    }
    while (!_points.empty() && now - _points.front().Laid > Time + Fade) {
        _points.pop_front();
        _dirty = true;
    }
    const bool fading = !_points.empty() && now - _points.front().Laid > Time;
    if (_dirty || fading) Rebuild(now);
    // Every mark has faded: the trail is done.
    if (_points.empty() && _laidAny && !Object().IsDestroyPending()) Engine::SceneObject::Destroy(&Object());
}

void TrailRenderer::Rebuild(double now) {
    _dirty = false;
    Mesh& m = *_mesh;
    m.Positions.clear();
    m.Normals.clear();
    m.Uvs.clear();
    m.Colors.clear();
    m.Indices.clear();
    const int n = static_cast<int>(_points.size());
    if (n >= 2) {
        for (int i = 0; i < n; ++i) {
            // At either end the missing neighbour is the point itself; inner points take the
            // direction between both neighbours, which smooths corners.
            const Vec3 a = _points[std::max(0, i - 1)].Position;
            const Vec3 b = _points[std::min(n - 1, i + 1)].Position;
            Vec3 along(b.x - a.x, 0.0f, b.z - a.z);
            const float len = glm::length(along);
            // Neighbours at the same ground position give no direction; a fixed one avoids
            // dividing by zero.
            along = len > 1e-4f ? along / len : Vec3(0, 0, 1);
            const Vec3 side = Vec3(along.z, 0.0f, -along.x) * (Width * 0.5f);
            const Vec3 p = _points[i].Position;
            const float age = static_cast<float>(now - _points[i].Laid);
            // With Time 10 and Fade 3, age 11.5 gives 1 - 1.5 / 3 = 0.5. The small floor keeps a
            // Fade of 0 from dividing by zero.
            const float alpha = age <= Time ? 1.0f : std::max(0.0f, 1.0f - (age - Time) / std::max(Fade, 1e-3f));
            Vec4 c = Color;
            c.w *= alpha;
            for (float s : {-1.0f, 1.0f}) {
                m.Positions.push_back(p + side * s);
                m.Normals.push_back(Vec3(0, 1, 0));
                m.Uvs.push_back({s < 0 ? 0.0f : 1.0f, static_cast<float>(i)});
                m.Colors.push_back(c);
            }
            if (i > 0) {
                // Point i owns vertices 2i and 2i + 1: for i = 1 the triangles are 0, 2, 1 and 1,
                // 2, 3, clockwise from above as the renderer expects of front faces.
                const std::uint32_t k = static_cast<std::uint32_t>(2 * i);
                m.Indices.insert(m.Indices.end(), {k - 2, k, k - 1, k - 1, k, k + 1});
            }
        }
    }
    m.MarkChanged();
}

void TrailRenderer::OnDestroyed() {
    auto& all = Trails();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // The ribbon is a separate object, so it must be removed here or its marks would stay.
    if (_ribbon && !_ribbon->IsDestroyPending()) Engine::SceneObject::Destroy(_ribbon);
    _ribbon = nullptr;
}

void TrailRenderer::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    Width = f.value("width", Width);
    Time = f.value("time", Time);
    Fade = f.value("fade", Fade);
    MaxPoints = std::max(2, f.value("maxPoints", MaxPoints));
    MinVertexDistance = f.value("minVertexDistance", MinVertexDistance);
    if (f.contains("color")) Color = Engine::JsonColor(f["color"], Color);
    Emitting = f.value("emitting", Emitting);
}

}  // namespace Torvik::Render
