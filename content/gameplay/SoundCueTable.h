#pragma once
// The game's sound cues: one record per cue name the gameplay code plays, each with a clip
// generated at start-up, registered as a resource at kSoundCueTablePath. The audio manager of
// a gameplay scene copies this list (see BuildAudioManager).
#include <vector>

#include "engine/core/Resources.h"
#include "src/game/gameplay/Sound.h"

namespace Content {

inline constexpr const char* kSoundCueTablePath = "Gameplay/SoundCues";

class SoundCueTable : public Engine::Resource {
  public:
    // In the order the audio manager looks them up; the names are unique.
    std::vector<Sound> sounds;
};

}  // namespace Content
