#pragma once
#include "platform/ui/LayoutGroup.h"

// Children stacked from the top down.
class VerticalLayoutGroup : public LayoutGroup {
public:
    int MainAxis() const override { return 1; }
};
