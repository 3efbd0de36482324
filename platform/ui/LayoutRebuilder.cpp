/*
 * Walks a tree of rectangles once per axis, fitting each to its content and then letting its group
 * place the children. SizesOf supplies the wishes for both steps and recurses through
 * LayoutGroup::Calculate for nested groups, so sizes are gathered from below while placement goes
 * from the top down.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace {
// The first enabled group counts; further ones on the same object are ignored.
LayoutGroup* GroupOf(const RectTransform* r) {
    for (LayoutGroup* g : r->gameObject()->GetComponents<LayoutGroup>()) {
        if (g->enabled()) return g;
    }
    return nullptr;
}

void FitAndPlace(RectTransform* r, int axis) {
    if (!r->gameObject()->activeInHierarchy()) return;
    if (auto* fitter = r->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
        FitMode mode = fitter->FitFor(axis);
        if (mode != FitMode::Unconstrained) {
            LayoutSizes s = LayoutRebuilder::SizesOf(r, axis);
            float wanted = mode == FitMode::MinSize ? s.min : s.preferred;
            // Setting the size refreshes every rectangle below, so a difference within rounding is
            // left alone.
            if (std::abs(r->size()[axis] - wanted) > 1e-4f)
                r->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), wanted);
        }
    }
    // The order matters: the group needs its own fitted size, and the children need the sizes it
    // gives them before they lay out their own content. Children with ignoreLayout are still
    // visited for their own sake.
    if (LayoutGroup* g = GroupOf(r)) g->SetChildrenAlongAxis(axis);
    for (Transform* t : r->children()) {
        if (auto* c = dynamic_cast<RectTransform*>(t)) FitAndPlace(c, axis);
    }
}
}  // namespace

bool LayoutRebuilder::TakesPartInLayout(const RectTransform* element) {
    if (!element->gameObject()->activeInHierarchy()) return false;
    const auto* e = element->GetComponent<LayoutElement>();
    return !(e && e->enabled() && e->ignoreLayout);
}

LayoutSizes LayoutRebuilder::SizesOf(const RectTransform* element, int axis) {
    LayoutSizes s;
    // With a group present the object's own graphics are not asked, so a background image does not
    // widen it.
    if (LayoutGroup* g = GroupOf(element)) {
        s = g->Calculate(axis);
    } else {
        for (Graphic* graphic : element->gameObject()->GetComponents<Graphic>()) {
            if (!graphic->enabled() || !graphic->HasLayoutSize()) continue;
            s.min = std::max(s.min, graphic->MinSize(axis));
            s.preferred = std::max(s.preferred, graphic->PreferredSize(axis));
        }
    }
    if (const auto* e = element->GetComponent<LayoutElement>(); e && e->enabled()) {
        float min = axis == 0 ? e->minWidth : e->minHeight;
        float preferred = axis == 0 ? e->preferredWidth : e->preferredHeight;
        float flexible = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        // An override replaces the wish, even with a smaller value; 0 counts as set.
        if (min >= 0) s.min = min;
        if (preferred >= 0) s.preferred = preferred;
        if (flexible >= 0) s.flexible = flexible;
    }
    // Overrides can leave preferred under min: min 200 with preferred 120 becomes 200 for both.
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    for (int axis = 0; axis < 2; ++axis) FitAndPlace(root, axis);
}
