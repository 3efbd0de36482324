/*
 * Turns the curves of a controller's clips into numbered slots, one per pair of part path and
 * property, and moves values between those slots and the live components. Bind has to run first:
 * it gives each curve a slot number, or -1 where nothing can be animated. Sample then fills a pose
 * by those numbers, Blend mixes one slot at a time, and Apply writes a pose out. Bindings, rest
 * values and poses share the numbering, so a pose passed in needs as many entries as rest().
 */
#include "platform/anim/AnimatorBindings.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/content/AssetDatabase.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace {
// A field of the right name but another kind counts as absent. The casts to Color and the asset
// calls below rely on this check.
const FieldInfo* FieldOf(Component& component, const char* name, FieldKind kind) {
    const TypeInfo* type = component.GetTypeInfo();
    const FieldInfo* field = type ? type->FindField(name) : nullptr;
    return field && field->type->kind == kind ? field : nullptr;
}

void* AddressOf(Component& component, const FieldInfo& field) {
    return field.address(static_cast<void*>(&component));
}

std::string PartPath(GameObject& root, const std::string& path) {
    return path.empty() ? root.Path() : root.Path() + "/" + path;
}
}  // namespace

void AnimatorBindings::Clear() {
    m_bindings.clear();
    m_rest.clear();
    m_index.clear();
    m_curveBindings.clear();
}

// Rest values are read from the parts as they stand at this call, so binding again in
// mid-animation takes the current pose as the rest pose.
void AnimatorBindings::Bind(GameObject& root, const AnimatorController& controller) {
    Clear();
    for (const auto& layer : controller.layers) {
        for (const auto& state : layer.states) {
            // A clip shared by several states is bound once, since a second pass would append its
            // curve numbers again.
            if (!state.clip || m_curveBindings.count(state.clip.get())) continue;
            // Runs parallel to the clip's curves: three curves of which the second has no part
            // give, for example, {0, -1, 1}.
            std::vector<int>& curves = m_curveBindings[state.clip.get()];
            for (const auto& curve : state.clip->curves)
                curves.push_back(BindingFor(root, curve.path, curve.property));
        }
    }
}

int AnimatorBindings::BindingFor(GameObject& root, const std::string& path, AnimatedProperty property) {
    const auto key = std::make_pair(path, property);
    // Clips that animate the same property of the same part share a slot. A stored -1 is found
    // here too, which keeps the warnings below to one per pair.
    if (auto it = m_index.find(key); it != m_index.end()) return it->second;
    const char* what = AnimationCurve::PropertyName(property);
    Transform* part = path.empty() ? root.transform() : root.transform()->Find(path);
    if (!part) {
        Log::WarningF("Failed to animate the {} of '{}': '{}' has no part at '{}'.", what,
                      PartPath(root, path), root.name(), path);
        return m_index[key] = -1;
    }
    Binding b;
    b.path = path;
    b.property = property;
    b.transform = part;
    PoseValue rest;
    if (property == AnimatedProperty::Sprite || property == AnimatedProperty::Alpha) {
        const char* fieldName = property == AnimatedProperty::Sprite ? "sprite" : "color";
        const FieldKind kind = property == AnimatedProperty::Sprite ? FieldKind::AssetRef : FieldKind::Color;
        for (const auto& c : part->gameObject()->components()) {
            if (c->IsDestroyed()) continue;
            // The first component with a matching field wins; without one, field stays null and
            // the check after the loop reports it.
            if ((b.field = FieldOf(*c, fieldName, kind))) {
                b.component = c.get();
                break;
            }
        }
        if (!b.field) {
            Log::WarningF("Failed to animate the {} of '{}': no component there has a \"{}\" field.", what,
                          PartPath(root, path), fieldName);
            return m_index[key] = -1;
        }
        void* value = AddressOf(*b.component, *b.field);
        if (property == AnimatedProperty::Sprite) {
            b.restSprite = b.field->type->getAsset(value);
        } else {
            rest.alpha = static_cast<Color*>(value)->a;
        }
    } else if (property == AnimatedProperty::Rotation) {
        rest.rot = part->localRotation();
    } else {
        rest.vec = property == AnimatedProperty::Position ? part->localPosition() : part->localScale();
    }
    // Both lists grow together, and only after every failure exit, so one index fits both and
    // unbound curves leave no gaps.
    m_bindings.push_back(std::move(b));
    m_rest.push_back(rest);
    return m_index[key] = static_cast<int>(m_bindings.size()) - 1;
}

