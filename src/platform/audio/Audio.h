#pragma once
// Sound in one include, and the one call that makes its types nameable in content.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundSource.h"

namespace Torvik::Audio {

/// Registers SoundSource and AudioListener with the content loader.
void RegisterTypes();

}  // namespace Torvik::Audio
