#pragma once
// An SDL window with a GLES 3.0 context current on it; both backends draw through one.
#include <string>
#include <vector>

struct SDL_Window;
struct PixelRect;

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

    // Whether the window can show rectangles of its back buffer without a swap (GLX with
    // GLX_MESA_copy_sub_buffer, as Mesa's drivers have). Its back buffer then keeps its pixels:
    // nothing but our own draws touches it. Asked after Create.
    bool CanPresentRects();
    // Shows those pixels of the back buffer (GL window coordinates, y up) in the window.
    void PresentRects(const std::vector<PixelRect>& rects);

private:
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    // GLX, looked up through SDL (the game does not link it): display, drawable, the copy.
    void* m_display = nullptr;
    unsigned long m_drawable = 0;
    void (*m_copySubBuffer)(void*, unsigned long, int, int, int, int) = nullptr;
};
