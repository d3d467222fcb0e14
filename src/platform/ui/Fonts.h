#pragma once
// The UI's fonts (DejaVu Sans, regular and bold), loaded into ImGui's atlas by the UI system.
// Components drawing in the immediate-mode pass may use them with any size.

struct ImFont;
struct ImFontAtlas;

namespace Torvik::UI {

class Fonts {
public:
    static constexpr const char* RegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    /// Size the glyphs are rasterised at; other sizes are scaled from it.
    static constexpr float AtlasSize = 48.0f;

    /// Adds both fonts to the atlas (ImGui's own font when a file is missing).
    static void Load(ImFontAtlas& atlas);
    static void Forget();
    /// Null before Load.
    static ImFont* Regular();
    static ImFont* Bold();
};

}  // namespace Torvik::UI
