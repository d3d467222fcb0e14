#pragma once
// The settings panel: six on/off options (ambient sound, sun shafts, colour grading, the
// frame-rate overlay, bloom, vertical sync) and four choices (quality level, screen
// resolution, anti-aliasing, texture quality). Every change is stored at once and applied at
// once; the stored choices are applied again when the panel starts. On/off options are
// stored as 3 (on) and 0 (off); any other stored value reads as off.
//
// The panel is on in the scene as built: it applies the stored choices when it starts, then
// hides itself, so a new launch looks as the player left it. The scene's SettingsLoader gives
// it the ambient sound and the main camera with its image effects.
//
// The resolution lists are the display's full-screen modes when there is a display, else the
// designer's lists. A stored index outside its list (another monitor, an older list) leaves
// that setting as it is, with a warning. Settings fixed on the command line (--quality,
// --resolution, --fullscreen, --windowed) are not overridden by the stored ones at start.
//
// Content: {"type": "Settings",
//   "AmbientSound": "path#Toggle", "Shaft": ..., "colorGrading": ..., "bloom": ..., "ShowFPS": ...,
//   "vSync": ..., "resolutionDrop": "path#Dropdown", "qualityDrop": ..., "antiAliasing": ...,
//   "textureSampler": ..., "resolutionListWidth": [1920, 1280], "resolutionListHeight": [1080, 720]}
// "ShareAnalytics": "path#Toggle" is the player's choice to share analytics (AnalyticsConsent).
// The controls' change events call the Set... operations below.

#include "platform/engine/Component.h"
#include "ui/PopUp.h"

#include <string_view>
#include <vector>

namespace Torvik::UI {
class Dropdown;
class Toggle;
}  // namespace Torvik::UI

namespace Torvik::Menu {

class SettingsLoader;

class Settings : public PopUp {
public:
    /// What the command line fixed for this run.
    struct CommandLine {
        bool Quality = false;
        bool Screen = false;
    };
    /// A new run of the program, before its first scene: the first panel to start applies the
    /// stored screen choice; later scenes keep the screen as it is then (F11 included).
    static void BeginRun(CommandLine fixed) {
        s_commandLine = fixed;
        s_screenApplied = false;
    }

    /// The names UpdateSettings applies an option by.
    struct Option {
        static constexpr std::string_view Shaft = "Shaft";
        static constexpr std::string_view ColorGrading = "ColorGrading";
        static constexpr std::string_view ShowFPS = "ShowFPS";
        static constexpr std::string_view Bloom = "Bloom";
        static constexpr std::string_view Resolution = "Resolution";
        static constexpr std::string_view AntiAliasing = "AntiAliasing";
        static constexpr std::string_view TextureSampler = "TextureSampler";
        static constexpr std::string_view VSync = "vSync";
    };

    /// Sample counts by anti-aliasing index.
    static constexpr int AntiAliasingSamples[] = {0, 2, 4, 8};
    /// The aspect ratio every active camera gets with the chosen resolution's own shape.
    static float AspectOf(int width, int height) { return height > 0 ? float(width) / float(height) : 0.0f; }

    Engine::ComponentRef<UI::Toggle> AmbientSound, Shaft, colorGrading, bloom, ShowFPS, vSync;
    /// Whether the player shares analytics.
    Engine::ComponentRef<UI::Toggle> ShareAnalytics;
    Engine::ComponentRef<UI::Dropdown> resolutionDrop, qualityDrop, antiAliasing, textureSampler;
    std::vector<int> resolutionListWidth;
    std::vector<int> resolutionListHeight;

    // The controls' change handlers.
    void Set_AmbientSound();
    void Set_Shaft();
    void Set_colorGrading();
    void Set_ShowFPS();
    void Set_bloom();
    void Set_vSync();
    void Set_ShareAnalytics();
    void SetQualityLevel();
    void SetResolution();
    void SetAntiAliasing();
    void SetTextureSampler();

    void OnWake() override;
    void OnStart() override;
    void Configure(const Engine::Json& fields, Engine::TemplateContext& context) override;

private:
    /// Applies one stored option by name: "Shaft", "ColorGrading", "ShowFPS", "Bloom",
    /// "Resolution", "AntiAliasing", "TextureSampler" or "vSync"; any other name does nothing.
    void UpdateSettings(std::string_view name);
    /// Waits for the end of the frame, stores the toggle's state as 3 or 0, then applies it.
    void StoreToggleAtEndOfFrame(Engine::ComponentRef<UI::Toggle> toggle, std::string_view key,
                                 std::string_view option);
    void ApplyQuality(int index);
    void FillResolutions();
    SettingsLoader* Loader() const;

    static CommandLine s_commandLine;
    static bool s_screenApplied;
};

}  // namespace Torvik::Menu
