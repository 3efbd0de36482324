#pragma once
// Sizes a puzzle board to the screen it is played on: as large as fits between the interface
// above it (`TopInset`) and the bottom safe area (`BottomInset`, both in interface units from the
// screen's edges), seen from the puzzle's camera placement, on any screen shape. The grid reports
// its size; the extra pictures (a box, a target) join the content; the frame is sliced around the
// grid. The board slides to `ShownAt`, whose height is set here, so the board lands centred, and
// away to `HiddenAt`, set so that its top stays `Peek` above the screen's bottom edge through the
// whole slide: the board is seen from the first frame of it, and a puzzle screen is never only
// its backdrop.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Rect.h"

class CameraViewData;
class Canvas;
class SpriteRenderer;

class BoardFit : public Component {
public:
    std::shared_ptr<CameraViewData> View;     // where the camera looks at the board from
    Ref<Canvas> Interface;                    // the screen canvas whose units the insets are in
    Ref<GameObject> ShownAt;                  // the marker the board slides up to
    Ref<GameObject> HiddenAt;                 // the marker it slides down to (none: left as authored)
    Ref<GameObject> Grid;                     // the grid object, its size reported by the grid
    std::vector<Ref<SpriteRenderer>> Extras;  // further pictures of the board that must fit
    Ref<SpriteRenderer> Frame;                // sliced to the grid plus `FramePadding` all round
    std::vector<Ref<GameObject>> ScaleAlso;   // shown at the board's scale (the dragged picture)
    float TopInset = 280;
    float BottomInset = 60;
    float SideInset = 24;
    float FramePadding = 0.5f;  // board units
    float MaxScale = 1.2f;
    float Peek = 70;  // interface units of the board's top in view all the way, the slide's first dip too

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The grid's cells span this many board units, centred on the grid object.
    void SetGridSize(vec2 size);
    // Scales and places the board for the current screen.
    void Fit();
    // The board's content (grid, frame and extras) in the board's own units.
    Rect ContentRect() const;
    // Where the content may go on the current screen, in world units on the board's plane.
    Rect Space() const;
    // The whole screen on the board's plane, and one interface unit there, in world units.
    Rect Seen() const;
    float WorldPerUnit() const;

private:
    vec2 m_gridSize{0};
    bool m_placed = false;
};
