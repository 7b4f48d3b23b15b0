#pragma once
// An OpenGL frame buffer with a colour and a depth attachment, which frames are drawn into;
// its pixels can be read back for screenshots.
#include "engine/io/Image.h"

namespace Engine {

class FrameBuffer {
  public:
    FrameBuffer() = default;
    ~FrameBuffer();
    FrameBuffer(const FrameBuffer&) = delete;
    FrameBuffer& operator=(const FrameBuffer&) = delete;

    // (Re)creates the attachments when the size changed; false when OpenGL refuses the size.
    bool Resize(int width, int height);
    void Bind() const;
    unsigned Id() const { return frameBuffer_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The colour pixels, rows from the top as images keep them.
    Image ReadPixels() const;

  private:
    void Release();

    unsigned frameBuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace Engine
