#pragma once
// Overrides of what layout groups and size fitters read from an object: minimum, preferred and
// flexible sizes (negative: not overridden), or left out of its parent's layout altogether.
#include "platform/core/Component.h"

class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
};
