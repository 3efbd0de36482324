#include "platform/app/WindowBackend.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/PointerInput.h"

WindowBackend::~WindowBackend() {
    m_surface.Destroy();
    if (m_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

bool WindowBackend::Open(int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error = std::string("SDL video did not start (") + SDL_GetError() + ")";
        return false;
    }
    m_sdlStarted = true;
    if (!m_surface.Create(kTitle, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, error)) {
        return false;
    }
    // Vsync; pacing below keeps to the target rate on faster displays.
    if (SDL_GL_SetSwapInterval(1) != 0)
        Log::DebugF("No vsync ({}); frames are paced by the clock.", SDL_GetError());
    PointerInput::SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    RefreshSize();
    m_lastFrame = SDL_GetPerformanceCounter();
    return true;
}

void WindowBackend::RefreshSize() {
    int winW = 0, winH = 0;
    SDL_GetWindowSize(m_surface.window(), &winW, &winH);
    m_surface.DrawableSize(m_drawW, m_drawH);
    float ddpi = 96;
    int display = SDL_GetWindowDisplayIndex(m_surface.window());
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) ddpi = 96;
    m_dpi = winW > 0 ? ddpi * static_cast<float>(m_drawW) / winW : ddpi;
}

bool WindowBackend::Handle(const SDL_Event& e) {
    if (m_pointer.Handle(e, m_surface.window())) return true;
    switch (e.type) {
        case SDL_QUIT:
            m_quit = true;
            return true;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    m_quit = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    m_hidden = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    m_hidden = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    RefreshSize();
                    break;
                default:
                    break;
            }
            return true;
        default:
            return false;
    }
}

bool WindowBackend::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    return !m_quit;
}

void WindowBackend::WaitForEvents() {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 100)) Handle(e);
    // The time spent away is no game time.
    m_lastFrame = SDL_GetPerformanceCounter();
}

void WindowBackend::BeginFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void WindowBackend::Present() {
    SDL_GL_SwapWindow(m_surface.window());
}

float WindowBackend::NextDelta() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const int rate = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
    const double period = 1.0 / rate;
    if (m_firstFrame) {
        // Nothing to keep a rhythm with yet: the first frame goes out at once.
        m_firstFrame = false;
        m_lastFrame = SDL_GetPerformanceCounter();
        return static_cast<float>(period);
    }
    double elapsed = (SDL_GetPerformanceCounter() - m_lastFrame) / freq;
    // Sleep off most of what is left, then spin the last millisecond for an even rhythm.
    if (elapsed < period) {
        double left = period - elapsed;
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
        while ((SDL_GetPerformanceCounter() - m_lastFrame) / freq < period) {
        }
    }
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = (now - m_lastFrame) / freq;
    m_lastFrame = now;
    // A stall (a dragged window, a breakpoint) must not jump the game ahead.
    return static_cast<float>(std::min(dt, 0.1));
}
