#pragma once
// Draws the MeshShape of its object with one material per sub-mesh (extra
// materials draw the last sub-mesh again).
//
// Materials are shared until written: SharedMaterial(s) are the materials as
// assigned, possibly used by many renderers (changing one changes them all);
// GetMaterial(i) gives this renderer its own copy of slot i on first call, so a
// change through it (a paint shop recolouring one car) touches only this renderer.
//
// Content fields ("type": "MeshRenderer"):
//   "materials": [ material, ... ]   each a name, "#rrggbb", [r,g,b] or an object (see Material.h)
//   "material": material             one material
//   "color" / "colour": "#rrggbb"     shorthand for one "Lit" material of that colour
//   "castShadows": true               drawn into the sun's shadow map (flat ground pieces need not be)

#include "platform/engine/Component.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <vector>

namespace Torvik::Render {

class Material;
namespace detail {
struct RegistrySlot;
}

class MeshRenderer : public Engine::Component {
public:
    MeshRenderer();
    explicit MeshRenderer(std::shared_ptr<Material> material);
    ~MeshRenderer() override;

    /// Drawn into the sun's shadow map.
    bool CastShadows = true;
    /// Merged still scenery (StaticBatch marks its meshes): its detail also follows the quality
    /// level's SceneryLodBias.
    bool Scenery = false;

    int MaterialCount() const { return static_cast<int>(_materials.size()); }
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// Slot 0 as assigned (nullptr when there is none).
    Material* SharedMaterial() const { return _materials.empty() ? nullptr : _materials[0].get(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    /// This renderer's own copy of slot `index`, made on first call; nullptr when there is no such slot.
    Material* GetMaterial(int index = 0);
    /// Own copies of every slot.
    std::vector<Material*> GetMaterials();
    /// True once slot `index` holds this renderer's own copy.
    bool OwnsMaterial(int index) const { return index >= 0 && index < MaterialCount() && _owned[index]; }

    /// The box around the mesh in world space (empty, at the object, without a mesh).
    Bounds WorldBounds() const;

    /// Every enabled renderer on an active object.
    static const std::vector<MeshRenderer*>& All();

    void OnEnabled() override;
    void OnDisabled() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _owned;
    std::unique_ptr<detail::RegistrySlot> _slot;
};

}  // namespace Torvik::Render
