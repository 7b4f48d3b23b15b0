#pragma once
// What the last frame cost: the counts the renderer submitted and the CPU time of the frame's
// update (everything before drawing) and of its drawing. The frame-rate overlay shows them.
#include <cstdint>

namespace Engine {

struct FrameStats {
    int drawCalls = 0;
    int64_t triangles = 0;
    // Objects that passed the frustum test, and those it skipped.
    int visibleObjects = 0;
    int culledObjects = 0;
    double updateMilliseconds = 0;
    double drawMilliseconds = 0;
};

}  // namespace Engine
