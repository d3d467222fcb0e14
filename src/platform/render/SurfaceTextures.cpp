#include "platform/render/SurfaceTextures.h"

#include "platform/render/Material.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

namespace Torvik::Render {

using Engine::Vec3;
using Engine::Vec4;

namespace {

constexpr int N = SurfaceTextures::Size;
constexpr float PxPerMetreFacade = N / (2.0f * SurfaceTextures::StoreyHeight);  // a facade tile: 2 storeys
constexpr int Bay = N / 2;                                                         // one bay, one storey

// Integer hash: the same texels on every machine and every run.
std::uint32_t Hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float Rand(int x, int y, std::uint32_t seed) {
    return static_cast<float>(Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed) >> 8) /
           16777216.0f;
}

int Wrap(int i, int period) { return ((i % period) + period) % period; }

// Value noise on a lattice of `period` cells across the tile, wrapped: the tile's edges meet.
float Noise(float u, float v, int period, std::uint32_t seed) {
    float x = u * period, y = v * period;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    fx = fx * fx * (3.0f - 2.0f * fx);
    fy = fy * fy * (3.0f - 2.0f * fy);
    auto at = [&](int i, int j) { return Rand(Wrap(i, period), Wrap(j, period), seed); };
    float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    return a + (b - a) * fy;
}

// Octaves of noise, each twice as fine and half as strong; about 0..1 around 0.5.
float Fbm(float u, float v, int period, int octaves, std::uint32_t seed) {
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * Noise(u, v, period << o, seed + static_cast<std::uint32_t>(o) * 101u);
        norm += amp;
        amp *= 0.5f;
    }
    return sum / norm;
}

struct Image {
    std::vector<Vec3> Px = std::vector<Vec3>(static_cast<size_t>(N) * N, Vec3(0.0f));
    Vec3& At(int x, int y) { return Px[static_cast<size_t>(Wrap(y, N)) * N + Wrap(x, N)]; }
};

float U(int x) { return (x + 0.5f) / N; }

// Inside the half-open rectangle [x0, x1) x [y0, y1).
bool InRect(int x, int y, int x0, int y0, int x1, int y1) { return x >= x0 && x < x1 && y >= y0 && y < y1; }

Image Asphalt() {
    // No patches or marks that would show the tile's grid on a long road: grain, mottling,
    // a sheen where tyres polish it, and a few hairline cracks in places.
    Image img;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            float u = U(x), v = U(y);
            float g = 0.25f + (Fbm(u, v, 4, 4, 11) - 0.5f) * 0.08f;     // mottling
            g += (Rand(x, y, 12) - 0.5f) * 0.08f;                         // grain
            float stone = Rand(x, y, 13);
            if (stone > 0.95f) g += 0.09f;                                // light aggregate
            else if (stone < 0.05f) g -= 0.05f;
            g += std::max(0.0f, Fbm(u, v, 2, 3, 14) - 0.55f) * 0.20f;     // polished by traffic
            float crack = std::abs(Fbm(u, v, 3, 4, 16) - 0.5f);
            if (crack < 0.005f && Fbm(u, v, 2, 2, 17) > 0.58f) g *= 0.7f;
            img.At(x, y) = Vec3(g, g, g * 1.04f);
        }
    return img;
}

Image Paving() {
    Image img;
    const int slab = N / 4;  // 0.6 m slabs on a 2.4 m tile
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Rows laid half a slab apart.
            int row = y / slab, sx = x + (row % 2) * slab / 2;
            int col = Wrap(sx, N) / slab, lx = Wrap(sx, N) % slab, ly = y % slab;
            float tone = 0.60f + (Rand(col, row, 21) - 0.5f) * 0.10f;
            float g = tone + (Rand(x, y, 22) - 0.5f) * 0.07f + (Fbm(U(x), U(y), 8, 3, 23) - 0.5f) * 0.08f;
            if (lx < 2 || ly < 2) g = 0.33f;                      // joints
            else if (lx == 2 || ly == slab - 1) g += 0.05f;        // worn edges catch light
            img.At(x, y) = Vec3(g * 1.03f, g, g * 0.95f);
        }
    return img;
}

