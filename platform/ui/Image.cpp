/*
 * Draws a picture or a flat colour over the rectangle and works out picture sizes in canvas units.
 * Sprite pixels turn into units by the canvas's reference pixels per unit divided by the sprite's
 * own, for the native size and the slice borders alike. Draw takes the local rectangle, narrows it
 * to the picture's aspect where that applies, and picks the renderer call by image type.
 */
#include "platform/ui/Image.h"

#include "platform/core/Reflect.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace {
// Reads the scaler of the outermost enabled canvas, so one on a nested canvas has no effect here.
// Without a canvas or scaler the value is 100.
float ReferencePixelsPerUnit(const Graphic& g) {
    Canvas* c = g.canvas();
    const CanvasScaler* s = c ? c->GetComponent<CanvasScaler>() : nullptr;
    return s ? s->referencePixelsPerUnit : 100.0f;
}
}  // namespace

// With a reference of 100, a picture 200 pixels wide is 200 units at 100 pixels per unit and 400
// at 50.
vec2 Image::NativeSize() const {
    if (!sprite || sprite->pixelsPerUnit <= 0) return vec2(0);
    return sprite->size * (ReferencePixelsPerUnit(*this) / sprite->pixelsPerUnit);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());  // a fixed size needs anchors at one point
    rt->SetSizeDelta(NativeSize());
}

// The pivot shares out the spare room. A square picture in a 200 by 100 rectangle is 100 wide with
// 100 to spare: pivot x 0.5 moves it 50 to the right, 0 keeps it at the left edge.
Rect Image::AspectRect(const Rect& r) const {
    if (!sprite || sprite->size.x <= 0 || sprite->size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float aspect = sprite->size.x / sprite->size.y;
    RectTransform* rt = rectTransform();
    vec2 pivot = rt ? rt->pivot() : vec2(0.5f);
    // The rectangle is wider than the picture, so its height is the limit; otherwise the width is.
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * pivot.x, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * pivot.y, r.width, h};
}

void Image::Draw(ScreenRenderer& renderer, const glm::mat3& toScreen, float groupAlpha) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    ScreenPaint paint;
    // The paint only borrows the sprite; the image's shared_ptr keeps it alive during the draw.
    paint.sprite = sprite.get();
    paint.color = FinalColor(groupAlpha);
    paint.transform = toScreen;
    Rect r = rt->rect();
    // A sliced image keeps the whole rectangle, since its centre is there to stretch.
    if (preserveAspect && type != ImageType::Sliced) r = AspectRect(r);
    switch (type) {
        case ImageType::Simple:
            renderer.DrawQuad(r, paint);
            break;
        case ImageType::Sliced:
            // Without a border there is nothing to slice, and a pixelsPerUnit of zero would divide
            // by zero, so both cases draw a plain quad.
            if (sprite && sprite->hasBorder() && sprite->pixelsPerUnit > 0) {
                float units = ReferencePixelsPerUnit(*this) / sprite->pixelsPerUnit;
                // Zero or less counts as 1. With units at 1, a multiplier of 2 passes a border
                // scale of 0.5.
                float multiplier = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.0f;
                renderer.DrawSliced(r, paint, units / multiplier, fillCenter);
            } else {
                renderer.DrawQuad(r, paint);
            }
            break;
        case ImageType::Filled:
            // Zero or less draws nothing at all, and more than 1 draws as full.
            if (fillAmount > 0)
                renderer.DrawFilled(r, paint, fillMethod, std::clamp(fillAmount, 0.0f, 1.0f), fillOrigin,
                                    fillClockwise);
            break;
    }
}

MAKEOVER_ENUM(ImageType, {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced},
              {"Filled", ImageType::Filled});
MAKEOVER_ENUM(FillMethod, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
              {"Radial90", FillMethod::Radial90}, {"Radial180", FillMethod::Radial180},
              {"Radial360", FillMethod::Radial360});

MAKEOVER_COMPONENT(Image, Graphic) {
    type.Field("sprite", &Image::sprite).Optional();  // none: a plain coloured rectangle
    // "type" names the component in content, so the kind of image goes by another name.
    type.Field("imageType", &Image::type);
    type.Field("fillMethod", &Image::fillMethod);
    type.Field("fillAmount", &Image::fillAmount);
    type.Field("fillOrigin", &Image::fillOrigin);
    type.Field("fillClockwise", &Image::fillClockwise);
    type.Field("fillCenter", &Image::fillCenter);
    type.Field("preserveAspect", &Image::preserveAspect);
    type.Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
}
