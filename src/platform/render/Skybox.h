#pragma once
// A camera's own sky, used instead of the scene's when the camera clears to the sky.
//
// Content fields ("type": "Skybox"):
//   "material": material    a "Skybox/Gradient" material (see Material.h)

#include "platform/engine/Component.h"

#include <memory>

namespace Torvik::Render {

class Material;

class Skybox : public Engine::Component {
public:
    const std::shared_ptr<Material>& GetMaterial() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    std::shared_ptr<Material> _material;
};

}  // namespace Torvik::Render
