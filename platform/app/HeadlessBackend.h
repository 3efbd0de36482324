#pragma once
// No window and no sound device: an offscreen GLES surface (SDL's offscreen video driver over EGL,
// no X server) so frames can still be drawn and read back, stepped at a fixed 1/60 s as fast as
// the machine goes. Without EGL it still runs, drawing nothing.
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
    void BeginFrame() override;
    void Present() override {}
    float NextDelta() override { return kStep; }

private:
    GlSurface m_surface;
    bool m_sdlStarted = false;
    int m_width = 0, m_height = 0;
};
