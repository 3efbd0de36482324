#pragma once
// Stacks the active children of its rectangle in a row or a column: padding inside the edges, spacing
// between children, the block aligned by childAlignment. Children's sizes along an axis are taken from
// their layout wishes when the group controls that axis (flexible space shared out), or kept as they
// are; childForceExpand gives every child a share of the spare space (its cell grows, and a controlled
// child grows with it). Laid out again every frame before pointer events and drawing, or at once with
// LayoutRebuilder::ForceRebuildLayoutImmediate.
#include <vector>

#include "platform/core/Component.h"

class RectTransform;

struct RectPadding {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

enum class ChildAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
};

class LayoutGroup : public Component {
public:
    RectPadding padding;
    float spacing = 0;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    // 0: children side by side, left to right; 1: stacked from the top down.
    virtual int MainAxis() const = 0;

    // The children it lays out, in order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Its own wishes along an axis, padding included.
    LayoutSizes Calculate(int axis) const;
    // Places (and, when controlled, sizes) the children along an axis inside its current rectangle.
    void SetChildrenAlongAxis(int axis) const;

private:
    LayoutSizes ChildSizes(RectTransform* child, int axis) const;
    float PaddingStart(int axis) const {
        return axis == 0 ? static_cast<float>(padding.left) : static_cast<float>(padding.top);
    }
    float PaddingTotal(int axis) const {
        return axis == 0 ? static_cast<float>(padding.left + padding.right)
                         : static_cast<float>(padding.top + padding.bottom);
    }
    float AlignmentOn(int axis) const;
};
