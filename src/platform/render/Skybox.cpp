/*
 * Reads a skybox's material from its content fields and rejects one that can't be made.
 */
#include "platform/render/Skybox.h"

#include "platform/render/Material.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Torvik::Render {

void Skybox::Configure(const Engine::Json& f, Engine::TemplateContext&) {
    // Without the key, any material set earlier stays.
    if (!f.contains("material")) return;
    _material = Material::FromJson(f["material"]);
    if (!_material) throw std::invalid_argument("bad skybox material");
}

}  // namespace Torvik::Render
