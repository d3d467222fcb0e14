/*
 * Registers the sound components under the names content uses in "type", and exposes SoundSource's
 * Play and Stop by name.
 */
#include "platform/audio/Audio.h"
#include "platform/engine/Template.h"

namespace Torvik::Audio {

void RegisterTypes() {
    using Engine::ComponentTypes;
    ComponentTypes::Register<SoundSource>("SoundSource");
    ComponentTypes::Register<AudioListener>("AudioListener");
    ComponentTypes::Method<&SoundSource::Play>("SoundSource", "Play");
    ComponentTypes::Method<&SoundSource::Stop>("SoundSource", "Stop");
}

}  // namespace Torvik::Audio
