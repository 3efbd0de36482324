#pragma once
// The visuals of a board's pieces, one pool per template: a piece changing kind hands its visual
// back and takes one of the new kind, which looks as a fresh copy of the template would.
#include <memory>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class Prefab;

namespace Dazzlet {

class PrefabPool;

class PieceVisualPool {
public:
    // Idle visuals wait, inactive, under `holder`.
    explicit PieceVisualPool(GameObject* holder);
    ~PieceVisualPool();
    PieceVisualPool(const PieceVisualPool&) = delete;
    PieceVisualPool& operator=(const PieceVisualPool&) = delete;

    // A copy of the template under `owner`, at its origin, unrotated in the world and at the
    // template's scale, as Instantiate(prefab, vec3(0), quat(1, 0, 0, 0), owner) places it.
    GameObject* Get(const std::shared_ptr<Prefab>& prefab, Transform* owner);
    // Kills its tweens and gives it the template's state again before it waits; a visual this
    // pool did not hand out is destroyed.
    void Return(GameObject* visual);

    // Copies made so far, of every template.
    int created() const { return m_created; }

private:
    struct Shelf;
    Ref<GameObject> m_holder;
    std::unordered_map<const Prefab*, std::unique_ptr<Shelf>> m_shelves;
    struct Out {
        Ref<GameObject> visual;  // null once destroyed with its piece
        Shelf* shelf = nullptr;
    };
    std::unordered_map<const GameObject*, Out> m_out;  // the visuals handed out
    int m_created = 0;
};

}  // namespace Dazzlet
