/*
 * Supplies what visible interface components share: finding the rectangle and canvas, combining
 * colours, and a default quad and hit test. Both defaults work in the rectangle's local units, and
 * without a RectTransform they draw nothing and hit nothing.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

// Null when the object has a plain Transform, so callers check the result.
RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Canvas* Graphic::canvas() const {
    // Overwritten at each enabled canvas on the way up, so the outermost one remains.
    Canvas* found = nullptr;
    for (Transform* t = transform(); t; t = t->parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) found = c;
    }
    return found;
}

Color Graphic::FinalColor(float groupAlpha) const {
    Color c = color * m_tint;
    // Only alpha takes the group's factor; the colour channels are not premultiplied.
    c.a *= groupAlpha;
    return c;
}

void Graphic::Draw(ScreenRenderer& renderer, const glm::mat3& toScreen, float groupAlpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    ScreenPaint paint;
    paint.color = FinalColor(groupAlpha);
    paint.transform = toScreen;
    renderer.DrawQuad(rt->rect(), paint);
}

bool Graphic::HitTest(vec2 p) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    Rect r = rt->rect();
    // Edges count on every side, so a tap at a rectangle's exact corner still lands.
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

MAKEOVER_COMPONENT(Graphic, Component) {
    type.Field("color", &Graphic::color);
    type.Field("raycastTarget", &Graphic::raycastTarget);
}
