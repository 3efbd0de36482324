#pragma once
// An SDL window with a GLES 3.0 context current on it; both backends draw through one.
#include <string>

struct SDL_Window;

class GlSurface {
public:
    GlSurface() = default;
    ~GlSurface();
    GlSurface(const GlSurface&) = delete;
    GlSurface& operator=(const GlSurface&) = delete;

    // `flags` are SDL window flags besides SDL_WINDOW_OPENGL. False with `error` when either the
    // window or the context cannot be made (the window, if made, is kept).
    bool Create(const char* title, int width, int height, unsigned flags, std::string& error);
    void Destroy();

    SDL_Window* window() const { return m_window; }
    bool hasContext() const { return m_context != nullptr; }
    void DrawableSize(int& width, int& height) const;

private:
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};
