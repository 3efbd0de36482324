/*
 * Hashes what a canvas's layout depends on into one 64-bit number. Of mixes in the canvas-wide
 * values, then AddTree walks the objects depth first, adding each one's placement, its components
 * and its active subtree. All values run through the same m_h, so their order counts as well as
 * their content. A setting that layout reads but that is not added here can change without moving
 * the number. Object addresses go in too, so numbers compare only within one run.
 */
#include "platform/ui/LayoutFingerprint.h"

#include <cstring>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

void LayoutFingerprint::Add(uint64_t v) {
    // The running hash feeds into its own next value, so the same two values added in the other
    // order give another result.
    m_h ^= v + 0x9e3779b97f4a7c15ULL + (m_h << 6) + (m_h >> 2);
    m_h *= 0x100000001b3ULL;
}

// Works on the bit pattern, not the numeric value: 0 and -0 count as different, while a NaN with
// unchanged bits counts as the same.
void LayoutFingerprint::Add(float v) {
    // memcpy, not std::bit_cast: the browser build's C++ library has no <bit> cast yet.
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Add(static_cast<uint64_t>(bits));
}

void LayoutFingerprint::Add(vec2 v) {
    Add(v.x);
    Add(v.y);
}

void LayoutFingerprint::Add(vec3 v) {
    Add(vec2(v));
    Add(v.z);
}

void LayoutFingerprint::Add(std::string_view s) {
    Add(static_cast<uint64_t>(std::hash<std::string_view>{}(s)));
}

void LayoutFingerprint::AddRect(const RectTransform& rt) {
    Add(rt.m_anchorMin);
    Add(rt.m_anchorMax);
    Add(rt.m_pivot);
    Add(rt.m_sizeDelta);
    Add(rt.m_anchoredPosition);
    // These last three are sync state rather than placement, so the number also moves when only
    // that state does.
    Add(rt.m_writtenLocal);
    Add(rt.m_syncedReference);
    Add(rt.m_synced);
}

namespace {
// The component types whose settings are hashed. A new type with settings that layout reads needs
// a kind, a cast in Classify and a branch in AddComponent; as Other, only its address, enabled and
// destroyed states count.
enum class Kind { Other, Label, Image, Group, Element, Fitter, Scaler };

Kind Classify(const Component* c) {
    if (dynamic_cast<const Label*>(c)) return Kind::Label;
    if (dynamic_cast<const Image*>(c)) return Kind::Image;
    if (dynamic_cast<const LayoutGroup*>(c)) return Kind::Group;
    if (dynamic_cast<const LayoutElement*>(c)) return Kind::Element;
    if (dynamic_cast<const ContentSizeFitter*>(c)) return Kind::Fitter;
    if (dynamic_cast<const CanvasScaler*>(c)) return Kind::Scaler;
    return Kind::Other;
}

// Most components are of a few dozen types and read nothing of layout: a failed cast chain for each
// would cost more than the layout it saves, so each type is classified once.
Kind KindOf(const Component* c) {
    // One table per thread, so no lock is needed. Entries are keyed by the exact dynamic type,
    // while Classify's casts also accept derived classes: a HorizontalLayoutGroup gets its own
    // entry with the kind Group.
    thread_local std::vector<std::pair<const std::type_info*, Kind>> known;
    const std::type_info* type = &typeid(*c);
    for (const auto& [t, kind] : known) {
        if (t == type) return kind;
    }
    known.emplace_back(type, Classify(c));
    return known.back().second;
}
}  // namespace

