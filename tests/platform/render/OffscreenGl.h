#pragma once
// A GLES 3.0 context on SDL's offscreen video driver (EGL, no X server, no GPU needed), with the
// screen size set to match. Tests that draw make one; without it rendering is skipped.
struct SDL_Window;

class OffscreenGl {
public:
    explicit OffscreenGl(int width = 540, int height = 960);
    ~OffscreenGl();
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    bool ok() const { return m_context != nullptr; }

private:
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};
