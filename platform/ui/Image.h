#pragma once
// A picture or a plain colour over the rectangle: stretched, nine-sliced, or filled by an amount
// (horizontal, vertical or radial); optionally kept at the picture's aspect.
#include <memory>

#include "platform/render/ScreenRenderer.h"
#include "platform/ui/Graphic.h"

class Sprite;

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool fillCenter = true;
    bool preserveAspect = false;
    // Larger values make the slice borders thinner.
    float pixelsPerUnitMultiplier = 1;

    // Sizes the rectangle to the picture's authored size in canvas units.
    void SetNativeSize();
    // The picture's authored size in canvas units (zero without a picture).
    vec2 NativeSize() const;

    void Draw(ScreenRenderer& renderer, const glm::mat3& toScreen, float groupAlpha) override;
    float PreferredSize(int axis) const override { return NativeSize()[axis]; }
    bool HasLayoutSize() const override { return sprite != nullptr; }

    // The part of `r` the picture covers when its aspect is kept.
    Rect AspectRect(const Rect& r) const;
};
