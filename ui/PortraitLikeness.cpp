/*
 * Rebuilds a character's world sprites as UI images inside this object's rectangle, framed on the
 * head. Show measures each visible sprite under Source, works out one scale from the head and lays
 * the parts out on a pool of child images. The result is a snapshot: later changes to Source
 * appear only after another Show. The return value tells the caller whether there is anything to
 * see.
 */
#include "ui/PortraitLikeness.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/render/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

MAKEOVER_COMPONENT(PortraitLikeness, Component) {
    type.Field("Source", &PortraitLikeness::Source);
}

namespace {
struct Part {
    const SpriteRenderer* renderer;
    Rect world;  // the quad's bounds in the world's x and y
    bool mirrored;
};
// Needs a renderer with a sprite. All four corners go through the transform, so a rotated or
// negatively scaled quad still gets correct bounds.
Part Measure(const SpriteRenderer* r) {
    const Transform* t = r->transform();
    const vec2 extent = r->drawnSize();
    const vec2 pivot = r->sprite->pivot;
    vec2 lo(1e9f), hi(-1e9f);
    for (float cx : {0.0f, 1.0f}) {
        for (float cy : {0.0f, 1.0f}) {
            const vec3 p = t->TransformPoint(vec3((cx - pivot.x) * extent.x, (cy - pivot.y) * extent.y, 0));
            lo = glm::min(lo, vec2(p));
            hi = glm::max(hi, vec2(p));
        }
    }
    // She faces the camera turned about her height: her pictures' x runs the other way on screen.
    const bool turned = t->TransformPoint(vec3(1, 0, 0)).x < t->TransformPoint(vec3(0)).x;
    // A turn and a flip cancel out, so the picture is mirrored only when exactly one of them
    // applies.
    return {r, Rect::MinMax(lo.x, lo.y, hi.x, hi.y), turned != r->flipX};
}
}  // namespace

bool PortraitLikeness::Show() {
    auto* frame = dynamic_cast<RectTransform*>(transform());
    std::vector<Part> parts;
    if (Source && frame) {
        for (const SpriteRenderer* r : Source->gameObject()->GetComponentsInChildren<SpriteRenderer>()) {
            if (r->enabled() && r->sprite && r->color.a > 0.05f && r->gameObject()->activeInHierarchy())
                parts.push_back(Measure(r));
        }
    }
    // The order decides which pooled image each part takes; a stable sort keeps parts of equal
    // sortingOrder in the order they were found.
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
    });
    Rect bounds;
    for (const Part& p : parts) {
        bounds = bounds.empty()
                     ? p.world
                     : Rect::MinMax(
                           std::min(bounds.xMin(), p.world.xMin()), std::min(bounds.yMin(), p.world.yMin()),
                           std::max(bounds.xMax(), p.world.xMax()), std::max(bounds.yMax(), p.world.yMax()));
    }
    // Framed on her head: its width most of the portrait's, its top near the portrait's top; the rest
    // (long hair, the neck) runs down and is cut at the portrait's edge.
    Rect head = bounds;
    if (const Transform* h = Source ? Source->Find("Head") : nullptr) {
        for (const Part& p : parts) {
            if (p.renderer->transform() == h) head = p.world;
        }
    }
    const vec2 room = frame ? frame->size() : vec2(0);
    // The tighter of the two limits wins: in a 200 by 300 frame, a 2 by 3 head allows 156 / 2 = 78
    // and 186 / 3 = 62, so the scale is 62. An empty head gives 0, which avoids the division and
    // hides every part.
    const float scale =
        head.empty() ? 0 : std::min(room.x * 0.78f / head.width, room.y * 0.62f / head.height);
    const vec2 top(head.center().x, head.yMax());
    const float topAt = room.y * 0.94f;
    // The pool only grows; images beyond the current number of parts are deactivated below and
    // reused by a later Show.
    while (m_parts.size() < parts.size()) {
        GameObject* go = GameObject::New("Part", transform(), std::make_unique<RectTransform>());
        Image* image = go->AddComponent<Image>();
        image->raycastTarget = false;
        m_parts.emplace_back(image);
    }
    for (size_t i = 0; i < m_parts.size(); ++i) {
        Image* image = m_parts[i].Get();
        if (!image) continue;
        const bool used = i < parts.size() && scale > 0;
        image->gameObject()->SetActive(used);
        if (!used) continue;
        const Part& p = parts[i];
        image->sprite = p.renderer->sprite;
        image->color = p.renderer->color;
        RectTransform* rect = image->rectTransform();
        rect->SetAnchors(vec2(0.5f, 0), vec2(0.5f, 0));
        rect->SetPivot(vec2(0.5f));
        rect->SetSizeDelta(vec2(p.world.width, p.world.height) * scale);
        // Measured from the frame's bottom centre. In the example above the head's centre lies 1.5
        // under its top, so it lands at 282 - 93 = 189.
        rect->SetAnchoredPosition(
            vec2((p.world.center().x - top.x) * scale, topAt + (p.world.center().y - top.y) * scale));
        rect->SetLocalScale(vec3(p.mirrored ? -1.0f : 1.0f, 1, 1));
    }
    return scale > 0 && !parts.empty();
}
