#pragma once
// The mesh of an object, drawn by its MeshRenderer.
//
// Content fields ("type": "MeshShape"):
//   "mesh": "box" | "cylinder" | "sphere" | "plane" | "quad" | "cone" | "torus"   (shared built-in shapes)
//   "mesh": "carBody" with the fields of CarBodyShape           (a car's rounded body panel)

#include "platform/engine/Component.h"

#include <memory>

namespace Torvik::Render {

class Mesh;

class MeshShape : public Engine::Component {
public:
    MeshShape() = default;
    explicit MeshShape(std::shared_ptr<Mesh> mesh) : _mesh(std::move(mesh)) {}

    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace Torvik::Render
