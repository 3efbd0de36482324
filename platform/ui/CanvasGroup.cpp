/*
 * Works out what the enabled groups on an object and its ancestors add up to. One upward walk
 * serves three queries: alpha multiplies the groups it meets, while the two flags stop at the
 * first group that says no.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

namespace {
// Walks the groups from the object up; `fn` returns false to stop early.
template <class F>
void ForEachGroup(const GameObject* object, F fn) {
    for (const GameObject* g = object; g;) {
        // Acted on only after the object's last group, so other groups on the same object still
        // count. A disabled group is skipped whole, its ignoreParentGroups included.
        bool stop = false;
        for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!fn(*group)) return;
            if (group->ignoreParentGroups) stop = true;
        }
        if (stop) return;
        Transform* p = g->transform()->parent();
        g = p ? p->gameObject() : nullptr;
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* object) {
    float a = 1;
    // Alpha 0.5 here and 0.5 on the parent give 0.25, or 0.5 if the group here ignores its
    // parents.
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableAt(const GameObject* object) {
    bool ok = true;
    // The assignment is also the return value: a false both records the answer and ends the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

MAKEOVER_COMPONENT(CanvasGroup, Component) {
    type.Field("alpha", &CanvasGroup::alpha);
    type.Field("interactable", &CanvasGroup::interactable);
    type.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    type.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}
