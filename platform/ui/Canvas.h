#pragma once
// The root of an interface tree. A screen-space canvas covers the screen, its world space is screen
// pixels (origin bottom-left), and it is drawn above the world; a world-space canvas is placed in
// the scene like any object (labels over the room) and drawn through the world's view. A canvas
// below another canvas only groups; the outermost one draws and raycasts the tree.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class RectTransform;

enum class CanvasRenderMode { ScreenSpace, WorldSpace };

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    // Canvases draw in ascending order (equal orders in creation order); the last drawn is on top.
    int sortingOrder = 0;

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    // Screen pixels per canvas unit (1 without a CanvasScaler, and for world-space canvases).
    float scaleFactor() const { return m_scaleFactor; }

    // Fits a screen-space root to a screen of that size (the UI pass does it each frame).
    void FitToScreen(vec2 screenPixels);

    void OnEnable() override;
    void OnDisable() override;

private:
    float m_scaleFactor = 1;
};
