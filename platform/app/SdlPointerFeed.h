#pragma once
// Turns SDL mouse and finger events into PointerInput samples: drawable pixels, origin bottom-left.
// Mouse events SDL makes up from touches are dropped, so a finger counts once.
#include <cstdint>
#include <vector>

union SDL_Event;
struct SDL_Window;

class SdlPointerFeed {
public:
    // True when the event was a pointer event (fed or dropped).
    bool Handle(const SDL_Event& event, SDL_Window* window);

private:
    // SDL finger ids are arbitrary 64-bit values; the game's are small and reused once lifted.
    int FingerSlot(int64_t sdlFinger, bool create);
    void FreeFinger(int64_t sdlFinger);

    struct Slot {
        int64_t sdlFinger;
        int id;
    };
    std::vector<Slot> m_fingers;
};
