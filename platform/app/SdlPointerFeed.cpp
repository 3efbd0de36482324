/*
 * Translates SDL mouse and finger events into pointer samples with positions in drawable pixels. A
 * finger takes a slot when it goes down, keeps that slot's id while it moves, and gives it back
 * after its release has been fed. The left mouse button and mouse motion go to the fixed mouse
 * pointer instead.
 */
#include "platform/app/SdlPointerFeed.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/input/PointerInput.h"

namespace {
struct Sizes {
    int windowW = 1, windowH = 1, drawW = 1, drawH = 1;
};

Sizes SizesOf(SDL_Window* window) {
    Sizes s;
    SDL_GetWindowSize(window, &s.windowW, &s.windowH);
    SDL_GL_GetDrawableSize(window, &s.drawW, &s.drawH);
    // The window size is used as a divisor, so a zero must not get through; the drawable size only
    // multiplies.
    s.windowW = std::max(s.windowW, 1);
    s.windowH = std::max(s.windowH, 1);
    return s;
}

// Window points (top-left origin, unscaled) to drawable pixels with the origin at the bottom left.
vec2 FromWindow(SDL_Window* window, int x, int y) {
    // In an 800x600 window with a 1600x1200 drawable, point (100, 50) becomes (200, 1100).
    Sizes s = SizesOf(window);
    float sx = static_cast<float>(s.drawW) / s.windowW;
    float sy = static_cast<float>(s.drawH) / s.windowH;
    return {x * sx, s.drawH - y * sy};
}

// Fingers come normalised to the window.
vec2 FromNormalised(SDL_Window* window, float x, float y) {
    Sizes s = SizesOf(window);
    return {x * s.drawW, (1 - y) * s.drawH};
}
}  // namespace

int SdlPointerFeed::FingerSlot(int64_t sdlFinger, bool create) {
    for (const Slot& s : m_fingers) {
        if (s.sdlFinger == sdlFinger) return s.id;
    }
    // Lets motion or release of a finger that was never seen going down be ignored.
    if (!create) return -1;
    // Takes the lowest free id: with 0 and 2 in use, the new finger gets 1.
    int id = 0;
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [&](const Slot& s) { return s.id == id; })) ++id;
    m_fingers.push_back({sdlFinger, id});
    return id;
}

void SdlPointerFeed::FreeFinger(int64_t sdlFinger) {
    std::erase_if(m_fingers, [&](const Slot& s) { return s.sdlFinger == sdlFinger; });
}

bool SdlPointerFeed::Handle(const SDL_Event& e, SDL_Window* window) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                PointerInput::FeedDown(PointerInput::kMouse, FromWindow(window, e.button.x, e.button.y));
            } else {
                PointerInput::FeedUp(PointerInput::kMouse, FromWindow(window, e.button.x, e.button.y));
            }
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            PointerInput::FeedMove(PointerInput::kMouse, FromWindow(window, e.motion.x, e.motion.y));
            return true;
        case SDL_FINGERDOWN: {
            // Any real touch turns support on, even if no touch device was found at startup.
            PointerInput::SetTouchSupported(true);
            int id = FingerSlot(e.tfinger.fingerId, true);
            PointerInput::FeedDown(id, FromNormalised(window, e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERMOTION: {
            int id = FingerSlot(e.tfinger.fingerId, false);
            if (id >= 0) PointerInput::FeedMove(id, FromNormalised(window, e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERUP: {
            int id = FingerSlot(e.tfinger.fingerId, false);
            if (id >= 0) PointerInput::FeedUp(id, FromNormalised(window, e.tfinger.x, e.tfinger.y));
            // Freed only after the release is fed, because the lookup above needs the slot.
            FreeFinger(e.tfinger.fingerId);
            return true;
        }
        default:
            return false;
    }
}
