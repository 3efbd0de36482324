/*
 * Gives the UI tests a ready canvas and a scripted pointer. The constructor sets the screen size
 * before it builds the canvas and runs one layout, so rectangles can be added at once. The Make
 * helpers build on each other, from a bare rectangle to an image to a button, and the pointer
 * helpers feed one event and then step a frame, so its effects can be checked as soon as the call
 * returns.
 */
#pragma once
// A headless world with one screen-space canvas scaled from 1080 × 1920, and helpers to build
// rectangles and to drive the pointer in screen pixels (origin bottom-left).
#include <string>

#include "platform/input/PointerInput.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

// Built with braces, so the order of the fields matters. Empty braces give a centred rectangle of
// 100 × 100.
struct Placement {
    vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f}, position{0}, size{100};
};

class UiTestWorld {
public:
    explicit UiTestWorld(int width = 540, int height = 960, float match = 0) {
        Screen::width = width;
        Screen::height = height;
        PointerInput::SetScreenSize(width, height);
        canvasObject = GameObject::New("Canvas", nullptr, std::make_unique<RectTransform>());
        canvas = canvasObject->AddComponent<Canvas>();
        scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = match;
        UiSystem::Get().UpdateLayout();
    }
    // Screen is static and outlives this world, so the default size is put back for whatever test
    // runs next.
    ~UiTestWorld() {
        Screen::width = 540;
        Screen::height = 960;
    }

    // Gives null for an object made with a plain Transform; callers use the result unchecked.
    static RectTransform* Rect(GameObject* g) { return dynamic_cast<RectTransform*>(g->transform()); }

    // A rectangle under `parent` (the canvas when none).
    GameObject* Make(const std::string& name, const Placement& p, GameObject* parent = nullptr) {
        Transform* under = parent ? parent->transform() : canvasObject->transform();
        GameObject* g = GameObject::New(name, under, std::make_unique<RectTransform>());
        RectTransform* rt = Rect(g);
        rt->SetAnchors(p.anchorMin, p.anchorMax);
        rt->SetPivot(p.pivot);
        rt->SetSizeDelta(p.size);
        rt->SetAnchoredPosition(p.position);
        return g;
    }

    GameObject* MakeImage(const std::string& name, const Placement& p, GameObject* parent = nullptr,
                          Color color = Color::White()) {
        GameObject* g = Make(name, p, parent);
        g->AddComponent<Image>()->color = color;
        return g;
    }

    // An image with a button that counts its clicks.
    Button* MakeButton(const std::string& name, const Placement& p, GameObject* parent, int& clicks) {
        GameObject* g = MakeImage(name, p, parent);
        Button* b = g->AddComponent<Button>();
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }

    void Down(vec2 p) { PointerInput::FeedDown(1, p), tw.Step(); }
    void Move(vec2 p) { PointerInput::FeedMove(1, p), tw.Step(); }
    void Up(vec2 p) { PointerInput::FeedUp(1, p), tw.Step(); }
    void Tap(vec2 p) { Down(p), Up(p); }
    // A drag in `steps` frames, one move a frame.
    void Drag(vec2 from, vec2 to, int steps) {
        // Takes steps + 2 frames. With 4 steps from 0 to 100 the moves land on 25, 50, 75 and 100,
        // so the release comes where the last move ended.
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(glm::mix(from, to, float(i) / float(steps)));
        Up(to);
    }

    TestWorld tw;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
};
