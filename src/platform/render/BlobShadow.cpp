/*
 * Gives the object's MeshRenderer a dark transparent material and shows it while the quality level
 * has no shadow map. OnStart finds or builds the material, whose alpha comes from Falloff, and
 * Follow sets the renderer's visibility then and again on late updates. Materials and texture are
 * shared through weak pointers, so they last as long as something uses them.
 */
#include "platform/render/BlobShadow.h"

#include "platform/render/GraphicsQuality.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace Torvik::Render {

namespace {

// Alpha falls off smoothly from the centre to nothing at the edge of the plane.
std::shared_ptr<Texture2D> Falloff() {
    static std::weak_ptr<Texture2D> shared;
    if (auto t = shared.lock()) return t;
    constexpr int N = 64;
    auto t = std::make_shared<Texture2D>(N, N, Engine::Vec4(0.0f));
    t->Name = "Blob Shadow";
    t->Wrap = TextureWrap::Clamp;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Samples pixel centres, mapped to -1..1: column 0 is at about -0.984 and column 63 at
            // 0.984.
            float u = (x + 0.5f) / N * 2.0f - 1.0f, v = (y + 0.5f) / N * 2.0f - 1.0f;
            // A rounded rectangle, as a car's footprint is.
            float d = std::pow(std::pow(std::abs(u), 4.0f) + std::pow(std::abs(v), 4.0f), 0.25f);
            // Fully opaque up to d = 0.55, half at 0.775 and clear from 1 outward, so the corners
            // stay empty.
            float a = std::clamp((1.0f - d) / 0.45f, 0.0f, 1.0f);
            t->SetPixel(x, y, Engine::Vec4(1.0f, 1.0f, 1.0f, a * a * (3.0f - 2.0f * a)));
        }
    t->Apply();
    shared = t;
    return t;
}

}  // namespace

void BlobShadow::OnStart() {
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer) return;
    // One material per darkness, shared by every car, so the blobs batch into one draw.
    static std::map<int, std::weak_ptr<Material>> materials;
    // Darkness is keyed in thousandths, so 0.7 becomes 700 and values that round alike share a
    // material.
    int key = static_cast<int>(std::lround(Darkness * 1000.0f));
    auto m = materials[key].lock();
    if (!m) {
        m = std::make_shared<Material>(*Shader::Find("Unlit"));
        m->SetName("Blob Shadow");
        m->SetColor(Engine::Vec4(0.0f, 0.0f, 0.0f, Darkness));
        m->SetTexture("_MainTex", Falloff());
        m->SetTransparent(true);
        materials[key] = m;
    }
    renderer->SetSharedMaterial(m);
    Follow();
}

void BlobShadow::OnLateUpdate() { Follow(); }

// Overwrites the renderer's enabled state, so a change of quality level takes effect at the next
// late update.
void BlobShadow::Follow() {
    if (auto* renderer = GetComponent<MeshRenderer>())
        renderer->SetEnabled(GraphicsQuality::Current().ShadowMapSize <= 0);
}

void BlobShadow::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    if (f.contains("darkness")) Darkness = f["darkness"].get<float>();
    if (Darkness < 0.0f || Darkness > 1.0f) throw std::invalid_argument("\"darkness\" must be 0 to 1");
}

}  // namespace Torvik::Render
