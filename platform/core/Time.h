#pragma once
// Frame time, set by the frame loop at the start of every frame.
struct Time {
    static inline float deltaTime = 0;          // scaled seconds of this frame
    static inline float unscaledDeltaTime = 0;  // real seconds of this frame
    static inline double time = 0;              // scaled seconds since start
    static inline double unscaledTime = 0;
    static inline float timeScale = 1;
    static inline float fixedDeltaTime = 0.02f;
    static inline int frameCount = 0;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        time = unscaledTime = 0;
        timeScale = 1;
        fixedDeltaTime = 0.02f;
        frameCount = 0;
    }
};

// Settings of the running application.
struct Application {
    static inline int targetFrameRate = -1;  // -1: the backend's default pacing
    static inline bool isPlaying = true;
};
