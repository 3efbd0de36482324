#pragma once
// No window and no sound device, stepped at a fixed 1/60 s as fast as the machine goes. Frames are
// drawn only when a screenshot needs one, into an offscreen GLES surface (SDL's offscreen video
// driver over EGL, no X server) made the first time that happens; the other frames run the logic
// alone. Without EGL it still runs, drawing nothing.
#include "platform/app/Backend.h"
#include "platform/app/GlSurface.h"

class HeadlessBackend : public Backend {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    ~HeadlessBackend() override;

    bool Open(int width, int height, std::string& error) override;
    bool PollEvents() override { return true; }
    int drawableWidth() const override { return m_width; }
    int drawableHeight() const override { return m_height; }
    bool hasGl() const override { return m_surface.hasContext(); }
    bool DrawsEveryFrame() const override { return false; }
    void PrepareDrawing() override;
    void BeginFrame() override;
    void Present() override {}
    float NextDelta() override { return kStep; }

private:
    GlSurface m_surface;
    bool m_sdlStarted = false;
    bool m_tried = false;  // the surface was asked for once (it is not tried again after a failure)
    int m_width = 0, m_height = 0;
};
