#include "platform/render/MeshShape.h"

#include "platform/render/Mesh.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Torvik::Render {

void MeshShape::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    if (!f.contains("mesh")) return;
    std::string name = f["mesh"].get<std::string>();
    auto mesh = Meshes::Builtin(name);
    if (!mesh) throw std::invalid_argument("no built-in mesh is named \"" + name +
                                           "\" (box, cylinder, sphere, plane, quad, cone, torus)");
    _mesh = std::move(mesh);
}

}  // namespace Torvik::Render
