#pragma once
#include "platform/ui/LayoutGroup.h"

// Children side by side, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    int MainAxis() const override { return 0; }
};
