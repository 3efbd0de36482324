/*
 * Measures and places the children of a row or column, one axis at a time. Calculate adds up what
 * the children want and answers a parent's question about this group; SetChildrenAlongAxis shares
 * out the size the group really has. Both go through LayoutChildren and ChildSizes, so measuring
 * and placing agree on who takes part and what each child wants. A nested group is measured
 * through LayoutRebuilder::SizesOf, which calls its Calculate in turn. The group's own size along
 * the axis must be settled before its children are placed.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"

// Follows the order of the transform's children, without plain Transforms and those that sit
// layout out; the reversal comes after that filter.
std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children()) {
        auto* r = dynamic_cast<RectTransform*>(t);
        if (r && LayoutRebuilder::TakesPartInLayout(r)) out.push_back(r);
    }
    if (reverseArrangement) std::reverse(out.begin(), out.end());
    return out;
}

// A controlled child reports its layout wishes. An uncontrolled one has equal min and preferred,
// so it neither shrinks nor grows: 80 wide with force expand gives {80, 80, 1}, where the 1 widens
// only its cell.
LayoutSizes LayoutGroup::ChildSizes(RectTransform* child, int axis) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes s;
    if (control) {
        s = LayoutRebuilder::SizesOf(child, axis);
    } else {
        // A child left at its own size; one that fits itself is taken at the size it is about to get.
        float size = child->size()[axis];
        // The group is placed before its children's fitters run, so the child's current size may
        // be out of date here. An unconstrained axis keeps the current size.
        if (const auto* fitter = child->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
            LayoutSizes own = LayoutRebuilder::SizesOf(child, axis);
            if (fitter->FitFor(axis) == FitMode::MinSize) size = own.min;
            if (fitter->FitFor(axis) == FitMode::PreferredSize) size = own.preferred;
        }
        s = {size, size, 0};
    }
    // Raises the share to at least 1; a larger flexible size asked for by the child stays.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

// Sums along the main axis and takes the largest child across it. In a row, preferred widths 100
// and 50 with spacing 10 and padding 5 on both sides make 170.
LayoutSizes LayoutGroup::Calculate(int axis) const {
    std::vector<RectTransform*> children = LayoutChildren();
    LayoutSizes total;
    bool main = axis == MainAxis();
    for (RectTransform* c : children) {
        LayoutSizes s = ChildSizes(c, axis);
        if (main) {
            total.min += s.min;
            total.preferred += s.preferred;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The size is unsigned, so the check also keeps size() - 1 from wrapping round for a group
    // without children.
    if (main && children.size() > 1) {
        float gaps = spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.min += PaddingTotal(axis);
    total.preferred = std::max(total.preferred + PaddingTotal(axis), total.min);
    return total;
}

// Gives 0, 0.5 or 1 as the part of the spare room left before the child. It relies on the order of
// the enum: MiddleRight is 5, so column 2 gives 1 across and row 1 gives 0.5 down.
float LayoutGroup::AlignmentOn(int axis) const {
    int a = static_cast<int>(childAlignment);
    // Columns: left, centre, right. Rows, counted from the top: upper, middle, lower.
    const int column = a % 3;
    const int row = a / 3;
    return static_cast<float>(axis == 0 ? column : row) * 0.5f;
}

void LayoutGroup::SetChildrenAlongAxis(int axis) const {
    auto* self = dynamic_cast<RectTransform*>(transform());
    if (!self) return;
    std::vector<RectTransform*> children = LayoutChildren();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float size = self->size()[axis];
    float inner = size - PaddingTotal(axis);
    RectTransform::Edge edge = axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top;
    float align = AlignmentOn(axis);

    if (axis != MainAxis()) {
        for (RectTransform* c : children) {
            LayoutSizes s = ChildSizes(c, axis);
            // A flexible child fills the inner size and others stop at their preferred size, but
            // none goes below its min. With inner 200, min 50 and preferred 120 that is 200 or
            // 120. Taking max(inner, min) keeps the upper bound from falling under the lower one,
            // which std::clamp requires.
            float childSize =
                control ? std::clamp(inner, s.min, s.flexible > 0 ? std::max(inner, s.min) : s.preferred)
                        : c->size()[axis];
            // With start padding 10, inner 200, a child of 120 and centring, the child starts at
            // 10 + 80 * 0.5 = 50.
            float pos = PaddingStart(axis) + (inner - childSize) * align;
            c->SetInsetAndSizeFromParentEdge(edge, pos, childSize);
        }
        return;
    }

    LayoutSizes total = Calculate(axis);
    float lerp = 1, perFlexible = 0;  // lerp: from min (0) to preferred (1) sizes
    // The totals include padding and gaps, so they compare with the full size, not inner. With min
    // 100, preferred 200 and size 150, lerp is 0.5 and each child gets half of its way from min to
    // preferred. Below min it stays 0 and the children run past the end.
    if (size < total.preferred) {
        float range = total.preferred - total.min;
        lerp = range > 0 ? std::clamp((size - total.min) / range, 0.0f, 1.0f) : 0.0f;
    } else if (total.flexible > 0) {
        // Spare room per unit of flexible size: 60 over a total of 3 gives 20, so a child with
        // flexible 2 gains 40.
        perFlexible = (size - total.preferred) / total.flexible;
    }
    float pos = PaddingStart(axis);
    // Spare room goes to the flexible children; with none, the block moves by the alignment.
    if (total.flexible == 0 && size > total.preferred) pos += (size - total.preferred) * align;
    for (RectTransform* c : children) {
        LayoutSizes s = ChildSizes(c, axis);
        float cell = s.min + (s.preferred - s.min) * lerp + s.flexible * perFlexible;
        if (control) {
            c->SetInsetAndSizeFromParentEdge(edge, pos, cell);
        } else {
            float own = c->size()[axis];
            // An uncontrolled child keeps its size and is aligned inside its cell: 80 in a cell of
            // 120, centred, moves in by 20.
            c->SetInsetAndSizeFromParentEdge(edge, pos + (cell - own) * align, own);
        }
        // Steps by the cell, not the child's size, so the next child starts after any room left in
        // this one.
        pos += cell + spacing;
    }
}

MAKEOVER_RECORD(RectPadding) {
    type.Field("left", &RectPadding::left);
    type.Field("right", &RectPadding::right);
    type.Field("top", &RectPadding::top);
    type.Field("bottom", &RectPadding::bottom);
}

MAKEOVER_ENUM(ChildAlignment, {"UpperLeft", ChildAlignment::UpperLeft},
              {"UpperCenter", ChildAlignment::UpperCenter}, {"UpperRight", ChildAlignment::UpperRight},
              {"MiddleLeft", ChildAlignment::MiddleLeft}, {"MiddleCenter", ChildAlignment::MiddleCenter},
              {"MiddleRight", ChildAlignment::MiddleRight}, {"LowerLeft", ChildAlignment::LowerLeft},
              {"LowerCenter", ChildAlignment::LowerCenter}, {"LowerRight", ChildAlignment::LowerRight});

MAKEOVER_COMPONENT(LayoutGroup, Component) {
    type.Field("padding", &LayoutGroup::padding);
    type.Field("spacing", &LayoutGroup::spacing);
    type.Field("childAlignment", &LayoutGroup::childAlignment);
    type.Field("childControlWidth", &LayoutGroup::childControlWidth);
    type.Field("childControlHeight", &LayoutGroup::childControlHeight);
    type.Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth);
    type.Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight);
    type.Field("reverseArrangement", &LayoutGroup::reverseArrangement);
}
// The row and column types register with LayoutGroup as base and add no fields of their own.
MAKEOVER_COMPONENT(VerticalLayoutGroup, LayoutGroup) {}
MAKEOVER_COMPONENT(HorizontalLayoutGroup, LayoutGroup) {}