Image Kerb() {
    Image img;
    const int stone = N / 4;  // 0.6 m stones
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            float r = Rand(x, y, 31);
            float g = 0.72f + (Rand(x / stone, 0, 32) - 0.5f) * 0.08f + (r - 0.5f) * 0.08f;
            if (r > 0.88f) g -= 0.22f;  // dark grains of the granite
            g += (Fbm(U(x), U(y), 4, 3, 33) - 0.5f) * 0.08f;
            if (x % stone < 2) g = 0.38f;
            img.At(x, y) = Vec3(g);
        }
    return img;
}

Image Grass() {
    Image img;
    const Vec3 lush(0.28f, 0.46f, 0.18f), dry(0.46f, 0.50f, 0.26f), dark(0.17f, 0.32f, 0.12f);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            float u = U(x), v = U(y);
            Vec3 c = glm::mix(lush, dry, std::clamp((Fbm(u, v, 3, 4, 41) - 0.45f) * 2.5f, 0.0f, 1.0f));
            c = glm::mix(c, dark, std::clamp((Fbm(u, v, 16, 2, 42) - 0.55f) * 3.0f, 0.0f, 0.7f));
            c *= 0.85f + 0.3f * Rand(x, y, 43);  // blades
            img.At(x, y) = c;
        }
    return img;
}

// Plain walls with a string course at each floor; two bays and two storeys a tile.
float PlasterTone(int x, int y) {
    float g = 0.86f + (Rand(x, y, 51) - 0.5f) * 0.05f + (Fbm(U(x), U(y), 4, 3, 52) - 0.5f) * 0.08f;
    int sy = y % Bay;
    if (sy >= Bay - 4) g = 0.70f;  // the ledge between floors
    else if (sy >= Bay - 6) g -= 0.10f;
    return g;
}

Vec3 Glass(int x, int y, int pane, float lit) {
    // Sky reflected in a diagonal sheen, each pane a little different.
    float sheen = 0.5f + 0.5f * std::sin((x + y) * 0.045f + Rand(pane, 0, 61) * 6.0f);
    Vec3 c = Vec3(0.15f, 0.19f, 0.25f) + Vec3(0.10f, 0.12f, 0.14f) * sheen * sheen;
    return c + Vec3(lit);
}

void WindowAt(Image& img, int bx0, int sy0, int pane) {
    const float m = PxPerMetreFacade;
    const int w = static_cast<int>(1.3f * m), h = static_cast<int>(1.5f * m), sill = static_cast<int>(0.9f * m);
    const int x0 = bx0 + (Bay - w) / 2, y0 = sy0 + sill, x1 = x0 + w, y1 = y0 + h;
    const bool curtain = Rand(pane, 1, 62) < 0.35f;
    for (int y = y0 - 5; y < y1 + 3; ++y)
        for (int x = x0 - 3; x < x1 + 3; ++x) {
            Vec3& p = img.At(x, y);
            if (y < y0 - 2) {
                p = Vec3(y < y0 - 4 ? 0.55f : 0.78f);  // the sill, its shadow under it
            } else if (y >= y1) {
                p *= 0.85f;  // the reveal above
            } else if (!InRect(x, y, x0, y0, x1, y1) || std::abs(x - (x0 + x1) / 2) < 1 ||
                       std::abs(y - (y0 + 2 * h / 3)) < 1 || !InRect(x, y, x0 + 2, y0 + 2, x1 - 2, y1 - 2)) {
                p = Vec3(0.93f);  // frame, mullion and transom
            } else {
                float lit = curtain && y > y1 - h / 3 ? 0.30f : 0.0f;
                p = Glass(x, y, pane, lit);
            }
        }
}

// Render without floor lines: the walls it covers have window rows of their own, at their own height.
Image Wall() {
    Image img;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            img.At(x, y) = Vec3(0.85f + (Rand(x, y, 51) - 0.5f) * 0.06f + (Fbm(U(x), U(y), 4, 4, 53) - 0.5f) * 0.14f);
    return img;
}

Image Plaster() {
    Image img;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) img.At(x, y) = Vec3(PlasterTone(x, y));
    for (int storey = 0; storey < 2; ++storey)
        for (int bay = 0; bay < 2; ++bay) WindowAt(img, bay * Bay, storey * Bay, storey * 2 + bay);
    return img;
}

