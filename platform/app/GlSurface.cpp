#include "platform/app/GlSurface.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/render/DriverAllocations.h"
#include "platform/render/Gpu.h"
#include "platform/render/RedrawRegion.h"

GlSurface::~GlSurface() {
    Destroy();
}

bool GlSurface::Create(const char* title, int width, int height, unsigned flags, std::string& error) {
    // Without a GPU the software rasteriser starts a thread per core; two keep a phone-sized screen
    // at 60 frames a second for far less CPU. A value from the environment stands.
    setenv("LP_NUM_THREADS", "2", 0);
    // GLES 3.0 only, so the same renderer runs on phones and in the browser.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    DriverAllocations driver;
    m_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | flags);
    if (!m_window) {
        error = std::string("no window could be made (") + SDL_GetError() + ")";
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        error = std::string("no OpenGL ES 3.0 context could be made (") + SDL_GetError() + ")";
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    Gpu::ContextCreated();
    return true;
}

bool GlSurface::CanPresentRects() {
    m_copySubBuffer = nullptr;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!m_context || !driver || std::strcmp(driver, "x11") != 0) return false;
    // A context SDL made through EGL is not GLX's current one.
    auto currentContext = reinterpret_cast<void* (*)()>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    auto currentDisplay = reinterpret_cast<void* (*)()>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto currentDrawable =
        reinterpret_cast<unsigned long (*)()>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto extensions =
        reinterpret_cast<const char* (*)(void*, int)>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (!currentContext || !currentDisplay || !currentDrawable || !extensions ||
        currentContext() != m_context)
        return false;
    m_display = currentDisplay();
    m_drawable = currentDrawable();
    const char* list = m_display ? extensions(m_display, 0) : nullptr;
    if (!m_drawable || !list) return false;
    // Whole words only: another extension's name may begin with it.
    static const char kName[] = "GLX_MESA_copy_sub_buffer";
    bool listed = false;
    for (const char* at = std::strstr(list, kName); at && !listed; at = std::strstr(at + 1, kName)) {
        const char end = at[sizeof kName - 1];
        listed = (at == list || at[-1] == ' ') && (end == ' ' || end == '\0');
    }
    if (!listed) return false;
    m_copySubBuffer = reinterpret_cast<void (*)(void*, unsigned long, int, int, int, int)>(
        SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    return m_copySubBuffer != nullptr;
}

void GlSurface::PresentRects(const std::vector<PixelRect>& rects) {
    if (!m_copySubBuffer) return;
    // Each copy flushes GL first, as a swap would.
    for (const PixelRect& r : rects)
        if (r.x1 > r.x0 && r.y1 > r.y0)
            m_copySubBuffer(m_display, m_drawable, r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
}

void GlSurface::Destroy() {
    m_copySubBuffer = nullptr;
    if (m_context) {
        Gpu::ContextDestroyed();
        SDL_GL_DeleteContext(m_context);
        m_context = nullptr;
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
}

void GlSurface::DrawableSize(int& width, int& height) const {
    width = height = 0;
    if (m_window) SDL_GL_GetDrawableSize(m_window, &width, &height);
}
