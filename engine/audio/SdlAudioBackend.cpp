#include "engine/audio/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/log/Log.h"

namespace Engine {
namespace {
constexpr int kBytesPerFrame = 2 * sizeof(float);
// The queue is kept between these, in seconds: never so short that a slow frame empties it,
// never so long that a sound comes noticeably late.
constexpr double kShortestQueue = 0.04;
constexpr double kLongestQueue = 0.25;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound system (") + SDL_GetError() +
                     "); the game plays silently");
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts our format to the device's if it must.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (device == 0) {
        Log::Warning(std::string("Audio: no sound device opens (") + SDL_GetError() +
                     "); the game plays silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device, obtained.freq));
}

SdlAudioBackend::~SdlAudioBackend() {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioBackend::FramesWanted(float realDeltaTime) {
    if (!(realDeltaTime >= 0)) realDeltaTime = 0;
    const double seconds = std::clamp(2.5 * realDeltaTime, kShortestQueue, kLongestQueue);
    const auto target = static_cast<int>(seconds * sampleRate_);
    const auto queued = static_cast<int>(SDL_GetQueuedAudioSize(device_) / kBytesPerFrame);
    return std::max(0, target - queued);
}

void SdlAudioBackend::Submit(const float* stereo, int frames) {
    if (frames <= 0) return;
    const bool queued =
        SDL_QueueAudio(device_, stereo, static_cast<Uint32>(frames) * kBytesPerFrame) == 0;
    // Once is enough: a device that refuses one frame refuses them all.
    if (!queued && !warnedQueue_) {
        warnedQueue_ = true;
        Log::Warning(std::string("Audio: sound could not be queued (") + SDL_GetError() + ")");
    }
}

}  // namespace Engine
