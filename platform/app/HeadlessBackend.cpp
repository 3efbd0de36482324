/*
 * Starts SDL video and a hidden GL surface on the first PrepareDrawing, so a run that never draws
 * pays for neither, and a failure leaves the backend without a context and BeginFrame idle.
 */
#include "platform/app/HeadlessBackend.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "platform/core/Log.h"

HeadlessBackend::~HeadlessBackend() {
    // The window and context depend on the video subsystem, so they go before it is shut down.
    m_surface.Destroy();
    if (m_sdlStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool HeadlessBackend::Open(int width, int height, std::string&) {
    m_width = width;
    m_height = height;
    return true;
}

void HeadlessBackend::PrepareDrawing() {
    if (m_tried) return;
    m_tried = true;
    // Over a SDL_VIDEODRIVER from the environment: headless must never open a real window.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::WarningF("Failed to start offscreen drawing: {}; running without pictures.", SDL_GetError());
        return;
    }
    m_sdlStarted = true;
    std::string why;
    if (!m_surface.Create("offscreen", m_width, m_height, SDL_WINDOW_HIDDEN, why)) {
        Log::WarningF("Failed to start offscreen drawing: {}; running without pictures.", why);
        // Create can fail with its window already made; this drops it.
        m_surface.Destroy();
    }
}

void HeadlessBackend::BeginFrame() {
    if (m_surface.hasContext()) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
