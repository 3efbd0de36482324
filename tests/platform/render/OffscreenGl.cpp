/*
 * Brings up a hidden SDL window with an OpenGL ES 3.0 context and takes both down again. Each step
 * of the constructor needs the one before it, so a failure prints SDL's error and returns with
 * m_context still null, which ok() reports. Screen gets its size only once a context exists.
 */
#include "tests/platform/render/OffscreenGl.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "platform/render/DriverAllocations.h"
#include "platform/render/Gpu.h"
#include "platform/render/Screen.h"

OffscreenGl::OffscreenGl(int width, int height) {
    DriverAllocations driver;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "offscreen video: %s\n", SDL_GetError());
        return;
    }
    // These take effect at window and context creation, so they must come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    m_window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!m_window) {
        std::fprintf(stderr, "offscreen window: %s\n", SDL_GetError());
        return;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        std::fprintf(stderr, "offscreen context: %s\n", SDL_GetError());
        return;
    }
    Screen::width = width;
    Screen::height = height;
    Gpu::ContextCreated();
}

OffscreenGl::~OffscreenGl() {
    DriverAllocations driver;
    if (m_context) {
        // Gpu is told while the context still exists, and the context goes before its window.
        Gpu::ContextDestroyed();
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window) SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Screen::width = 540;
    Screen::height = 960;
}
