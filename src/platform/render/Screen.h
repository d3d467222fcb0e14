#pragma once
// The screen the game draws to: the window's drawable when there is one, else a
// remembered size (1280×720 until set) so headless scenes see the same numbers.
// Screen points are in pixels with the origin at the bottom left, y up.

#include <vector>

namespace Torvik::Render {

struct Resolution {
    int Width = 0;
    int Height = 0;
    bool operator==(const Resolution&) const = default;
};

class Screen {
public:
    static int Width();
    static int Height();
    static bool FullScreen();
    /// Windowed at w×h, or full screen in the display mode closest to w×h.
    static void SetResolution(int width, int height, bool fullscreen);
    /// The full-screen sizes of the window's display, largest first, each size once (refresh
    /// rates folded together); empty when headless or when the display lists none.
    static std::vector<Resolution> Resolutions();
};

}  // namespace Torvik::Render
