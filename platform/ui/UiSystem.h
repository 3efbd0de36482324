#pragma once
// Runs the interface of a world: fits the canvases to the screen and lays their trees out (before
// the frame's pointer events and again before drawing), draws them through the ScreenRenderer above
// the world (world-space canvases first, then screen-space ones by sortingOrder), and answers the
// event system's raycasts before world hit areas are tried.
//
// Also the place to ask where and whether an interface object is shown: its screen rectangle, its
// centre, whether it is visible and whether it takes input (scripts and tests use these).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Raycaster.h"
#include "platform/render/Rect.h"
#include "platform/render/ScreenRenderer.h"

class Canvas;
class EventSystem;
class GameObject;
class RectTransform;
class Transform;

class UiSystem {
public:
    static UiSystem& Get();
    static UiSystem* Find();  // without creating one

    UiSystem();
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // Enabled root canvases, in drawing order (the last is on top).
    std::vector<Canvas*> RootCanvases() const;

    // Fits every root canvas to the screen and lays out the trees that changed since they were last
    // laid out (see LayoutFingerprint); a tree whose layout moved something is laid out once more
    // on the next call, until a pass leaves it as it was.
    void UpdateLayout();
    // How often that root canvas's tree has been laid out since it was enabled.
    int LayoutPasses(const Canvas* canvas) const;

    // The topmost raycast target under the screen point, or nullptr. Respects canvas groups that
    // block no raycasts, RectMask clipping and the order of canvases and siblings.
    GameObject* Raycast(vec2 pixel, vec3* canvasPoint = nullptr) const;

    // Draws every root canvas (the ScreenRenderer's drawer calls this).
    void Draw(ScreenRenderer& renderer);

    // ---- queries about one object ----
    // The outermost enabled canvas on or above it; nullptr when it is not in one.
    static Canvas* CanvasOf(const Transform* t);
    // From the rectangle's local units to screen pixels (origin bottom-left); false outside a canvas.
    static bool LocalToScreen(const RectTransform* rt, mat3& out);
    static bool ScreenToLocal(const RectTransform* rt, vec2 pixel, vec2& local);
    // The screen-aligned bounds of the rectangle in screen pixels (empty outside a canvas).
    static Rect ScreenRect(const RectTransform* rt);
    // The screen point of the rectangle's centre.
    static bool ScreenCenter(const RectTransform* rt, vec2& pixel);
    // Active, in an enabled canvas, not faded out by its canvas groups (alpha above zero), and with
    // some of its rectangle on screen and inside every RectMask above it.
    static bool IsVisible(const GameObject* object);
    // Visible, and the pointer can reach it: no canvas group above blocks raycasts or is not
    // interactable, and its Selectable (if any) is interactable.
    static bool IsInteractable(const GameObject* object);
    // The text an element shows: the plain text (tags removed) of the first enabled label on it or,
    // depth first, below it among active objects (a button's caption); empty when there is none.
    static std::string TextOf(const GameObject* object);

private:
    class UiRaycaster : public Raycaster {
    public:
        explicit UiRaycaster(UiSystem& owner) : m_owner(owner) {}
        int Order() const override { return 0; }
        void Prepare() override { m_owner.UpdateLayout(); }
        GameObject* Raycast(vec2 pixel, vec3& worldPoint) override {
            return m_owner.Raycast(pixel, &worldPoint);
        }

    private:
        UiSystem& m_owner;
    };
    void LayoutForDrawing();

    // The inputs a root canvas was last laid out from, and whether that pass changed nothing.
    struct LaidOut {
        uint64_t fingerprint = 0;
        bool settled = false;
        int passes = 0;
    };

    std::vector<Canvas*> m_canvases;  // enabled canvases, in enable order
    std::unordered_map<const Canvas*, LaidOut> m_laidOut;
    UiRaycaster m_raycaster;
    EventSystem* m_events = nullptr;
    ScreenRenderer* m_screen = nullptr;
    ScreenRenderer::DrawerId m_drawer = 0;
    int m_drawLayoutFrame = -1;  // the frame whose drawing layout is done
};
