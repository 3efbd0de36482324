#pragma once
// Sizes its own rectangle to what its content asks for (a layout group's total, a label's text),
// along the axes it is told to.
#include "platform/core/Component.h"

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    FitMode FitFor(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
};
