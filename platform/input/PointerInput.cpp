/*
 * Samples fed at any time are only queued; the Input hook runs BeginFrame, which takes the queue,
 * applies the samples in order and rebuilds the touch list. Press, touch and position getters read
 * that result, so their answers stay the same for the rest of the frame. The mouse and one chosen
 * finger both drive the primary pointer.
 */
#include "platform/input/PointerInput.h"

#include <algorithm>

#include "platform/core/World.h"

namespace {
// Marks that no finger is primary, so no real pointer id may equal it.
constexpr int kNoFinger = -2;
}

PointerInput& PointerInput::Get() {
    return World::Current().Service<PointerInput>();
}

PointerInput::PointerInput() {
    World::Current().AddHook(FramePhase::Input, [this] { BeginFrame(); });
}

void PointerInput::FeedDown(int pointerId, vec2 pixel) {
    Get().Feed({pointerId, PointerPhase::Down, pixel});
}
void PointerInput::FeedMove(int pointerId, vec2 pixel) {
    Get().Feed({pointerId, PointerPhase::Move, pixel});
}
void PointerInput::FeedUp(int pointerId, vec2 pixel) {
    Get().Feed({pointerId, PointerPhase::Up, pixel});
}

void PointerInput::FeedCancel(int pointerId) {
    if (pointerId == kMouse) return;
    PointerInput& in = Get();
    // A cancel brings no position, so the last known one is used. The queue is searched after the
    // fingers because its samples are newer than the positions already applied.
    vec2 last = in.m_mouse;
    for (const Finger& f : in.m_fingers) {
        if (f.id == pointerId) last = f.position;
    }
    for (const PointerSample& s : in.m_queue) {
        if (s.pointerId == pointerId) last = s.position;
    }
    in.Feed({pointerId, PointerPhase::Cancel, last});
}

void PointerInput::SetTouchSupported(bool value) {
    Get().m_touchSupported = value;
}

void PointerInput::SetScreenSize(int width, int height) {
    PointerInput& in = Get();
    in.m_screenWidth = std::max(1, width);
    in.m_screenHeight = std::max(1, height);
}

bool PointerInput::PrimaryHeld() {
    return Get().m_primaryHeld;
}
bool PointerInput::PrimaryPressedThisFrame() {
    return Get().m_pressedThisFrame;
}
bool PointerInput::PrimaryReleasedThisFrame() {
    return Get().m_releasedThisFrame;
}
vec2 PointerInput::PrimaryPosition() {
    return Get().m_primaryPosition;
}
bool PointerInput::TouchSupported() {
    return Get().m_touchSupported;
}
int PointerInput::TouchCount() {
    return static_cast<int>(Get().m_touches.size());
}
const std::vector<Touch>& PointerInput::Touches() {
    return Get().m_touches;
}
vec2 PointerInput::MousePosition() {
    return Get().m_mouse;
}
int PointerInput::ScreenWidth() {
    return Get().m_screenWidth;
}
int PointerInput::ScreenHeight() {
    return Get().m_screenHeight;
}
const std::vector<PointerSample>& PointerInput::FrameSamples() {
    return Get().m_frame;
}

Touch PointerInput::GetTouch(int index) {
    const auto& touches = Get().m_touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return {};
    return touches[static_cast<size_t>(index)];
}

void PointerInput::Feed(const PointerSample& sample) {
    m_queue.push_back(sample);
}

void PointerInput::BeginFrame() {
    m_frame = std::move(m_queue);
    m_queue.clear();
    m_pressedThisFrame = false;
    m_releasedThisFrame = false;
    // Fingers that lifted last frame were kept until now so that the touch list could show their
    // Up or Cancel for one frame.
    std::erase_if(m_fingers, [](const Finger& f) {
        return f.phase == PointerPhase::Up || f.phase == PointerPhase::Cancel;
    });
    for (Finger& f : m_fingers) {
        f.phase = PointerPhase::Move;
        // The delta covers the whole frame: a finger at (10, 10) with moves to (12, 10) and (15,
        // 10) reports (5, 0), and one without samples reports zero.
        f.framePosition = f.position;
    }
    for (const PointerSample& s : m_frame) Apply(s);

    m_touches.clear();
    for (const Finger& f : m_fingers)
        m_touches.push_back({f.id, f.position, f.position - f.framePosition, f.phase});
    // Worked out after all samples, so a tap that starts and ends within one frame sets both the
    // pressed and released flags but is not held.
    m_primaryHeld = m_mouseHeld || m_primaryFinger != kNoFinger;
}

void PointerInput::Apply(const PointerSample& s) {
    if (s.pointerId == kMouse) {
        m_mouse = s.position;
        m_primaryPosition = s.position;
        // Testing the held state drops a repeated down and an up without a down, so the frame
        // flags mark real changes only.
        if (s.phase == PointerPhase::Down && !m_mouseHeld) {
            m_mouseHeld = true;
            m_pressedThisFrame = true;
        } else if (s.phase == PointerPhase::Up && m_mouseHeld) {
            m_mouseHeld = false;
            m_releasedThisFrame = true;
        }
        return;
    }
    auto it = std::find_if(m_fingers.begin(), m_fingers.end(),
                           [&](const Finger& f) { return f.id == s.pointerId; });
    if (s.phase == PointerPhase::Down) {
        if (it == m_fingers.end()) {
            m_fingers.push_back({s.pointerId, s.position, s.position, PointerPhase::Down});
        } else {
            it->position = s.position;
            it->phase = PointerPhase::Down;
        }
        // A finger that lifted earlier this frame is still listed, so its phase must be checked
        // too. If A is primary and B joins, B does not take over when A lifts; a new primary needs
        // a down with no other finger down.
        bool othersDown = std::any_of(m_fingers.begin(), m_fingers.end(), [&](const Finger& f) {
            return f.id != s.pointerId && f.phase != PointerPhase::Up && f.phase != PointerPhase::Cancel;
        });
        if (m_primaryFinger == kNoFinger && !othersDown) {
            m_primaryFinger = s.pointerId;
            m_pressedThisFrame = true;
        }
    } else {
        if (it == m_fingers.end()) return;  // a finger we never saw go down
        it->position = s.position;
        // A move leaves the phase alone, so a finger that lands and moves in one frame still
        // reports Down.
        if (s.phase != PointerPhase::Move) it->phase = s.phase;
    }
    if (s.pointerId != m_primaryFinger) return;
    // The primary finger also sets the mouse position, so code that reads only the mouse follows
    // touch as well.
    m_mouse = s.position;
    m_primaryPosition = s.position;
    if (s.phase == PointerPhase::Up || s.phase == PointerPhase::Cancel) {
        m_primaryFinger = kNoFinger;
        m_releasedThisFrame = true;
    }
}
