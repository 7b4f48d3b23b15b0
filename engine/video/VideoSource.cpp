#include "engine/video/VideoSource.h"

#include <fstream>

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

std::optional<std::string> ReadHeaderBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(kVideoHeaderSize, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

}  // namespace

std::unique_ptr<VideoSource> OpenVideoSource(const std::filesystem::path& path,
                                             VideoBackend backend, std::string* error) {
    std::optional<std::string> bytes = backend == VideoBackend::ClockOnly
                                           ? ReadHeaderBytes(path)
                                           : Files::ReadAll(path, kMaxVideoFileBytes);
    if (!bytes) {
        if (error) *error = "cannot read the file";
        return nullptr;
    }
    const std::optional<VideoHeader> header = ParseVideoHeader(AsBytes(*bytes), error);
    if (!header) return nullptr;
    if (backend == VideoBackend::ClockOnly) return std::make_unique<ClockSource>(*header);
    auto source = std::make_unique<DecodingSource>(std::move(*bytes), *header);
    if (!source->Index(error)) return nullptr;
    return source;
}

}  // namespace Engine
