/*
 * Clones a game object tree in two passes. CloneTree first builds the objects, transforms and
 * components, and notes in a CloneContext which copy stands for which original. Instantiate then
 * copies the field values and redirects references through that map. The fields must wait for the
 * second pass, because one may refer to an object that is cloned later. MatchingComponent works on
 * the finished copy and finds the counterpart of a component by its position in the tree.
 */
#include "platform/core/Instantiate.h"

#include <typeinfo>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"

namespace {
struct CloneContext {
    std::unordered_map<const Object*, Object*> map;
    std::vector<std::pair<const Component*, Component*>> pairs;
};

// The cast is tested before release(), so an object that turns out not to be a Transform is still
// freed by its unique_ptr, and a plain Transform is used instead.
std::unique_ptr<Transform> NewTransformLike(const Transform* t) {
    const TypeInfo* type = t->GetTypeInfo();
    if (type && type->createComponent) {
        std::unique_ptr<Component> c = type->createComponent();
        if (dynamic_cast<Transform*>(c.get()))
            return std::unique_ptr<Transform>(static_cast<Transform*>(c.release()));
    }
    return std::make_unique<Transform>();
}

GameObject* CloneTree(const GameObject* src, Transform* parent, bool isRoot, CloneContext& ctx) {
    std::unique_ptr<Transform> t = NewTransformLike(src->transform());
    t->CopyFrom(*src->transform());
    GameObject* dst = GameObject::New(isRoot ? src->name() + "(Clone)" : src->name(), parent, std::move(t));
    if (!src->activeSelf()) dst->SetActive(false);  // nothing has woken yet, so this only sets flags
    ctx.map[src] = dst;
    ctx.map[src->transform()] = dst->transform();
    for (const auto& c : src->components()) {
        // The transform was already made above. Destroyed components can still be listed until the
        // frame ends.
        if (c.get() == src->transform() || c->IsDestroyed()) continue;
        const TypeInfo* type = c->GetTypeInfo();
        // A component skipped here gets no map entry, so references to it in the copy keep
        // pointing at the original's component.
        if (!type || !type->createComponent) {
            Log::ErrorF("Failed to copy component '{}' of '{}': its type is not registered.",
                        typeid(*c).name(), src->Path());
            continue;
        }
        Component* copy = dst->AddComponent(type->createComponent());
        copy->SetEnabled(c->enabled());
        ctx.map[c.get()] = copy;
        ctx.pairs.emplace_back(c.get(), copy);
    }
    for (Transform* child : src->transform()->children()) {
        if (!child->IsDestroyed()) CloneTree(child->gameObject(), dst->transform(), false, ctx);
    }
    return dst;
}
}  // namespace

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    if (IsNull(original)) {
        Log::Error("Failed to instantiate 'none': the template is null or destroyed.");
        return nullptr;
    }
    World& world = World::Current();
    GameObject* root = nullptr;
    {
        // Spans both passes, so fields and references are in place before the scope closes.
        World::AwakeScope scope(world);
        CloneContext ctx;
        root = CloneTree(original, parent, true, ctx);
        for (const auto& [src, dst] : ctx.pairs) {
            const TypeInfo& type = *dst->GetTypeInfo();
            // FieldInfo::address expects a Component* turned into void*; starting from a derived
            // pointer could give another address.
            void* d = static_cast<Component*>(dst);
            const void* s = static_cast<const Component*>(src);
            CopyFields(type, d, s);
            type.ForEachField([&](const FieldInfo& f) {
                // After CopyFields the references still name the originals. With A cloned along
                // with its child B, a reference to B becomes B's copy, while one to an outside
                // object, or null, is not in the map and stays as it is.
                VisitRefs(*f.type, f.address(d), [&](Object* o) {
                    auto it = ctx.map.find(o);
                    return it == ctx.map.end() ? o : it->second;
                });
            });
        }
    }
    return root;
}

GameObject* Instantiate(const GameObject* original, const vec3& position, const quat& rotation,
                        Transform* parent) {
    GameObject* copy = Instantiate(original, parent);
    if (copy) {
        // World values, replacing the placement copied from the template; the local scale stays.
        copy->transform()->SetPosition(position);
        copy->transform()->SetRotation(rotation);
    }
    return copy;
}

namespace instantiate_detail {
Component* MatchingComponent(const GameObject* originalRoot, const Component* original,
                             GameObject* copyRoot) {
    if (!copyRoot) return nullptr;
    // The chain of sibling indices from the root down to the component's object.
    std::vector<int> chain;
    for (const Transform* t = original->transform(); t && t != originalRoot->transform(); t = t->parent()) {
        chain.push_back(t->GetSiblingIndex());
    }
    Transform* t = copyRoot->transform();
    // The chain was gathered upwards, so it is read backwards. For the second child of the root's
    // first child it holds 1, 0 and is walked as 0, then 1.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (*it >= t->childCount()) return nullptr;
        t = t->GetChild(*it);
    }
    const auto& src = original->gameObject()->components();
    const auto& dst = t->gameObject()->components();
    // Components that could not be copied are skipped in the copy; match by type and rank.
    int rank = 0;
    for (const auto& c : src) {
        if (c.get() == original) break;
        if (typeid(*c) == typeid(*original)) ++rank;
    }
    for (const auto& c : dst) {
        // rank drops only on a type match. For the second component of a type, rank is 1: the
        // first match lowers it to 0 and the next one is returned.
        if (typeid(*c) == typeid(*original) && rank-- == 0) return c.get();
    }
    return nullptr;
}
}  // namespace instantiate_detail
