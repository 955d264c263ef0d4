#pragma once

namespace pw {

// Frame time as the game reads it. Walking speeds are per frame; fades and
// countdowns use deltaTime.
struct FrameTime {
    double deltaTime = 0.0;
    double time = 0.0;  // seconds of frames since the world started
    double realtimeSinceStartup = 0.0;
    double fixedDeltaTime = 0.02;
    long long frameCount = 0;
};

}  // namespace pw
