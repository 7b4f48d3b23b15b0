#include <cmath>

#include "engine/audio/AudioBackend.h"

namespace Engine {

int SilentAudioBackend::FramesWanted(float realDeltaTime) {
    if (!(realDeltaTime > 0)) return 0;
    carried_ += static_cast<double>(realDeltaTime) * sampleRate_;
    // Frame times come as floats: 0.01 s reads as 0.0099999998 s. A hair of tolerance makes
    // such a frame the whole number of samples it stands for; what is over or under is carried.
    const double whole = std::floor(carried_ + 1e-4);
    carried_ -= whole;
    return static_cast<int>(whole);
}

}  // namespace Engine
