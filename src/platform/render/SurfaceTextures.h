#pragma once
// The city's surfaces, made in code at first use: asphalt, paving with kerb stones, grass,
// facades with window grids and shop fronts, roofs, lane paint and concrete. All are layers
// of one mipmapped array texture, so every surface material shares one texture and batches
// with the others. They are mapped in world space by the mesh shader (metres per tile), so a
// scaled box of any size tiles evenly: its top and bottom faces take the surface's top layer,
// its sides the side layer, and on a facade the lowest storey takes the shop-front layer.
//
// Content names a surface as a shared material ("Asphalt") or inside a material object
// ({ "surface": "Facade", "color": "#c9b79c" }: the colour tints it).

#include "platform/engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Torvik::Render {

class Material;
class Texture2DArray;

class SurfaceTextures {
public:
    /// Side of every layer, texels.
    static constexpr int Size = 256;
    /// Height of a storey: a facade tile is two bays wide and two storeys tall.
    static constexpr float StoreyHeight = 3.0f;

    enum Layer { AsphaltLayer, PavingLayer, KerbLayer, GrassLayer, PlasterLayer, PanelLayer, ShopLayer,
                 GravelLayer, PaintLayer, ConcreteLayer, WallLayer, LayerCount };

    /// The surface names content may use.
    static std::vector<std::string> Names();
    /// What the mesh shader reads as "_Surface" for a surface: side layer, top layer, metres per tile,
    /// and the lowest storey's layer (-1: none). False for an unknown name.
    static bool Find(std::string_view name, Engine::Vec4& surface);
    /// The array every surface samples, made on first use; the same for the whole run.
    static const std::shared_ptr<Texture2DArray>& Atlas();
    /// Level 0 of one layer as made (Size x Size RGBA8, rows bottom to top); the same every run.
    static std::vector<std::uint8_t> Generate(Layer layer);
    /// A lit material drawing the surface (white: the texture holds the colour); nullptr for an unknown name.
    static std::shared_ptr<Material> MakeMaterial(std::string_view name);
};

}  // namespace Torvik::Render