// Concrete panels with a ribbon of glass along each floor.
Image Panels() {
    Image img;
    const float m = PxPerMetreFacade;
    const int y0 = static_cast<int>(0.9f * m), y1 = static_cast<int>(2.5f * m), mullion = N / 8;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            int sy = y % Bay;
            Vec3 c;
            if (sy >= y0 && sy < y1) {
                int pane = x / mullion + 8 * (y / Bay);
                c = x % mullion < 3 || sy < y0 + 2 || sy >= y1 - 2 ? Vec3(0.32f, 0.33f, 0.35f) : Glass(x, y, pane, 0.0f);
            } else {
                float g = 0.80f + (Rand(x, y, 71) - 0.5f) * 0.04f + (Fbm(U(x), U(y), 4, 3, 72) - 0.5f) * 0.06f;
                if (x % (N / 4) < 2 || sy < 2) g = 0.58f;  // panel joints
                if (sy == y0 - 1 || sy == y0 - 2) g *= 0.8f;  // shadow under the glass band's head
                c = Vec3(g);
            }
            img.At(x, y) = c;
        }
    return img;
}

// The lowest storey (the tile's lower half): a door, shop windows and a fascia for the sign;
// the upper half is the plaster facade's upper floor, so the tile still wraps.
Image Shop() {
    Image img = Plaster();
    const float m = PxPerMetreFacade;
    auto px = [m](float metres) { return static_cast<int>(metres * m); };
    for (int y = 0; y < Bay; ++y)
        for (int x = 0; x < N; ++x) {
            Vec3 c(PlasterTone(x, y + Bay));  // plain wall, no ledge at the bottom
            if (y < px(0.15f)) c = Vec3(0.48f);  // plinth
            if (InRect(x, y, 0, px(2.45f), N, px(2.95f))) {
                c = Vec3(0.42f + 0.05f * Rand(x, y, 81));  // fascia
                if (y == px(2.45f) || y == px(2.95f) - 1) c = Vec3(0.75f);
            }
            const int door[4] = {px(0.35f), px(0.15f), px(1.35f), px(2.35f)};
            const int shopA[4] = {px(1.6f), px(0.5f), Bay - px(0.15f), px(2.3f)};
            const int shopB[4] = {Bay + px(0.2f), px(0.5f), N - px(0.2f), px(2.3f)};
            for (const int* r : {door, shopA, shopB}) {
                if (!InRect(x, y, r[0] - 3, r[1] - (r == door ? 0 : 3), r[2] + 3, r[3] + 3)) continue;
                if (!InRect(x, y, r[0], r[1], r[2], r[3])) {
                    c = Vec3(0.22f);  // dark metal frames
                } else if (r == door && y < r[1] + (r[3] - r[1]) / 3) {
                    c = Vec3(0.30f, 0.26f, 0.22f);  // the door's kick panel
                } else {
                    // Goods inside show through low down.
                    float goods = y < px(1.3f) ? 0.12f * Fbm(U(x), U(y), 16, 2, 82) : 0.0f;
                    c = Glass(x, y, x / 32, goods) * 0.85f;
                }
            }
            img.At(x, y) = c;
        }
    return img;
}

Image Gravel() {
    Image img;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            float g = 0.30f + 0.28f * Rand(x / 2, y / 2, 91) + (Rand(x, y, 92) - 0.5f) * 0.06f;
            g += (Fbm(U(x), U(y), 4, 3, 93) - 0.5f) * 0.14f;
            img.At(x, y) = Vec3(g * 1.02f, g, g * 0.96f);
        }
    return img;
}

Image Paint() {
    Image img;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            float worn = std::clamp((Fbm(U(x), U(y), 4, 4, 101) - 0.56f) * 5.0f, 0.0f, 0.75f);
            float g = 0.93f + (Rand(x, y, 102) - 0.5f) * 0.05f;
            if (Rand(x, y, 103) > 0.97f) worn = 0.8f;  // chips where the road shows
            img.At(x, y) = glm::mix(Vec3(g), Vec3(0.35f), worn);
        }
    return img;
}

Image Concrete() {
    Image img;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            float g = 0.66f + (Fbm(U(x), U(y), 4, 4, 111) - 0.5f) * 0.12f + (Rand(x, y, 112) - 0.5f) * 0.05f;
            if (y % (N / 4) < 1 || x % (N / 2) < 1) g = 0.52f;  // form joints
            img.At(x, y) = Vec3(g);
        }
    return img;
}

struct Surface {
    const char* Name;
    SurfaceTextures::Layer Side, Top;
    float MetresPerTile;
    int Ground;  // the lowest storey's layer, -1 none
};

