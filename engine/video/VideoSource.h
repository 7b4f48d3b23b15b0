#pragma once
// Back ends that give a video player its length and frames. Internal to engine/video; the
// player picks one by VideoBackend.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/VideoFile.h"

namespace Engine {

enum class VideoBackend {
    // Decodes every frame of the file into the player's texture.
    Decoding,
    // Headless runs: reads only the header for the length and runs the clock; draws nothing.
    ClockOnly,
};

class VideoSource {
  public:
    virtual ~VideoSource() = default;
    const VideoHeader& Header() const { return header_; }
    // Draws frame `index` into `frame`; false (with the reason) when it cannot, or when this
    // back end draws nothing (no reason then).
    virtual bool DrawFrame(uint32_t index, Image& frame, std::string* error) = 0;

  protected:
    VideoHeader header_;
};

// Opens the file with the chosen back end; null, with the reason, when it is not a video of
// ours or (for decoding) its frames are incomplete.
std::unique_ptr<VideoSource> OpenVideoSource(const std::filesystem::path& path,
                                             VideoBackend backend, std::string* error);

}  // namespace Engine
