/*
 * Picks an object's mesh from its content fields: a shared built-in by name, or a car body built
 * once per distinct set of fields and then reused.
 */
#include "platform/render/MeshShape.h"

#include "platform/render/CarBodyShape.h"
#include "platform/render/Mesh.h"

#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>
#include <string>

namespace Torvik::Render {

void MeshShape::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    if (!f.contains("mesh")) return;
    std::string name = f["mesh"].get<std::string>();
    if (name == "carBody") {
        // Cars of one model share one mesh: its fields are its identity.
        static std::map<std::string, std::shared_ptr<Mesh>> built;
        CarBodyShape shape = CarBodyShape::FromJson(f);
        std::string key = f.dump();
        auto& mesh = built[key];
        // A new key starts out null, so only the first car with these fields pays for the build;
        // the static map keeps the mesh alive afterwards.
        if (!mesh) mesh = shape.Build();
        _mesh = mesh;
        return;
    }
    auto mesh = Meshes::Builtin(name);
    if (!mesh) throw std::invalid_argument("no built-in mesh is named \"" + name +
                                           "\" (box, cylinder, sphere, plane, quad, cone, torus, carBody)");
    _mesh = std::move(mesh);
}

}  // namespace Torvik::Render
