#include "engine/video/VideoSource.h"

#include "engine/io/Files.h"

namespace Engine {
namespace {

std::span<const uint8_t> AsBytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

class ClockSource : public VideoSource {
  public:
    explicit ClockSource(const VideoHeader& header) { header_ = header; }
    bool DrawFrame(uint32_t, Image&, std::string*) override { return false; }
};

// Keeps the whole file in memory: our videos are short ad clips of a few megabytes.
class DecodingSource : public VideoSource {
  public:
    DecodingSource(std::string file, const VideoHeader& header) : file_(std::move(file)) {
        header_ = header;
    }
    bool Index(std::string* error) {
        auto frames = IndexVideoFrames(AsBytes(file_), header_, error);
        if (!frames) return false;
        frames_ = std::move(*frames);
        return true;
    }
    bool DrawFrame(uint32_t index, Image& frame, std::string* error) override {
        if (index >= frames_.size()) {
            if (error) *error = "no frame " + std::to_string(index);
            return false;
        }
        return DecodeVideoFrame(frames_[index], header_, frame, error);
    }

  private:
    std::string file_;
    std::vector<std::span<const uint8_t>> frames_;
};

// The clock alone needs only the header; the decoder holds the whole file. Either way only a
// regular file within the size limit is read, so a FIFO or a device at the path cannot hang or
// flood the game.
std::optional<std::string> ReadVideo(const std::filesystem::path& path, VideoBackend backend,
                                     std::string* error) {
    Files::ReadResult read = backend == VideoBackend::ClockOnly
                                 ? Files::ReadStart(path, kVideoHeaderSize, kMaxVideoFileBytes)
                                 : Files::Read(path, kMaxVideoFileBytes);
    if (read.status == Files::ReadStatus::Read) return std::move(read.content);
    if (error) {
        *error = read.status == Files::ReadStatus::Missing
                     ? "cannot read the file: there is no such file"
                     : "cannot read the file: " + read.reason;
    }
    return std::nullopt;
}

}  // namespace

std::unique_ptr<VideoSource> OpenVideoSource(const std::filesystem::path& path,
                                             VideoBackend backend, std::string* error) {
    std::optional<std::string> bytes = ReadVideo(path, backend, error);
    if (!bytes) return nullptr;
    const std::optional<VideoHeader> header = ParseVideoHeader(AsBytes(*bytes), error);
    if (!header) return nullptr;
    if (backend == VideoBackend::ClockOnly) return std::make_unique<ClockSource>(*header);
    auto source = std::make_unique<DecodingSource>(std::move(*bytes), *header);
    if (!source->Index(error)) return nullptr;
    return source;
}

}  // namespace Engine
