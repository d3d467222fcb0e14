/*
 * Links the settings menu's controls to saved values and to the render state. A handler first
 * stores the control's value, and UpdateSettings then reads the stored value back and applies it,
 * so the same path serves a click and the start of a scene. Waking fills the dropdowns; starting
 * shows the stored choices, then applies quality, resolution and the remaining options in that
 * order. Quality and resolution given on the command line take precedence over stored ones at
 * start. Effects and the overlay are reached through the scene's SettingsLoader.
 */
#include "settings/Settings.h"

#include "analytics/AnalyticsConsent.h"
#include "core/SavedKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Template.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorGrading.h"
#include "platform/render/GraphicsQuality.h"
#include "platform/render/Screen.h"
#include "platform/render/SunShafts.h"
#include "platform/store/SavedState.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/SteeringWheel.h"
#include "settings/FPS.h"
#include "settings/SettingsLoader.h"

#include <algorithm>
#include <string>

namespace Torvik::Menu {

using Store::SavedState;
namespace Keys = SavedKeys;

Settings::CommandLine Settings::s_commandLine;
// Static, so it holds across scene changes for the whole run.
bool Settings::s_screenApplied = false;

namespace {

// Toggles are stored as 3 or 0, not 1 or 0; code that writes these keys must use the same pair.
constexpr int On = 3;
constexpr int Off = 0;

// Only exactly 3 counts as on; a missing key or a stored 1 reads as off.
bool IsOn(std::string_view key) { return SavedState::GetInt(key, 0) == On; }

// The callback is taken by value so that the coroutine owns it: the caller's temporary is gone by
// the time the frame ends.
Engine::Routine EndOfFrameThen(std::function<void()> then) {
    co_await Engine::WaitEndOfFrame{};
    then();
}

}  // namespace

// ---------------------------------------------------------------- handlers

void Settings::StoreToggleAtEndOfFrame(Engine::ComponentRef<UI::Toggle> toggle, std::string_view key,
                                       std::string_view option) {
    // The key and option are string views, so the text behind them must still exist at the end of
    // the frame; passing a temporary string would leave them dangling.
    StartRoutine(EndOfFrameThen([this, toggle, key, option] {
        // Looked up again after the wait, as the control may have been destroyed in the meantime;
        // then nothing is stored.
        auto* t = toggle.Get();
        if (!t) return;
        // Reading the toggle this late means that several flips within one frame store only the
        // final state.
        SavedState::SetInt(key, t->IsOn() ? On : Off);
        UpdateSettings(option);
    }));
}

void Settings::Set_AmbientSound() {
    // Ambient sound has no case in UpdateSettings, so the loader is told directly. The choice is
    // stored even when the scene has no loader.
    StartRoutine(EndOfFrameThen([this] {
        auto* t = AmbientSound.Get();
        if (!t) return;
        SavedState::SetInt(Keys::AmbientSoundKey, t->IsOn() ? On : Off);
        if (auto* loader = Loader()) loader->PlayAmbient(t->IsOn());
    }));
}

void Settings::Set_Shaft() { StoreToggleAtEndOfFrame(Shaft, Keys::ShaftKey, Option::Shaft); }
void Settings::Set_colorGrading() { StoreToggleAtEndOfFrame(colorGrading, Keys::ColorGradingKey, Option::ColorGrading); }
void Settings::Set_ShowFPS() { StoreToggleAtEndOfFrame(ShowFPS, Keys::ShowFpsKey, Option::ShowFPS); }
void Settings::Set_bloom() { StoreToggleAtEndOfFrame(bloom, Keys::BloomKey, Option::Bloom); }
void Settings::Set_vSync() { StoreToggleAtEndOfFrame(vSync, Keys::VSyncKey, Option::VSync); }

void Settings::Set_ShareAnalytics() {
    StartRoutine(EndOfFrameThen([this] {
        // Consent goes through its own class and not through the 3 or 0 keys used by the other
        // toggles.
        if (auto* t = ShareAnalytics.Get()) Analytics::AnalyticsConsent::Set(t->IsOn());
    }));
}

void Settings::SetQualityLevel() {
    auto* d = qualityDrop.Get();
    if (!d) return;
    // The dropdown's index is stored before ApplyQuality checks it, so an index outside the levels
    // is saved but not applied.
    SavedState::SetInt(Keys::QualityKey, d->Value());
    ApplyQuality(d->Value());
}

void Settings::SetResolution() {
    // Without a dropdown nothing new is stored, and the call below applies the earlier choice
    // again. The two handlers that follow work the same way.
    if (auto* d = resolutionDrop.Get()) SavedState::SetInt(Keys::ResolutionKey, d->Value());
    UpdateSettings(Option::Resolution);
}

void Settings::SetAntiAliasing() {
    if (auto* d = antiAliasing.Get()) SavedState::SetInt(Keys::AntiAliasingKey, d->Value());
    UpdateSettings(Option::AntiAliasing);
}

void Settings::SetTextureSampler() {
    if (auto* d = textureSampler.Get()) SavedState::SetInt(Keys::TextureSamplerKey, d->Value());
    UpdateSettings(Option::TextureSampler);
}

// ---------------------------------------------------------------- applying

void Settings::ApplyQuality(int index) {
    // Valid indices run from 0 to one less than the number of levels: with six levels, 5 is
    // accepted and 6 only logs a warning.
    const int levels = static_cast<int>(Render::GraphicsQuality::Levels().size());
    if (index < 0 || index >= levels) {
        Engine::Log::Warning("Stored quality level {} is not one of the {} levels; the quality stays {}.", index, levels,
                             Render::GraphicsQuality::Current().Name);
        return;
    }
    Render::GraphicsQuality::SetLevel(index, false);
    // A level brings its own sync and texture size; the player's own choices for them stay in force.
    UpdateSettings(Option::VSync);
    UpdateSettings(Option::TextureSampler);
}

// Works from the saved value, not from the control, so callers must store first. A name that
// matches no option does nothing.
void Settings::UpdateSettings(std::string_view name) {
    if (name == Option::Shaft || name == Option::ColorGrading || name == Option::Bloom) {
        auto* loader = Loader();
        // With no loader in the scene the effect is skipped, but the choice stays saved for a
        // scene that has one.
        if (!loader) return;
        if (name == Option::Shaft) loader->SetEffect<Render::SunShafts>(IsOn(Keys::ShaftKey));
        else if (name == Option::ColorGrading) loader->SetEffect<Render::ColorGrading>(IsOn(Keys::ColorGradingKey));
        else loader->SetEffect<Render::Bloom>(IsOn(Keys::BloomKey));
    } else if (name == Option::ShowFPS) {
        auto* loader = Loader();
        auto* camera = loader ? loader->MainCamera() : nullptr;
        if (!camera) return;
        Engine::SceneObject& o = camera->Object();
        if (IsOn(Keys::ShowFpsKey)) {
            // The option can be applied repeatedly, on each start and each click, so an existing
            // overlay is kept instead of adding a second.
            if (!o.GetComponent<FPS>()) o.AddComponent<FPS>();
        } else {
            for (auto* overlay : o.GetComponents<FPS>()) Engine::SceneObject::Destroy(overlay);
        }
    } else if (name == Option::Resolution) {
        const int i = SavedState::GetInt(Keys::ResolutionKey, 0);
        // The shorter list sets the limit: with three widths and two heights, only choices 0 and 1
        // are accepted, which keeps both lookups in range.
        const int count = static_cast<int>(std::min(resolutionListWidth.size(), resolutionListHeight.size()));
        if (i < 0 || i >= count) {
            Engine::Log::Warning("Stored resolution {} is not one of the {} listed; the screen stays {}x{}.", i, count,
                                 Render::Screen::Width(), Render::Screen::Height());
            return;
        }
        const int w = resolutionListWidth[static_cast<size_t>(i)], h = resolutionListHeight[static_cast<size_t>(i)];
        Render::Screen::SetResolution(w, h, true);
        // The chosen mode's own shape, so a 4:3 or 16:10 screen is not stretched.
        for (auto* camera : Render::Camera::AllCameras()) camera->SetAspect(AspectOf(w, h));
        auto* scene = Engine::SceneManager::Active();
        if (auto* wheel = scene ? scene->FindFirst<Vehicle::SteeringWheel>() : nullptr) wheel->Restart();
    } else if (name == Option::AntiAliasing) {
        const int i = SavedState::GetInt(Keys::AntiAliasingKey, 0);
        if (i < 0 || i >= static_cast<int>(std::size(AntiAliasingSamples))) {
            Engine::Log::Warning("Stored anti-aliasing choice {} is not one of 0 to 3; the sample count stays {}.", i,
                                 Render::GraphicsQuality::AntiAliasing());
            return;
        }
        // The stored value is a position in the sample table, not a sample count.
        Render::GraphicsQuality::SetAntiAliasing(AntiAliasingSamples[i]);
    } else if (name == Option::TextureSampler) {
        const int i = SavedState::GetInt(Keys::TextureSamplerKey, 0);
        auto* d = textureSampler.Get();
        // Without the dropdown the number of choices is unknown, so only 0, full texture size, is
        // accepted.
        const int count = d ? static_cast<int>(d->Options().size()) : 1;
        if (i < 0 || i >= count) {
            Engine::Log::Warning("Stored texture quality {} is not one of the {} listed; textures stay {} mipmap level(s) down.",
                                 i, count, Render::GraphicsQuality::MasterTextureLimit());
            return;
        }
        // The choice is itself the number of mipmap levels skipped: choice 2 turns a 1024-pixel
        // texture into a 256-pixel one.
        Render::GraphicsQuality::SetMasterTextureLimit(i);
    } else if (name == Option::VSync) {
        const int v = SavedState::GetInt(Keys::VSyncKey, 0);
        // A missing key reads as 0 and turns sync off. Values other than 0 and 3 leave the current
        // sync count alone.
        if (v == Off) Render::GraphicsQuality::SetVSyncCount(0);
        else if (v == On) Render::GraphicsQuality::SetVSyncCount(1);
    }
}

// ---------------------------------------------------------------- start

void Settings::FillResolutions() {
    auto modes = Render::Screen::Resolutions();
    if (!modes.empty()) {
        // Modes reported by the screen replace the lists from content, which serve only when none
        // are reported. Both are cleared together because a width and its height share an index.
        resolutionListWidth.clear();
        resolutionListHeight.clear();
        for (const auto& m : modes) {
            resolutionListWidth.push_back(m.Width);
            resolutionListHeight.push_back(m.Height);
        }
    }
    // Can only differ for lists from content, as the loop above always adds to both.
    if (resolutionListWidth.size() != resolutionListHeight.size())
        Engine::Log::Warning("The settings list {} widths and {} heights; only the first {} pairs are offered.",
                             resolutionListWidth.size(), resolutionListHeight.size(),
                             std::min(resolutionListWidth.size(), resolutionListHeight.size()));
    if (auto* d = resolutionDrop.Get()) {
        std::vector<std::string> names;
        // The entry's place in the dropdown is what gets saved and later used to index the lists,
        // so the names must keep the lists' order and leave none out.
        for (size_t i = 0; i < std::min(resolutionListWidth.size(), resolutionListHeight.size()); ++i)
            names.push_back(std::to_string(resolutionListWidth[i]) + " x " + std::to_string(resolutionListHeight[i]));
        d->SetOptions(std::move(names));
    }
}

void Settings::OnWake() {
    // The options have to be in place before OnStart selects entries among them.
    FillResolutions();
    if (auto* d = qualityDrop.Get()) d->SetOptions(Render::GraphicsQuality::Names());
}

void Settings::OnStart() {
    // The controls show the stored choices; nothing is stored back by showing them.
    auto show = [](const Engine::ComponentRef<UI::Toggle>& toggle, std::string_view key) {
        if (auto* t = toggle.Get()) t->SetIsOn(IsOn(key), false);
    };
    show(AmbientSound, Keys::AmbientSoundKey);
    show(Shaft, Keys::ShaftKey);
    show(colorGrading, Keys::ColorGradingKey);
    show(ShowFPS, Keys::ShowFpsKey);
    show(bloom, Keys::BloomKey);
    show(vSync, Keys::VSyncKey);
    if (auto* t = ShareAnalytics.Get()) t->SetIsOn(Analytics::AnalyticsConsent::Given(), false);
    // Never stored: the dropdown shows the level in force (the project's default or --quality).
    const int quality = SavedState::HasKey(Keys::QualityKey) && !s_commandLine.Quality
                            ? SavedState::GetInt(Keys::QualityKey, 0)
                            : Render::GraphicsQuality::Level();
    if (auto* d = qualityDrop.Get()) d->SetValue(quality, false);
    // A choice never made shows as the first entry. For resolution that is display only, since the
    // window is not changed without a stored key.
    if (auto* d = resolutionDrop.Get()) d->SetValue(SavedState::GetInt(Keys::ResolutionKey, 0), false);
    if (auto* d = antiAliasing.Get()) d->SetValue(SavedState::GetInt(Keys::AntiAliasingKey, 0), false);
    if (auto* d = textureSampler.Get()) d->SetValue(SavedState::GetInt(Keys::TextureSamplerKey, 0), false);

    // A chosen quality level must outlive the launch, not wait for the dropdown to change again.
    if (SavedState::HasKey(Keys::QualityKey) && !s_commandLine.Quality) ApplyQuality(quality);
    // The window stays as launched until the player picks a resolution, and when the command line sets it.
    if (SavedState::HasKey(Keys::ResolutionKey) && !s_commandLine.Screen && !s_screenApplied)
        UpdateSettings(Option::Resolution);
    // Set even when no resolution was applied, so only the first settings start in a run can
    // resize the window; later ones leave it as it is. A pick from the dropdown does not consult
    // this flag.
    s_screenApplied = true;
    // These follow ApplyQuality so that the player's separate choices have the last word over what
    // the level brought.
    for (std::string_view option : {Option::AntiAliasing, Option::TextureSampler, Option::ColorGrading, Option::ShowFPS,
                                    Option::Bloom, Option::VSync, Option::Shaft})
        UpdateSettings(option);
    DisablePopUp();
}

SettingsLoader* Settings::Loader() const {
    auto* scene = Engine::SceneManager::Active();
    // Searched for on each call instead of being cached, so it follows the active scene. Null when
    // there is no scene or no loader, which callers must check.
    return scene ? scene->FindFirst<SettingsLoader>(true) : nullptr;
}

void Settings::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    // A key absent from the content leaves its field untouched. The field's type is generic, so
    // one helper serves both toggles and dropdowns.
    auto control = [&](const char* key, auto& field) {
        if (f.contains(key)) context.ResolveComponent(f[key], field);
    };
    control("AmbientSound", AmbientSound);
    control("Shaft", Shaft);
    control("colorGrading", colorGrading);
    control("bloom", bloom);
    control("ShowFPS", ShowFPS);
    control("vSync", vSync);
    control("ShareAnalytics", ShareAnalytics);
    control("resolutionDrop", resolutionDrop);
    control("qualityDrop", qualityDrop);
    control("antiAliasing", antiAliasing);
    control("textureSampler", textureSampler);
    // Each list is replaced whole, and independently of the other, so content that gives only one
    // may leave the lengths unequal; FillResolutions handles that.
    if (f.contains("resolutionListWidth")) resolutionListWidth = f["resolutionListWidth"].get<std::vector<int>>();
    if (f.contains("resolutionListHeight")) resolutionListHeight = f["resolutionListHeight"].get<std::vector<int>>();
}

}  // namespace Torvik::Menu
