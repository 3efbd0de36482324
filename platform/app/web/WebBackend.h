#pragma once
// The browser page: a WebGL 2 context on the page's canvas, drawn at the canvas's CSS size times
// the device pixel ratio (capped: past it the art has no more detail to show); mouse and
// multi-touch from the canvas; an unchanged frame is not drawn, so the browser shows the last one; the frame
// loop is the browser's animation frame, so Present only hands the frame back. Hidden, blurred or shown again
// reaches the away listener at once, from the browser's own event (animation frames stop while hidden).
#include <cstdint>
#include <vector>

#include "platform/app/Backend.h"
#include "platform/core/Math.h"

class WebBackend : public Backend {
public:
    static constexpr const char* kCanvas = "#canvas";
    // Drawable pixels per CSS pixel at most. The art is cooked for 540 pixels across a 9:16
    // screen, so a phone's 390 CSS pixels show all of it at about 1.4; 2 keeps the text sharp.
    static constexpr double kMaxRenderScale = 2.0;
    static double RenderScale(double devicePixelRatio);
    // Untouched screens are drawn at a lower rate: each drawn frame costs the browser far more than
    // the game's own work. Untouched this long, every other animation frame (30 a second);
    static constexpr double kIdleAfterMs = 2000;
    // a screen that only repeats a motion in place (her idle, a pulsing button) this long, every
    // fourth (15 a second);
    static constexpr double kSteadyAloneAfterMs = 5000;
    // any other this long, every third (20 a second): a board left alone, not the stream, which
    // is over by then. A touch or a mouse move brings every frame back at once.
    static constexpr double kLeftAloneAfterMs = 10000;
    // Animation frames a game frame, for a screen `steady` or not, untouched for `untouchedMs`.
    static int IdleFrameInterval(bool steady, double untouchedMs);

    WebBackend() = default;
    ~WebBackend() override;

    bool Open(int width, int height, std::string& error) override;
    bool PollEvents() override;
    bool Visible() const override { return !m_hidden; }
    int drawableWidth() const override { return m_drawW; }
    int drawableHeight() const override { return m_drawH; }
    float dpi() const override { return m_dpi; }
    bool hasGl() const override { return m_context != 0; }
    bool KeepsLastFrame() override;
    // The frame is kept in the renderer's own framebuffer: a frame redraws only what moved.
    bool RedrawsChangesOnly() const override { return true; }
    void SetScreenSteady(bool steady) override;
    void BeginFrame() override;
    void Present() override {}
    float NextDelta() override;

    // The html5 callbacks' way in.
    void OnTouch(int eventType, int id, float cssX, float cssY);
    void OnMouse(int eventType, float cssX, float cssY, int button);
    void OnVisibility(bool hidden);
    void OnFocus(bool focused);
    void RefreshSize();

private:
    struct Slot {
        int touchId;
        int id;
    };
    int FingerSlot(int touchId, bool create);
    vec2 ToPixels(float cssX, float cssY) const;
    void UpdateAway();
    void Touched();

    intptr_t m_context = 0;
    std::vector<Slot> m_fingers;
    bool m_hidden = false;
    bool m_blurred = false;
    int m_drawW = 0, m_drawH = 0;
    double m_cssW = 1, m_cssH = 1;
    float m_dpi = 96;
    double m_pixelRatio = 1;
    bool m_mustRedraw = true;
    double m_lastFrame = 0;
    double m_lastInput = 0;
    int m_frameInterval = 1;
};
