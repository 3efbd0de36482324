#pragma once
// Something an interface rectangle shows: a colour, whether it takes pointer hits, how it draws and
// how big it would like to be for layout. Drawn in tree order (a parent before its children), so the
// last drawn is on top and is the first the pointer finds.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Rect.h"

class Canvas;
class RectTransform;
class ScreenRenderer;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The outermost enabled canvas above (or on) this object; nullptr outside any canvas.
    Canvas* canvas() const;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    // The colour multiplier of a button's pressed or disabled look; kept apart from `color` so a
    // colour tween and the pressed look do not overwrite each other.
    Color tint() const { return m_tint; }
    void SetTint(const Color& tint) { m_tint = tint; }
    // color × tint, with the alpha of the canvas groups above multiplied in.
    Color FinalColor(float groupAlpha) const;

    // Draws its rectangle; `toScreen` maps the rectangle's local units to screen pixels.
    virtual void Draw(ScreenRenderer& renderer, const glm::mat3& toScreen, float groupAlpha);
    // True when a point in local units is part of it (the rectangle by default).
    virtual bool HitTest(vec2 localPoint) const;
    // Layout wishes along an axis (0 horizontal, 1 vertical); nothing by default.
    virtual float MinSize(int) const { return 0; }
    virtual float PreferredSize(int) const { return 0; }
    // False when it would draw nothing, so layout and the dump can skip it.
    virtual bool HasLayoutSize() const { return false; }

private:
    Color m_tint = Color::White();
};
