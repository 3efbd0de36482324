#pragma once
// The seam between the frame loop and the machine: a GL surface to draw into, its events and its
// pacing. The window backend is what players see; the headless one runs offscreen for tests,
// automation and benchmarks.
#include <functional>
#include <string>

class Backend {
public:
    virtual ~Backend() = default;

    // Makes the surface (and its GL context, when one can be had). False with `error` (why) when
    // the backend cannot run at all.
    virtual bool Open(int width, int height, std::string& error) = 0;
    // Handles what arrived since the last frame; false once the player asked to quit.
    virtual bool PollEvents() = 0;
    // False while nothing can be seen (minimised): the loop then neither steps nor draws.
    virtual bool Visible() const { return true; }
    // Blocks until something happens while not visible.
    virtual void WaitForEvents() {}
    // The size drawn at, in pixels.
    virtual int drawableWidth() const = 0;
    virtual int drawableHeight() const = 0;
    virtual float dpi() const { return 96; }
    virtual bool hasGl() const = 0;
    // Whether every frame is drawn. Headless draws only the frames a screenshot needs: the rest is
    // logic alone.
    virtual bool DrawsEveryFrame() const { return true; }
    // Before a frame that is drawn: headless makes its GL surface the first time one is asked for.
    virtual void PrepareDrawing() {}
    // Whether the surface still shows the last presented frame, so an unchanged frame can be left
    // out (not after the window was exposed or resized). Asked once a frame.
    virtual bool KeepsLastFrame() { return false; }
    // Whether frames are kept in a framebuffer of the renderer's own, so that each redraws only what
    // changed and is then copied to the surface (a window; headless draws only screenshots whole).
    virtual bool RedrawsChangesOnly() const { return false; }
    // Binds the surface's framebuffer for the coming frame.
    virtual void BeginFrame() {}
    // Shows the frame drawn since BeginFrame.
    virtual void Present() = 0;
    // Real seconds the next frame stands for (after any pacing wait).
    virtual float NextDelta() = 0;
    // Told after each frame whether the screen only repeats a motion in place and nothing else
    // drives it (no script); a window left alone like that slows down.
    virtual void SetScreenSteady(bool /*steady*/) {}
    // What a steady screen's frame rate is divided by after `secondsAlone` without input: her idle
    // loop moves a pixel or less a frame, so it loses nothing a player sees at 30 and then 15 a
    // second, and a screen left alone costs a half and then a quarter of the rasteriser's work.
    static int SteadyRateDivisor(double secondsAlone) {
        return secondsAlone >= kQuarterRateAfterSeconds ? 4 : secondsAlone >= kHalfRateAfterSeconds ? 2 : 1;
    }
    static constexpr double kHalfRateAfterSeconds = 2;
    static constexpr double kQuarterRateAfterSeconds = 6;

    // Told at once when the player leaves (hidden, minimised, focus lost) and when they come back;
    // the loop neither steps nor draws while away.
    void SetAwayListener(std::function<void(bool away)> listener) { m_awayListener = std::move(listener); }
    bool away() const { return m_away; }
    // Told when the player presses back (Escape, a phone's back button).
    void SetBackListener(std::function<void()> listener) { m_backListener = std::move(listener); }

protected:
    void RequestBack() {
        if (m_backListener) m_backListener();
    }
    void SetAway(bool away) {
        if (away == m_away) return;
        m_away = away;
        if (m_awayListener) m_awayListener(away);
    }

private:
    std::function<void(bool)> m_awayListener;
    std::function<void()> m_backListener;
    bool m_away = false;
};