void AnimatorBindings::Sample(const AnimationClip& clip, float time, std::vector<PoseValue>& pose,
                              std::vector<uint8_t>& animated) const {
    auto it = m_curveBindings.find(&clip);
    // A clip that was not bound leaves the pose and its marks untouched.
    if (it == m_curveBindings.end()) return;
    for (size_t i = 0; i < clip.curves.size(); ++i) {
        const int index = it->second[i];
        if (index < 0) continue;
        const AnimationCurve& curve = clip.curves[i];
        PoseValue& v = pose[static_cast<size_t>(index)];
        switch (curve.property) {
            case AnimatedProperty::Position:
            case AnimatedProperty::Scale:
                v.vec = curve.Evaluate(time);
                break;
            case AnimatedProperty::Rotation:
                // Keys are interpolated as Euler angles and converted afterwards, so linear keys
                // of 0 and 360 degrees pass through 180 for a full turn; between quaternions those
                // ends would be the same rotation.
                v.rot = Math::Euler(curve.Evaluate(time));
                break;
            case AnimatedProperty::Alpha:
                v.alpha = curve.Evaluate(time).x;
                break;
            case AnimatedProperty::Sprite:
                // The pose keeps a pointer, not a copy, so the string has to outlive the pose and
                // the binding that remembers it as shown.
                v.sprite = curve.SpriteAt(time);
                break;
        }
        animated[static_cast<size_t>(index)] = 1;
    }
}

void AnimatorBindings::Blend(size_t index, const PoseValue& from, const PoseValue& to, float t,
                             PoseValue& out) const {
    // The ends exactly, so a weight of 0 or 1 leaves no rounding behind.
    if (t >= 1) {
        out = to;
        return;
    }
    if (t <= 0) {
        out = from;
        return;
    }
    // Between the ends only the member that belongs to the slot's property is written. Alpha from
    // 1 to 0 at t 0.25 gives 1 + (0 - 1) * 0.25 = 0.75, while a sprite stays with `from` until t
    // reaches 0.5.
    switch (m_bindings[index].property) {
        case AnimatedProperty::Position:
        case AnimatedProperty::Scale:
            out.vec = glm::mix(from.vec, to.vec, t);
            break;
        case AnimatedProperty::Rotation:
            out.rot = glm::slerp(from.rot, to.rot, t);
            break;
        case AnimatedProperty::Alpha:
            out.alpha = from.alpha + (to.alpha - from.alpha) * t;
            break;
        case AnimatedProperty::Sprite:
            out.sprite = t >= 0.5f ? to.sprite : from.sprite;
            break;
    }
}

void AnimatorBindings::Apply(const std::vector<PoseValue>& pose) {
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        Binding& b = m_bindings[i];
        Transform* part = b.transform.Get();
        // A part can be gone since binding; its slot is skipped but keeps its number, so the
        // others still match the pose.
        if (!part) continue;
        const PoseValue& v = pose[i];
        switch (b.property) {
            case AnimatedProperty::Position:
                if (part->localPosition() != v.vec) part->SetLocalPosition(v.vec);
                break;
            case AnimatedProperty::Rotation:
                if (part->localRotation() != v.rot) part->SetLocalRotation(v.rot);
                break;
            case AnimatedProperty::Scale:
                if (part->localScale() != v.vec) part->SetLocalScale(v.vec);
                break;
            case AnimatedProperty::Alpha:
                if (Component* c = b.component.Get())
                    static_cast<Color*>(AddressOf(*c, *b.field))->a = v.alpha;
                break;
            case AnimatedProperty::Sprite:
                ApplySprite(b, v.sprite);
                break;
        }
    }
}

void AnimatorBindings::ApplySprite(Binding& b, const std::string* sprite) {
    Component* c = b.component.Get();
    // Compares with the id last applied, not with the component's field. Equal text behind
    // different pointers counts as the same, and two nulls mean the rest sprite is already
    // showing.
    const bool same = sprite == b.shownSprite || (sprite && b.shownSprite && *sprite == *b.shownSprite);
    if (!c || same) return;
    // Set before the load, so an id whose picture is missing is not tried again each frame while
    // it stays current.
    b.shownSprite = sprite;
    std::shared_ptr<Asset> asset = b.restSprite;
    if (sprite) {
        auto it = b.sprites.find(*sprite);
        if (it == b.sprites.end()) {
            // A missing picture logs once (the database remembers) and leaves the part as it is.
            it = b.sprites
                     .emplace(*sprite,
                              AssetDatabase::Of(World::Current()).Load(b.field->type->assetType, *sprite))
                     .first;
        }
        if (!it->second) return;
        asset = it->second;
    }
    b.field->type->setAsset(AddressOf(*c, *b.field), asset);
}
