/*
 * Fills a scene with a town of simple shapes, stopping at an exact number of mesh renderers.
 * BuildPlaceholderCity lays the ground first and then has CityBuilder make blocks in square rings
 * round the origin; each shape goes through Add, which counts it and makes nothing once the budget
 * is spent. The random choices come from one seeded generator in the order of the calls, so an
 * added or removed draw changes what is built after it. Ground, fog and camera are sized last,
 * from how far the rings got.
 */
#include "platform/render/PlaceholderCity.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShape.h"
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Torvik::Render {

using Engine::Quat;
using Engine::Scene;
using Engine::SceneObject;

namespace {

constexpr float Block = 36.0f;      // a block with its pavement
constexpr float Road = 10.0f;       // road between blocks
// Distance between the centres of neighbouring blocks, 46: block 0 ends at 18 and block 1 begins
// at 28.
constexpr float Pitch = Block + Road;
constexpr float Lot = Block / 3.0f;

// Small deterministic generator: the same seed gives the same city everywhere.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : _s(seed * 2654435761u + 1u) {}
    float Next() {
        _s = _s * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
        return static_cast<float>(_s >> 8) / static_cast<float>(1u << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
    int Pick(int n) { return std::min(n - 1, static_cast<int>(Next() * n)); }

private:
    std::uint32_t _s;
};

std::shared_ptr<Material> Paint(const char* name, Vec4 srgb, float gloss = 0.2f) {
    auto m = std::make_shared<Material>(Shader::Lit(), name);
    m->SetColor(srgb);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

// Reads 0xRRGGBB as fractions of 255 with alpha 1, still in sRGB: 0xc27b5a gives about 0.76, 0.48,
// 0.35.
Vec4 Hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1.0f};
}

// Made once per city and shared by its shapes. Walls and Cars are indexed by random picks, so
// their order and length decide the colours a seed gives, but not the layout, since a pick takes
// one draw whatever the length.
struct Palette {
    std::vector<std::shared_ptr<Material>> Walls, Cars;
    std::shared_ptr<Material> Asphalt, Pavement, Grass, Bark, Leaves, Metal, Roof, Dome;
    Palette() {
        for (auto c : {0xd9c7a7u, 0xc27b5au, 0x8fa3b8u, 0xe8e0d0u, 0xa94f3fu, 0x7fb2a8u, 0x6d717au, 0xcfae6bu})
            Walls.push_back(Paint("Wall", Hex(c), 0.15f));
        for (auto c : {0xc0262bu, 0x2456b3u, 0xf2c230u, 0xf0f0f0u, 0x1e1e22u, 0x2f8f4eu})
            Cars.push_back(Paint("Car paint", Hex(c), 0.75f));
        Asphalt = Paint("Asphalt", Hex(0x3b3d42), 0.05f);
        Pavement = Paint("Pavement", Hex(0xa9a69f), 0.05f);
        Grass = Paint("Grass", Hex(0x5f9a45), 0.0f);
        Bark = Paint("Bark", Hex(0x6b4a2f), 0.0f);
        Leaves = Paint("Leaves", Hex(0x3f7d36), 0.05f);
        Metal = Paint("Lamp", Hex(0x44484f), 0.6f);
        Roof = Paint("Roof", Hex(0x5b5e63), 0.1f);
        Dome = Paint("Dome", Hex(0x9ec3d1), 0.9f);
    }
};

// Props seen from afar need few facets; thousands of them are vertex work for the GPU.
std::shared_ptr<Mesh> LowDetail(const std::string& name) {
    static const std::shared_ptr<Mesh> cylinder = Meshes::Cylinder(8), sphere = Meshes::Sphere(10, 6),
                                       cone = Meshes::Cone(8), torus = Meshes::Torus(12, 6, 0.1f);
    if (name == "cylinder") return cylinder;
    if (name == "sphere") return sphere;
    if (name == "cone") return cone;
    if (name == "torus") return torus;
    return Meshes::Builtin(name);
}

class CityBuilder {
public:
    CityBuilder(Scene& scene, int budget, std::uint32_t seed) : _scene(scene), _budget(budget), _rng(seed) {
        _root = &scene.CreateObject("City");
    }

    bool Full() const { return _made >= _budget; }
    int Made() const { return _made; }

    // Places one shape relative to `parent`, or else to the city's root; the mesh name also names
    // the object. With the budget spent it returns nullptr, so the callers below go on unchecked
    // and the last block may end half furnished.
    SceneObject* Add(const char* mesh, const std::shared_ptr<Material>& mat, Vec3 pos, Vec3 scale, float yaw = 0.0f,
                     SceneObject* parent = nullptr) {
        if (Full()) return nullptr;
        auto& o = _scene.CreateObject(mesh, parent ? parent : _root);
        auto& t = o.GetTransform();
        t.SetLocalPosition(pos);
        t.SetLocalEulerAngles({0.0f, yaw, 0.0f});
        t.SetLocalScale(scale);
        o.AddComponent<MeshShape>(LowDetail(mesh));
        o.AddComponent<MeshRenderer>(mat);
        ++_made;
        return &o;
    }

    void BuildBlock(int bx, int bz) {
        Vec3 c(bx * Pitch, 0.0f, bz * Pitch);
        auto* block = &_scene.CreateObject("Block " + std::to_string(bx) + "," + std::to_string(bz), _root);
        block->GetTransform().SetLocalPosition(c);
        Add("box", _p.Pavement, {0.0f, 0.15f, 0.0f}, {Block, 0.3f, Block}, 0.0f, block);
        for (int lz = 0; lz < 3; ++lz)
            for (int lx = 0; lx < 3; ++lx) {
                Vec3 lot((lx - 1) * Lot, 0.3f, (lz - 1) * Lot);
                bool central = bx == 0 && bz == 0 && lx == 1 && lz == 1;
                // The town's middle lot becomes a park without a draw being taken, as `||` stops
                // at `central`; elsewhere about one lot in six is a park.
                if (central || _rng.Next() < 0.16f) Park(block, lot);
                else Building(block, lot, bx, bz);
            }
        // Lamps at the corners, cars parked along two kerbs.
        for (int k = 0; k < 4; ++k) {
            float sx = (k & 1) ? 1.0f : -1.0f, sz = (k & 2) ? 1.0f : -1.0f;
            Add("cylinder", _p.Metal, {sx * (Block / 2 - 1.0f), 3.3f, sz * (Block / 2 - 1.0f)}, {0.25f, 6.0f, 0.25f}, 0.0f,
                block);
        }
        for (int k = 0; k < 2; ++k) {
            float along = _rng.Range(-Block / 2 + 4, Block / 2 - 4);
            // Only the -z and +x sides get a car, 2.2 out on the road, so no road has cars from
            // both its blocks. The first is turned by 90 degrees to lie along its kerb.
            Vec3 pos = k == 0 ? Vec3(along, 0.8f, -Block / 2 - 2.2f) : Vec3(Block / 2 + 2.2f, 0.8f, along);
            float yaw = k == 0 ? 90.0f : 0.0f;
            Add("box", _p.Cars[_rng.Pick(static_cast<int>(_p.Cars.size()))], pos, {1.9f, 1.3f, 4.4f}, yaw, block);
        }
    }

    Palette& Colours() { return _p; }

private:
    void Building(SceneObject* block, Vec3 lot, int bx, int bz) {
        // Taller toward the middle of town.
        float ring = static_cast<float>(std::max(std::abs(bx), std::abs(bz)));
        // Loses 0.12 per ring and stays at 0.25 from ring 7 on; ring 2 gives 0.76.
        float tall = std::max(0.25f, 1.0f - ring * 0.12f);
        // The product of two draws is mostly small, averaging a quarter, so a few towers stand
        // among many low houses; in the middle the height stays below 54.
        float h = _rng.Range(6.0f, 12.0f) + _rng.Next() * _rng.Next() * 42.0f * tall;
        float w = _rng.Range(7.0f, 9.6f), d = _rng.Range(7.0f, 9.6f);
        const auto& wall = _p.Walls[_rng.Pick(static_cast<int>(_p.Walls.size()))];
        Add("box", wall, lot + Vec3(0.0f, h / 2, 0.0f), {w, h, d}, 0.0f, block);
        // One draw decides the roof: 25% get a cylinder, 8% a dome, 12% a box, and the other 55%
        // stay bare.
        float roof = _rng.Next();
        if (roof < 0.25f) Add("cylinder", _p.Roof, lot + Vec3(1.5f, h + 1.2f, 1.5f), {2.2f, 2.4f, 2.2f}, 0.0f, block);
        else if (roof < 0.33f) Add("sphere", _p.Dome, lot + Vec3(0.0f, h, 0.0f), {w * 0.6f, w * 0.5f, w * 0.6f}, 0.0f, block);
        else if (roof < 0.45f) Add("box", _p.Roof, lot + Vec3(-1.0f, h + 0.8f, 0.5f), {3.0f, 1.6f, 3.0f}, 0.0f, block);
    }

    void Park(SceneObject* block, Vec3 lot) {
        Add("box", _p.Grass, lot + Vec3(0.0f, 0.1f, 0.0f), {Lot - 0.6f, 0.2f, Lot - 0.6f}, 0.0f, block);
        for (int k = 0; k < 2; ++k) {
            Vec3 at = lot + Vec3(_rng.Range(-3.0f, 3.0f), 0.0f, _rng.Range(-3.0f, 3.0f));
            float h = _rng.Range(2.0f, 3.5f);
            Add("cylinder", _p.Bark, at + Vec3(0.0f, h / 2, 0.0f), {0.4f, h, 0.4f}, 0.0f, block);
            if (_rng.Next() < 0.5f) Add("sphere", _p.Leaves, at + Vec3(0.0f, h + 1.2f, 0.0f), Vec3(3.2f), 0.0f, block);
            else Add("cone", _p.Leaves, at + Vec3(0.0f, h + 1.8f, 0.0f), {3.0f, 4.5f, 3.0f}, 0.0f, block);
        }
        Add("torus", _p.Metal, lot + Vec3(0.0f, 0.35f, 0.0f), {2.0f, 2.0f, 2.0f}, 0.0f, block);
    }

    Scene& _scene;
    int _budget;
    int _made = 0;
    Lcg _rng;
    Palette _p;
    SceneObject* _root;
};

}  // namespace

CityInfo BuildPlaceholderCity(Scene& scene, int objects, const CityOptions& options) {
    objects = std::max(1, objects);
    CityBuilder city(scene, objects, options.Seed);
    // Added first so that it falls within the budget; its size is known only after the rings.
    SceneObject* ground = city.Add("plane", city.Colours().Asphalt, {0.0f, 0.0f, 0.0f}, Vec3(1.0f));

    // Rings of blocks around the origin until the budget is spent.
    int ring = 0;
    // Each pass walks the whole square but builds only its border, so no block comes twice: 1 in
    // ring 0, 8 in ring 1, 16 in ring 2.
    for (; !city.Full(); ++ring) {
        for (int bz = -ring; bz <= ring && !city.Full(); ++bz)
            for (int bx = -ring; bx <= ring && !city.Full(); ++bx)
                if (std::max(std::abs(bx), std::abs(bz)) == ring) city.BuildBlock(bx, bz);
    }
    // The loop leaves `ring` one past the last ring begun. With ring 0 alone it is 1, and 0.5 * 46
    // + 5 = 28: half a block and the road round it. A ring cut short by the budget counts in full.
    float half = (ring - 0.5f) * Pitch + Road / 2;
    if (ground) ground->GetTransform().SetLocalScale({2.0f * half + 4 * Road, 1.0f, 2.0f * half + 4 * Road});

    CityInfo info;
    info.Renderers = city.Made();
    info.HalfExtent = half;

    if (options.AddSun) {
        auto& sun = scene.CreateObject("Sun");
        sun.GetTransform().SetLocalEulerAngles({48.0f, 30.0f, 0.0f});
        auto& light = sun.AddComponent<Light>();
        light.SetColor(Hex(0xfff1dc));
        light.SetIntensity(1.15f);
        auto& settings = scene.CreateObject("Render Settings").AddComponent<RenderSettings>();
        settings.Settings.AmbientLight = Hex(0x8a96ad);
        settings.Settings.Fog = true;
        settings.Settings.FogColor = Hex(0xc9d6e3);
        // Fields, not a grey void, below the horizon around the town.
        auto sky = std::make_shared<Material>(*Shader::Find("Skybox/Gradient"), "City sky");
        sky->SetColor("_GroundColor", Hex(0x66745a));
        settings.Settings.Skybox = sky;
        // The camera stands about two half-widths off: haze only what lies beyond the city.
        settings.Settings.FogStart = half * 2.2f;
        settings.Settings.FogEnd = half * 7.0f;
    }
    if (options.AddCamera) {
        auto& cam = scene.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        auto& t = cam.GetTransform();
        t.SetLocalPosition({0.0f, 0.9f * half + 10.0f, -1.9f * half - 10.0f});
        // Needs the position set above, as it turns the camera from there.
        t.LookAt({0.0f, 0.0f, 0.05f * half});
        auto& c = cam.AddComponent<Camera>();
        // At least 8 half-widths, beyond the fog's end at 7, so far things fade out before the far
        // plane cuts them.
        c.SetFarClip(std::max(1000.0f, 8.0f * half));
        c.SetNearClip(0.5f);
        info.MainCamera = &c;
    }
    return info;
}

}  // namespace Torvik::Render
