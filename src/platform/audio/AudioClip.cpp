/*
 * Turns a name into shared sample data. Get checks its cache, then the built-in synthesizer, and
 * only then reads a .wav through LoadWav, which converts to mono float. Callers share one
 * immutable clip per key.
 */
#include "platform/audio/AudioClip.h"

#include "platform/engine/Log.h"
#include "platform/engine/Paths.h"

#include <SDL2/SDL.h>
#include <fmt/ranges.h>

#include <filesystem>
#include <map>
#include <mutex>

namespace Torvik::Audio {

std::shared_ptr<const AudioClip> AudioClips::Get(std::string_view nameOrPath) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> cache;
    std::lock_guard lock(mutex);
    // The key is the text as passed, so a relative and an absolute path to one file give two
    // clips.
    if (auto it = cache.find(nameOrPath); it != cache.end()) return it->second;
    auto clip = SynthesizeClip(nameOrPath);
    if (!clip && nameOrPath.ends_with(".wav")) {
        std::filesystem::path p{std::string(nameOrPath)};
        if (p.is_relative()) p = std::filesystem::path(Engine::Paths::ContentDir()) / p;
        clip = LoadWav(p.string());
    } else if (!clip) {
        Engine::Log::Warning("No sound \"{}\": not a built-in clip ({}) nor a .wav file.", nameOrPath,
                             fmt::join(BuiltInNames(), ", "));
    }
    // Failures are not cached: asking again tries, and warns, again.
    if (clip) cache.emplace(std::string(nameOrPath), clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClips::LoadWav(const std::string& path) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // Reading a WAV needs no audio device.
    if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &length)) {
        Engine::Log::Warning("Sound file {} cannot be read: {}", path, SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // Source and target rate are both wav.freq, so only format and channels change; Mixer::Mix
    // resamples during playback.
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 1, wav.freq) < 0) {
        Engine::Log::Warning("Sound file {} has a format we cannot convert: {}", path, SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest stage: 1000 bytes of 8-bit
    // mono grow to 4000 as floats.
    std::vector<Uint8> work(static_cast<size_t>(length) * std::max(1, cvt.len_mult));
    std::copy(buffer, buffer + length, work.begin());
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Engine::Log::Warning("Sound file {} cannot be converted: {}", path, SDL_GetError());
        return nullptr;
    }
    // Without a conversion len_cvt is not the size to use; the data is still `length` bytes.
    size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    const float* f = reinterpret_cast<const float*>(work.data());
    std::vector<float> samples(f, f + bytes / sizeof(float));
    return std::make_shared<AudioClip>(std::filesystem::path(path).filename().string(), wav.freq, std::move(samples));
}

}  // namespace Torvik::Audio
