#pragma once
// The size of the screen (the window's drawable, or the offscreen buffer) in pixels. Set by the app
// before every frame; tests and headless runs without a window keep the default portrait size.
struct Screen {
    static inline int width = 540;
    static inline int height = 960;
    static inline float dpi = 96;  // drawable pixels per inch (window size × high-DPI scale)
};
