#pragma once
// Runs layout (content size fitters and layout groups) over a tree: widths first, top down, then
// heights, so that wrapped text measures its height at its final width.
#include "platform/ui/LayoutGroup.h"

class RectTransform;

class LayoutRebuilder {
public:
    // Lays out the tree below `root` now (so positions can be read in the same frame).
    static void ForceRebuildLayoutImmediate(RectTransform* root);

    // What layout reads from an object along an axis: its group's totals, or its graphics' wishes,
    // with a LayoutElement's overrides applied.
    static LayoutSizes SizesOf(const RectTransform* element, int axis);
    // False for objects the parent's layout skips (inactive, or ignoreLayout).
    static bool TakesPartInLayout(const RectTransform* element);
};
