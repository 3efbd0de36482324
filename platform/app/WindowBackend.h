#pragma once
// The desktop: a resizable, high-DPI aware SDL window with a GLES 3.0 context, vsync, and pacing
// to Application::targetFrameRate (60 when unset) by sleeping to each frame's deadline, at a half and
// then a quarter of that while left alone on a steady screen. Nothing is drawn while it is minimised, and a
// frame equal to the one shown is not drawn again. Without vsync, where the driver can show rectangles of the
// back buffer, the back buffer is the kept frame: each frame shows only the rectangles it redrew.
#include <chrono>
#include <cstdint>

#include "platform/app/Backend.h"
#include "platform/app/GlSurface.h"
#include "platform/app/SdlPointerFeed.h"

class WindowBackend : public Backend {
public:
    static constexpr const char* kTitle = "Makeover Days";

    WindowBackend() = default;
    ~WindowBackend() override;

    bool Open(int width, int height, std::string& error) override;
    bool PollEvents() override;
    bool Visible() const override { return !m_hidden; }
    void WaitForEvents() override;
    int drawableWidth() const override { return m_drawW; }
    int drawableHeight() const override { return m_drawH; }
    float dpi() const override { return m_dpi; }
    bool hasGl() const override { return m_surface.hasContext(); }
    void BeginFrame() override;
    void Present() override;
    bool KeepsLastFrame() override;
    bool RedrawsChangesOnly() const override { return true; }
    float NextDelta() override;
    // Left alone on a steady screen (her idle loop on a menu): the frame rate falls as
    // SteadyRateDivisor says until the next input or change.
    void SetScreenSteady(bool steady) override {
        if (steady && !m_steady) m_steadySince = std::chrono::steady_clock::now();
        m_steady = steady;
    }

private:
    bool Handle(const union SDL_Event& e);
    void RefreshSize();

    GlSurface m_surface;
    SdlPointerFeed m_pointer;
    bool m_hidden = false;
    bool m_focusLost = false;  // only after a focus-lost event: a window that never had focus runs
    bool m_quit = false;
    bool m_sdlStarted = false;
    int m_drawW = 0, m_drawH = 0;
    float m_dpi = 96;
    std::chrono::steady_clock::time_point m_lastFrame, m_deadline;
    bool m_firstFrame = true;
    bool m_vsync = false;
    bool m_steady = false;
    std::chrono::steady_clock::time_point m_lastInput, m_steadySince;
    bool m_mustRedraw = true;  // exposed, resized or new: what it shows is not the last frame
    bool m_copyRects = false;  // presents by copying rectangles out of the back buffer
    bool m_presentAll = true;  // the next present shows the whole back buffer
};
