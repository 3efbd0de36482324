#include "platform/app/WindowBackend.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/PointerInput.h"
#include "platform/render/RenderSystem.h"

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
    m_vsync = SDL_GL_SetSwapInterval(1) == 0;
    if (!m_vsync) Log::DebugF("No vsync ({}); frames are paced by the clock.", SDL_GetError());
    // A swap without vsync copies the whole back buffer out anyway; copying only what a frame redrew
    // also keeps the back buffer as it was, so the renderer draws its changes straight into it.
    m_copyRects = !m_vsync && m_surface.CanPresentRects();
    PointerInput::SetTouchSupported(SDL_GetNumTouchDevices() > 0);
    RefreshSize();
    m_lastFrame = m_lastInput = std::chrono::steady_clock::now();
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
    if (e.type != SDL_WINDOWEVENT) m_lastInput = std::chrono::steady_clock::now();
    if (m_pointer.Handle(e, m_surface.window())) return true;
    switch (e.type) {
        case SDL_QUIT:
            m_quit = true;
            return true;
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                RequestBack();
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
                    m_mustRedraw = m_presentAll = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    m_focusLost = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    m_focusLost = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    RefreshSize();
                    m_mustRedraw = m_presentAll = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    m_mustRedraw = m_presentAll = true;
                    break;
                default:
                    break;
            }
            SetAway(m_hidden || m_focusLost);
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
    m_lastFrame = std::chrono::steady_clock::now();
    m_deadline = m_lastFrame;
}

void WindowBackend::BeginFrame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (RenderSystem* render = RenderSystem::Find()) render->SetTargetKeepsFrame(m_copyRects);
}

void WindowBackend::Present() {
    if (!m_copyRects) {
        SDL_GL_SwapWindow(m_surface.window());
        return;
    }
    const RenderSystem* render = RenderSystem::Find();
    if (m_presentAll || !render)
        m_surface.PresentRects({PixelRect{0, 0, m_drawW, m_drawH}});
    else
        m_surface.PresentRects(render->writtenRects());
    m_presentAll = false;
}

bool WindowBackend::KeepsLastFrame() {
    const bool keeps = !m_mustRedraw;
    m_mustRedraw = false;
    return keeps;
}

float WindowBackend::NextDelta() {
    using Clock = std::chrono::steady_clock;
    const int fullRate = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
    int rate = fullRate;
    if (m_steady) {
        // Alone since the last input or since the screen became steady, whichever came later.
        const double alone =
            std::chrono::duration<double>(Clock::now() - std::max(m_lastInput, m_steadySince)).count();
        rate = std::max(1, rate / SteadyRateDivisor(alone));
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    if (m_firstFrame) {
        // Nothing to keep a rhythm with yet: the first frame goes out at once.
        m_firstFrame = false;
        m_lastFrame = Clock::now();
        m_deadline = m_lastFrame + period;
        return static_cast<float>(1.0 / rate);
    }
    // Sleep to the deadline instead of spinning on the clock. With vsync the swap waits for the
    // display, so wake a little early and let it.
    const auto wake = m_vsync ? m_deadline - std::chrono::milliseconds(2) : m_deadline;
    Clock::time_point now = Clock::now();
    bool woken = false;
    if (now < wake && rate < fullRate) {
        // Slowed down, a frame may be 67 ms away: a touch or key wakes the loop at once instead, and
        // is handled before this frame.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
        woken = SDL_WaitEventTimeout(nullptr, static_cast<int>(left)) == 1 && Clock::now() < wake;
        if (woken) PollEvents();
        now = Clock::now();
    } else if (now < wake) {
        std::this_thread::sleep_until(wake);
        now = Clock::now();
    }
    // The next deadline keeps the rhythm, unless the frame fell more than a period behind. Woken by
    // an event, the full rate's rhythm starts from now.
    if (woken)
        m_deadline =
            now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fullRate));
    else
        m_deadline += period;
    if (m_deadline < now) m_deadline = now + period;
    const double dt = std::chrono::duration<double>(now - m_lastFrame).count();
    m_lastFrame = now;
    // A stall (a dragged window, a breakpoint) must not jump the game ahead.
    return static_cast<float>(std::min(dt, 0.1));
}
