/*
 * Hands hand-built SDL events to an `SdlPointerFeed` and reads back what the game would see in one
 * frame. The feed measures each event against a real window, queues it in `PointerInput`, and
 * stepping the world by one frame makes the samples readable through `FrameSamples`. The window
 * must therefore exist before the first event, and the frame must be stepped before anything is
 * checked.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/app/SdlPointerFeed.h"
#include "platform/input/PointerInput.h"
#include "tests/support/TestWorld.h"

namespace {
// A hidden 200 × 300 offscreen window to measure events against.
struct OffscreenWindow {
    OffscreenWindow() {
        // SDL picks its video driver during initialisation, so the hint comes first. The override
        // priority makes it win over an SDL_VIDEODRIVER set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("feed", 0, 0, 200, 300, SDL_WINDOW_HIDDEN);
    }
    ~OffscreenWindow() {
        // The window goes before the subsystem that owns it, and may be null if its creation
        // failed.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
};

SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, whereas mouse events carry
// pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
}  // namespace

TEST(SdlPointerFeed, MouseAndFingersArriveBottomLeftOnceEach) {
    OffscreenWindow w;
    ASSERT_NE(w.window, nullptr) << SDL_GetError();
    TestWorld tw;
    PointerInput::Get();
    SdlPointerFeed feed;

    feed.Handle(Button(SDL_MOUSEBUTTONDOWN, 20, 30), w.window);
    // SDL's mouse copy of a touch must not count a second time.
    feed.Handle(Button(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID), w.window);
    feed.Handle(Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.1f), w.window);
    feed.Handle(Finger(SDL_FINGERUP, 987654321, 0.25f, 0.1f), w.window);
    feed.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), w.window);  // the lifted finger's id is free again
    tw.Frames(1);

    const auto& s = PointerInput::FrameSamples();
    // Five events went in and four samples come out, in order: the touch's mouse copy is dropped.
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].pointerId, PointerInput::kMouse);
    EXPECT_EQ(s[0].phase, PointerPhase::Down);
    // SDL counts y from the top, so 30 becomes 300 - 30 = 270. The finger at (0.25, 0.1) lands on
    // 0.25 × 200 = 50 and 300 - 0.1 × 300 = 270.
    EXPECT_EQ(s[0].position, vec2(20, 270));
    EXPECT_EQ(s[1].pointerId, 0);
    EXPECT_EQ(s[1].position, vec2(50, 270));
    EXPECT_EQ(s[2].phase, PointerPhase::Up);
    // SDL's own ids, 987654321 and 5, do not come through; both fingers are pointer 0 because the
    // first was lifted before the second came down.
    EXPECT_EQ(s[3].pointerId, 0);
    EXPECT_EQ(s[3].position, vec2(100, 150));
    EXPECT_TRUE(PointerInput::TouchSupported());
}
