/*
 * Keeps the UI's two ImGui fonts in a pair of file-level pointers. Load fills both from one atlas,
 * each falling back on its own to ImGui's font. The atlas owns the fonts, so the pointers are good
 * only while it lives, and Forget drops them.
 */
#include "platform/ui/Fonts.h"

#include "platform/engine/Log.h"

#include <imgui.h>

#include <filesystem>

namespace Torvik::UI {

namespace {
ImFont* g_regular = nullptr;
ImFont* g_bold = nullptr;

ImFont* LoadOne(ImFontAtlas& atlas, const char* path) {
    if (std::filesystem::exists(path)) {
        ImFontConfig config;
        config.OversampleH = 2;
        config.OversampleV = 1;
        if (ImFont* f = atlas.AddFontFromFileTTF(path, Fonts::AtlasSize, &config)) return f;
    }
    // Also reached when the file exists but ImGui returns no font for it.
    Engine::Log::Warning("Font {} is missing (package fonts-dejavu-core); the UI uses ImGui's own font.", path);
    ImFontConfig config;
    config.SizePixels = Fonts::AtlasSize;
    return atlas.AddFontDefault(&config);
}
}  // namespace

void Fonts::Load(ImFontAtlas& atlas) {
    g_regular = LoadOne(atlas, RegularPath);
    g_bold = LoadOne(atlas, BoldPath);
}

void Fonts::Forget() { g_regular = g_bold = nullptr; }
ImFont* Fonts::Regular() { return g_regular; }
ImFont* Fonts::Bold() { return g_bold; }

}  // namespace Torvik::UI
