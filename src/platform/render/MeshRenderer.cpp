/*
 * Holds a renderer's material slots, makes private copies of them on demand, and lists the enabled
 * renderers in one registry. Two vectors run in parallel, the materials and a flag per slot for
 * "this renderer's own copy", so code that resizes or replaces one must update the other.
 * Assigning materials clears the flags; GetMaterial sets them as it clones. Configure feeds the
 * same setter from content, and WorldBounds combines the mesh of the object's MeshShape with its
 * transform.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/render/Material.h"
#include "platform/render/MeshShape.h"
#include "platform/render/detail/Registry.h"

#include <stdexcept>

namespace Torvik::Render {

namespace detail {
Registry<MeshRenderer>& Renderers() {
    static Registry<MeshRenderer> r;
    return r;
}
}  // namespace detail

MeshRenderer::MeshRenderer() : _slot(std::make_unique<detail::RegistrySlot>()) {}

MeshRenderer::MeshRenderer(std::shared_ptr<Material> material) : MeshRenderer() {
    SetSharedMaterial(std::move(material));
}

// Also runs for renderers never enabled or already disabled, so Remove has to accept a slot that
// is not registered.
MeshRenderer::~MeshRenderer() { detail::Renderers().Remove(*_slot); }

void MeshRenderer::OnEnabled() { detail::Renderers().Add(this, *_slot); }
void MeshRenderer::OnDisabled() { detail::Renderers().Remove(*_slot); }

const std::vector<MeshRenderer*>& MeshRenderer::All() { return detail::Renderers().Items(); }

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _owned.assign(_materials.size(), false);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
        _owned.push_back(false);
    } else {
        _materials[0] = std::move(material);
        _owned[0] = false;
    }
}

Material* MeshRenderer::GetMaterial(int index) {
    if (index < 0 || index >= MaterialCount()) return nullptr;
    if (!_owned[index]) {
        // An empty slot gets a default material instead of a clone. The caller receives a
        // non-owning pointer: assigning the slot again may destroy the copy.
        _materials[index] = _materials[index] ? _materials[index]->Clone() : std::make_shared<Material>();
        _owned[index] = true;
    }
    return _materials[index].get();
}

std::vector<Material*> MeshRenderer::GetMaterials() {
    std::vector<Material*> out;
    for (int i = 0; i < MaterialCount(); ++i) out.push_back(GetMaterial(i));
    return out;
}

Bounds MeshRenderer::WorldBounds() const {
    const Engine::Transform& t = GetTransform();
    auto* shape = GetComponent<MeshShape>();
    if (!shape || !shape->GetMesh()) return {t.Position(), Vec3(0.0f)};
    const Bounds& local = shape->GetMesh()->GetBounds();
    const Mat4& m = t.LocalToWorld();
    // The box of a transformed box: centre moves, extents add up by the absolute axes.
    Vec3 centre = Vec3(m * Vec4(local.Center, 1.0f));
    Vec3 ext(0.0f);
    // Column i is local axis i in world space. Turned 45° about y, a box with extents of 0.5
    // reaches 0.707 · 0.5 + 0.707 · 0.5 ≈ 0.707 along x.
    for (int i = 0; i < 3; ++i) ext += glm::abs(Vec3(m[i])) * local.Extents[i];
    return {centre, ext};
}

void MeshRenderer::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    std::vector<std::shared_ptr<Material>> list;
    auto add = [&](const Engine::Json& entry) {
        // A material that cannot be made has been reported, with its reason, by FromJson.
        if (auto m = Material::FromJson(entry)) list.push_back(std::move(m));
    };
    // The keys add up in this order: two "materials" and a "color" give three slots, the colour
    // last.
    if (f.contains("materials"))
        for (const auto& entry : f["materials"]) add(entry);
    if (f.contains("material")) add(f["material"]);
    if (f.contains("color")) add(f["color"]);
    if (f.contains("colour")) add(f["colour"]);
    // With nothing usable listed, materials set earlier stay.
    if (!list.empty()) SetSharedMaterials(std::move(list));
    if (f.contains("castShadows")) CastShadows = f["castShadows"].get<bool>();
}

}  // namespace Torvik::Render
