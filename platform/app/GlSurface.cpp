#include "platform/app/GlSurface.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/render/DriverAllocations.h"
#include "platform/render/Gpu.h"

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

void GlSurface::Destroy() {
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
