/*
 * Applies the stored on/off options to a scene as it starts: one plays or stops the ambient sound,
 * two switch image effects on the main camera. Both effect switches reach the camera through
 * MainCamera, which looks it up when none is set and keeps what it finds.
 */
#include "settings/SettingsLoader.h"

#include "core/SavedKeys.h"
#include "platform/audio/SoundSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Template.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/SunShafts.h"
#include "platform/store/SavedState.h"

namespace Torvik::Menu {

using Store::SavedState;

namespace {
// A key with nothing stored reads as 0, so off; a stored 1 is off too.
bool On(std::string_view key) { return SavedState::GetInt(key, 0) == 3; }
}  // namespace

// Null when no camera is set and the tag lookup finds none; the next call then searches again.
Render::Camera* SettingsLoader::MainCamera() {
    if (!mainCamera) {
        if (auto* tagged = Engine::SceneObject::FindWithTag("MainCamera")) mainCamera = tagged->GetComponent<Render::Camera>();
    }
    return mainCamera.Get();
}

void SettingsLoader::PlayAmbient(bool on) {
    auto* source = AmbiantSound.Get();
    if (!source) return;
    if (on && !source->IsPlaying()) source->Play();
    else if (!on) source->Stop();
}

void SettingsLoader::OnStart() {
    PlayAmbient(On(SavedKeys::AmbientSoundKey));
    MainCamera();
    SetEffect<Render::SunShafts>(On(SavedKeys::ShaftKey));
    SetEffect<Render::Bloom>(On(SavedKeys::AmplifyColorKey));
}

void SettingsLoader::Configure(const Engine::Json& f, Engine::TemplateContext& context) {
    if (f.contains("AmbiantSound")) context.ResolveComponent(f["AmbiantSound"], AmbiantSound);
    if (f.contains("mainCamera")) context.ResolveComponent(f["mainCamera"], mainCamera);
}

}  // namespace Torvik::Menu
