#include "widgets/PieceVisualPool.h"

#include <vector>

#include "platform/content/Prefab.h"
#include "platform/core/Instantiate.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "widgets/PrefabPool.h"

namespace Dazzlet {

namespace {
// Gives `copy` and its tree what the template holds where a piece's play may have changed it:
// placement, active flags, pictures, tints, draw order, switched-off parts and live particles.
// Tweens are killed where pieces put them: on the root and its components (each kill walks every
// running tween, and a drag dims the whole board, so not on every part).
void ResetLike(GameObject* copy, const GameObject* original, bool root) {
    Transform* t = copy->transform();
    if (root) Tweens::Kill(copy);
    const Transform* o = original->transform();
    t->SetLocalPosition(o->localPosition());
    t->SetLocalRotation(o->localRotation());
    t->SetLocalScale(o->localScale());

    // Copies hold the template's components in its order.
    const auto& from = original->components();
    const auto& to = copy->components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i) {
        if (to[i].get() == t) continue;
        to[i]->SetEnabled(from[i]->enabled());
        if (auto* r = dynamic_cast<Renderer*>(to[i].get()))
            r->sortingOrder = static_cast<const Renderer*>(from[i].get())->sortingOrder;
        if (auto* s = dynamic_cast<SpriteRenderer*>(to[i].get())) {
            const auto* f = static_cast<const SpriteRenderer*>(from[i].get());
            s->sprite = f->sprite;
            s->color = f->color;
            s->flipX = f->flipX;
            s->flipY = f->flipY;
        }
        if (auto* p = dynamic_cast<ParticleSystem*>(to[i].get())) {
            p->Stop(true);
            p->sprites = static_cast<const ParticleSystem*>(from[i].get())->sprites;
        }
    }
    for (int i = 0; i < t->childCount() && i < o->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        const GameObject* source = o->GetChild(i)->gameObject();
        child->SetActive(source->activeSelf());
        ResetLike(child, source, false);
    }
}
}  // namespace

// One template's copies; a new one is made under the piece that asks, as Instantiate makes it.
struct PieceVisualPool::Shelf : PrefabPool {
    Shelf(std::shared_ptr<Prefab> from, GameObject* holder)
        : PrefabPool(from->root(), holder), source(std::move(from)) {}

    std::shared_ptr<Prefab> source;  // kept alive: the shelves are found by its address
    Transform* owner = nullptr;
    int* created = nullptr;

protected:
    GameObject* CreateNew() override {
        ++*created;
        return Instantiate(source, owner);
    }
    void ProcessNew(GameObject*) override {}
    void OnGetFromPool(GameObject* obj) override {
        // Placed before it wakes, so it appears as a new copy would, in the same frame.
        obj->transform()->SetParent(owner, false);
        const Transform* o = prefab->transform();
        obj->transform()->SetLocalPosition(o->localPosition());
        obj->transform()->SetLocalRotation(o->localRotation());
        obj->transform()->SetLocalScale(o->localScale());
        obj->SetActive(true);
    }
    void OnReturnToPool(GameObject* obj) override {
        obj->SetActive(false);
        ResetLike(obj, prefab.Get(), true);
        if (parent) obj->transform()->SetParent(parent->transform(), false);
    }
};

PieceVisualPool::PieceVisualPool(GameObject* holder) : m_holder(holder) {}

PieceVisualPool::~PieceVisualPool() = default;

GameObject* PieceVisualPool::Get(const std::shared_ptr<Prefab>& prefab, Transform* owner) {
    if (!prefab || !prefab->root()) return nullptr;
    std::unique_ptr<Shelf>& shelf = m_shelves[prefab.get()];
    if (!shelf) {
        shelf = std::make_unique<Shelf>(prefab, m_holder.Get());
        shelf->created = &m_created;
    }
    if (shelf->countInactive() == 0) {
        // Visuals destroyed with their pieces never come back; forget them before making more.
        std::erase_if(m_out, [](const auto& entry) { return !entry.second.visual; });
    }
    shelf->owner = owner;
    GameObject* visual = shelf->Get();
    if (visual) m_out[visual] = Out{Ref<GameObject>(visual), shelf.get()};
    return visual;
}

void PieceVisualPool::Return(GameObject* visual) {
    if (!visual) return;
    auto it = m_out.find(visual);
    if (it == m_out.end() || !it->second.visual) {
        Destroy(visual);
        return;
    }
    Shelf* shelf = it->second.shelf;
    m_out.erase(it);
    shelf->Return(visual);
}

}  // namespace Dazzlet