using L = SurfaceTextures::Layer;
constexpr Surface Surfaces[] = {
    {"Asphalt", L::AsphaltLayer, L::AsphaltLayer, 8.0f, -1},
    // A pavement's sides are its kerb stones.
    {"Paving", L::KerbLayer, L::PavingLayer, 2.4f, -1},
    {"Kerb", L::KerbLayer, L::KerbLayer, 2.4f, -1},
    {"Grass", L::GrassLayer, L::GrassLayer, 4.0f, -1},
    // A building's box: walls, a gravel roof on top, shops on the street.
    {"Facade", L::PlasterLayer, L::GravelLayer, 2.0f * SurfaceTextures::StoreyHeight, L::ShopLayer},
    {"FacadePanels", L::PanelLayer, L::GravelLayer, 2.0f * SurfaceTextures::StoreyHeight, L::ShopLayer},
    {"Roof", L::ConcreteLayer, L::GravelLayer, 4.0f, -1},
    {"LanePaint", L::PaintLayer, L::PaintLayer, 2.0f, -1},
    {"Concrete", L::ConcreteLayer, L::ConcreteLayer, 4.0f, -1},
    // Walls whose windows are pieces of their own.
    {"Plaster", L::WallLayer, L::GravelLayer, 2.0f * SurfaceTextures::StoreyHeight, -1},
};

}  // namespace

std::vector<std::string> SurfaceTextures::Names() {
    std::vector<std::string> out;
    for (const Surface& s : Surfaces) out.emplace_back(s.Name);
    return out;
}

bool SurfaceTextures::Find(std::string_view name, Vec4& surface) {
    for (const Surface& s : Surfaces)
        if (name == s.Name) {
            surface = Vec4(static_cast<float>(s.Side), static_cast<float>(s.Top), s.MetresPerTile,
                           static_cast<float>(s.Ground));
            return true;
        }
    return false;
}

std::vector<std::uint8_t> SurfaceTextures::Generate(Layer layer) {
    Image img;
    switch (layer) {
        case AsphaltLayer: img = Asphalt(); break;
        case PavingLayer: img = Paving(); break;
        case KerbLayer: img = Kerb(); break;
        case GrassLayer: img = Grass(); break;
        case PlasterLayer: img = Plaster(); break;
        case PanelLayer: img = Panels(); break;
        case ShopLayer: img = Shop(); break;
        case GravelLayer: img = Gravel(); break;
        case PaintLayer: img = Paint(); break;
        case ConcreteLayer: img = Concrete(); break;
        case WallLayer: img = Wall(); break;
        case LayerCount: break;
    }
    std::vector<std::uint8_t> out(static_cast<size_t>(N) * N * 4);
    for (size_t i = 0; i < img.Px.size(); ++i) {
        for (int k = 0; k < 3; ++k)
            out[i * 4 + k] = static_cast<std::uint8_t>(std::lround(std::clamp(img.Px[i][k], 0.0f, 1.0f) * 255.0f));
        out[i * 4 + 3] = 255;
    }
    return out;
}

const std::shared_ptr<Texture2DArray>& SurfaceTextures::Atlas() {
    static const std::shared_ptr<Texture2DArray> atlas = [] {
        auto t = std::make_shared<Texture2DArray>(Size, LayerCount);
        t->Name = "Surfaces";
        t->Filter = TextureFilter::Bilinear;
        // A layer a thread: made while the content loads, the wait is that of the slowest layer.
        std::vector<std::thread> workers;
        for (int l = 0; l < LayerCount; ++l)
            workers.emplace_back([&t, l] {
                auto px = Generate(static_cast<Layer>(l));
                std::copy(px.begin(), px.end(), t->LayerPixels(l));
            });
        for (auto& w : workers) w.join();
        t->Apply();
        return t;
    }();
    return atlas;
}

std::shared_ptr<Material> SurfaceTextures::MakeMaterial(std::string_view name) {
    Vec4 surface;
    if (!Find(name, surface)) return nullptr;
    auto m = std::make_shared<Material>(Shader::Lit(), std::string(name));
    m->SetTexture("_MainTex", Atlas());
    m->SetColor("_Surface", surface);
    m->SetFloat("_Glossiness", 0.15f);
    return m;
}

}  // namespace Torvik::Render
