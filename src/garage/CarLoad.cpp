/*
 * Records a car's starting colours in the saved state. On start it picks one material each for
 * body, glass and neon, converts its colour to hue, saturation and value, and saves the three
 * numbers under keys indexed by the car. Any index set through SetIndex must therefore be in place
 * before OnStart.
 */
#include "garage/CarLoad.h"

#include "core/SavedKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/SavedState.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Torvik::Menu {

using Store::SavedState;

// For (0.2, 0.4, 0.8) the maximum is blue and delta is 0.6, so hue is ((0.2 - 0.4) / 0.6 + 4) / 6,
// about 0.611, saturation 0.6 / 0.8 = 0.75 and value 0.8. Greys keep hue 0, and black gets
// saturation 0 instead of a division by zero.
Engine::Vec3 RgbToHsv(const Engine::Vec4& c) {
    const float r = c.x, g = c.y, b = c.z;
    const float maxC = std::max({r, g, b}), minC = std::min({r, g, b});
    const float delta = maxC - minC;
    float hue = 0.0f;
    if (delta > 0.0f) {
        if (maxC == r) hue = std::fmod((g - b) / delta, 6.0f);
        else if (maxC == g) hue = (b - r) / delta + 2.0f;
        else hue = (r - g) / delta + 4.0f;
        hue /= 6.0f;
        // Red-dominant colours with more blue than green come out negative: (1, 0, 0.5) gives
        // about -0.083, which becomes 0.917.
        if (hue < 0.0f) hue += 1.0f;
    }
    return {hue, maxC > 0.0f ? delta / maxC : 0.0f, maxC};
}

namespace {
void Record(const Render::Material* material, std::string_view h, std::string_view s, std::string_view v, int index) {
    if (!material) return;
    const Engine::Vec3 hsv = RgbToHsv(material->Color());
    SavedState::SetFloat(SavedKeys::Indexed(h, index), hsv.x);
    SavedState::SetFloat(SavedKeys::Indexed(s, index), hsv.y);
    SavedState::SetFloat(SavedKeys::Indexed(v, index), hsv.z);
}

// Returns null for an unresolved renderer or a slot it does not have; Record then skips the colour
// and leaves the saved keys untouched.
const Render::Material* SlotOf(const VehicleRenderer& entry) {
    if (!entry.Render) return nullptr;
    const int slot = entry.MeshIndex == -1 ? 0 : entry.MeshIndex;
    if (slot < 0 || slot >= entry.Render->MaterialCount()) return nullptr;
    return entry.Render->SharedMaterials()[slot].get();
}

void ReadRenderers(const Engine::Json& list, std::vector<VehicleRenderer>& out, Engine::TemplateContext& ctx) {
    if (!list.is_array()) return;
    // Sizing the list up front means no element moves while references to the Render fields are
    // handed to ResolveComponent.
    out.assign(list.size(), {});
    for (size_t i = 0; i < list.size(); ++i) {
        out[i].MeshIndex = list[i].value("MeshIndex", -1);
        if (list[i].contains("Render")) ctx.ResolveComponent(list[i]["Render"], out[i].Render);
    }
}
}  // namespace

void CarLoad::OnStart() {
    // Only the first entry of each list is sampled; the others do not affect the saved colour.
    if (!_carFrameRenderers.empty()) Record(SlotOf(_carFrameRenderers.front()), SavedKeys::DHPrefix, SavedKeys::DSPrefix, SavedKeys::DVPrefix, _index);
    if (!_mirrorRenderers.empty()) Record(SlotOf(_mirrorRenderers.front()), SavedKeys::DWindowHPrefix, SavedKeys::DWindowSPrefix,
                                          SavedKeys::DWindowVPrefix, _index);
    // Neon is handled last because a missing one ends the method, by which time body and glass are
    // already recorded.
    if (!_neon) {
        Engine::Log::Warning("CarLoad on \"{}\" has no neon set; its neon colour is not recorded.", Object().Path());
        return;
    }
    Record(_neon->SharedMaterial(), SavedKeys::DNHPrefix, SavedKeys::DNSPrefix, SavedKeys::DNVPrefix, _index);
}

void CarLoad::Configure(const Engine::Json& f, Engine::TemplateContext& ctx) {
    _index = f.value("_index", _index);
    if (f.contains("_carFrameRenderers")) ReadRenderers(f["_carFrameRenderers"], _carFrameRenderers, ctx);
    if (f.contains("_mirrorRenderers")) ReadRenderers(f["_mirrorRenderers"], _mirrorRenderers, ctx);
    if (f.contains("_neon")) ctx.ResolveComponent(f["_neon"], _neon);
}

}  // namespace Torvik::Menu
