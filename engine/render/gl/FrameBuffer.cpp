/*
 * Holds an offscreen target made of one framebuffer and two renderbuffers, which share one
 * lifetime. Resize has to succeed before Bind or ReadPixels is of use, and every call that reaches
 * OpenGL needs its context to be current.
 */
#include "engine/render/gl/FrameBuffer.h"

#include <epoxy/gl.h>

#include <cstring>

namespace Engine {

FrameBuffer::~FrameBuffer() {
    Release();
}

void FrameBuffer::Release() {
    if (frameBuffer_) glDeleteFramebuffers(1, &frameBuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    frameBuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool FrameBuffer::Resize(int width, int height) {
    // The test of frameBuffer_ keeps a size of 0 by 0 from passing as ready when nothing has been
    // made yet.
    if (width == width_ && height == height_ && frameBuffer_) return true;
    Release();
    glGenFramebuffers(1, &frameBuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!complete) {
        // Release also zeroes the size, so a later Resize to the same size tries again.
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void FrameBuffer::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer_);
    glViewport(0, 0, width_, height_);
}

Image FrameBuffer::ReadPixels() const {
    Image image;
    if (!frameBuffer_) return image;
    image.width = width_;
    image.height = height_;
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameBuffer_);
    // With alignment 1 OpenGL leaves no gap after a row, which the row offsets below rely on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // OpenGL's rows start at the bottom.
    image.pixels.resize(bottomUp.size());
    // With a height of 3, image row 0 comes from row 2 of bottomUp and row 2 from row 0.
    for (int y = 0; y < height_; ++y) {
        std::memcpy(image.pixels.data() + row * static_cast<size_t>(y),
                    bottomUp.data() + row * static_cast<size_t>(height_ - 1 - y), row);
    }
    return image;
}

}  // namespace Engine