void LayoutFingerprint::AddComponent(const Component* c) {
    // Added for every kind, so attaching, replacing or disabling even an unrelated component moves
    // the number.
    Add(static_cast<const void*>(c));
    Add(c->enabled());
    Add(c->IsDestroyed());
    const Kind kind = KindOf(c);
    if (kind == Kind::Other) return;
    if (kind == Kind::Label) {
        const auto* label = static_cast<const Label*>(c);
        // Must come before the text is read, or a change of language would go unnoticed here. The
        // label's colour is left out, so a colour tween does not move the number.
        label->SyncText();
        Add(std::string_view(label->text));
        Add(static_cast<const void*>(label->font.get()));
        Add(label->fontSize);
        Add(static_cast<int>(label->alignment));
        Add(static_cast<int>(label->verticalAlignment));
        Add(label->wordWrap);
        Add(label->richText);
        Add(label->lineSpacing);
        Add(label->maxVisibleCharacters);
    } else if (kind == Kind::Image) {
        const auto* image = static_cast<const Image*>(c);
        const Sprite* sprite = image->sprite.get();
        Add(static_cast<const void*>(sprite));
        if (sprite) {
            // The address alone would miss a sprite whose size is changed in place.
            Add(sprite->size);
            Add(sprite->pixelsPerUnit);
        }
    } else if (kind == Kind::Group) {
        const auto* group = static_cast<const LayoutGroup*>(c);
        Add(group->MainAxis());
        Add(group->padding.left);
        Add(group->padding.right);
        Add(group->padding.top);
        Add(group->padding.bottom);
        Add(group->spacing);
        Add(static_cast<int>(group->childAlignment));
        Add(group->childControlWidth);
        Add(group->childControlHeight);
        Add(group->childForceExpandWidth);
        Add(group->childForceExpandHeight);
        Add(group->reverseArrangement);
    } else if (kind == Kind::Element) {
        const auto* e = static_cast<const LayoutElement*>(c);
        Add(e->ignoreLayout);
        Add(e->minWidth);
        Add(e->minHeight);
        Add(e->preferredWidth);
        Add(e->preferredHeight);
        Add(e->flexibleWidth);
        Add(e->flexibleHeight);
    } else if (kind == Kind::Fitter) {
        const auto* fitter = static_cast<const ContentSizeFitter*>(c);
        Add(static_cast<int>(fitter->horizontalFit));
        Add(static_cast<int>(fitter->verticalFit));
    } else if (kind == Kind::Scaler) {
        const auto* scaler = static_cast<const CanvasScaler*>(c);
        // Images size themselves by its pixels per unit.
        Add(scaler->referencePixelsPerUnit);
    }
}

void LayoutFingerprint::AddTree(const Transform* t) {
    const GameObject* g = t->gameObject();
    Add(static_cast<const void*>(t));
    Add(g->activeSelf());
    Add(g->IsDestroyed());
    // Layout reads no rotation or scale, so a pulsing button leaves its canvas alone.
    Add(t->localPosition());
    if (const auto* rt = dynamic_cast<const RectTransform*>(t)) AddRect(*rt);
    for (const auto& c : g->components()) {
        // The transform is one of its object's own components and was already added above.
        if (c.get() != t) AddComponent(c.get());
    }
    // Layout skips what is inactive, and every rectangle setter syncs the rectangles below it
    // itself; activating the object changes the number and lays it all out again.
    if (!g->activeSelf()) return;
    // The count marks where a subtree ends. A holding B under one parent gives the counts 1, 1, 0;
    // A and B side by side give 2, 0, 0.
    Add(static_cast<int>(t->children().size()));
    for (const Transform* child : t->children()) AddTree(child);
}

uint64_t LayoutFingerprint::Of(const Canvas& root) {
    LayoutFingerprint f;
    // Labels bake their text at the canvas's scale.
    f.Add(root.scaleFactor());
    // Labels add their fontSize without this scale, so a change of it shows only here.
    f.Add(Label::TextScale());
    f.Add(static_cast<int>(root.renderMode));
    // The parent rectangle lies outside the tree walked below, so its size has to be added
    // separately.
    if (const RectTransform* rt = root.rectTransform(); rt && rt->parentRect())
        f.Add(rt->parentRect()->rect().size());
    f.AddTree(root.transform());
    return f.m_h;
}
