#pragma once
// Pointer and touch state of the current world, fed by a backend (the SDL app, scripts, tests).
//
// Backend side: call the Feed functions between frames, positions in screen pixels with the origin at
// the bottom left. The mouse is pointer kMouse; every finger has its own id (>= 0). A backend that
// also gets mouse events synthesised from touches must drop those, or the touch counts twice.
// Game side: the static queries read the state of the frame being played; it is refreshed in the
// frame's Input phase, and the event system delivers the frame's pointer events right after.
#include <vector>

#include "platform/core/Math.h"

enum class PointerPhase { Down, Move, Up, Cancel };

// One backend event, kept in arrival order for the event system.
struct PointerSample {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Move;
    vec2 position{0};
};

struct Touch {
    int fingerId = 0;
    vec2 position{0};
    vec2 deltaPosition{0};
    PointerPhase phase = PointerPhase::Move;  // Down in its first frame, Up or Cancel in its last
};

class PointerInput {
public:
    static constexpr int kMouse = -1;

    // ---- backend feed (queued for the next frame) ----
    static void FeedDown(int pointerId, vec2 pixel);
    static void FeedMove(int pointerId, vec2 pixel);
    static void FeedUp(int pointerId, vec2 pixel);
    // The system took the touch away (no click follows); the mouse never cancels.
    static void FeedCancel(int pointerId);
    static void SetTouchSupported(bool value);
    // The drawable size in pixels; scripts use it to turn top-left coordinates into ours.
    static void SetScreenSize(int width, int height);

    // ---- per-frame queries ----
    // The primary pointer is the mouse, or the first finger down while no other finger is.
    static bool PrimaryHeld();
    static bool PrimaryPressedThisFrame();
    // A primary finger lifted or cancelled counts as the button released.
    static bool PrimaryReleasedThisFrame();
    static vec2 PrimaryPosition();
    static bool TouchSupported();
    static int TouchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    // The mouse position; while a finger is the primary pointer, it follows that finger.
    static vec2 MousePosition();
    static int ScreenWidth();
    static int ScreenHeight();

    // Samples handed to this frame (the event system walks them in order).
    static const std::vector<PointerSample>& FrameSamples();

    // The state object behind the statics; one per world, made on first use.
    static PointerInput& Get();

    PointerInput();
    void Feed(const PointerSample& sample);
    // Moves queued samples into this frame's state; run by the Input phase hook.
    void BeginFrame();

private:
    struct Finger {
        int id;
        vec2 position;
        vec2 framePosition;  // at the start of the frame, for the delta
        PointerPhase phase;
    };
    void Apply(const PointerSample& s);

    std::vector<PointerSample> m_queue;
    std::vector<PointerSample> m_frame;
    std::vector<Finger> m_fingers;
    std::vector<Touch> m_touches;
    int m_primaryFinger = -2;  // -2: none
    bool m_mouseHeld = false;
    bool m_primaryHeld = false;
    bool m_pressedThisFrame = false;
    bool m_releasedThisFrame = false;
    vec2 m_mouse{0};
    vec2 m_primaryPosition{0};
    bool m_touchSupported = false;
    int m_screenWidth = 540;
    int m_screenHeight = 960;
};
