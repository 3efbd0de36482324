#pragma once
// A board's theme: one template a piece kind, named as content names it. Each board's theme
// (Dazzlet::DotsTheme, MergeGame::MergeTheme) is a thin type holding the templates and one table of
// its kinds, which gives both the fields content binds and the lookup, so the two never disagree.
#include <memory>
#include <span>

#include "platform/content/Prefab.h"
#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/render/SpriteRenderer.h"

template <class Theme, class Kind>
struct ThemeSlot {
    Kind kind;
    const char* name;  // the field's name in content
    std::shared_ptr<Prefab> Theme::*prefab;
};

template <class Theme, class Kind>
class PieceTheme : public Asset {
public:
    using Slot = ThemeSlot<Theme, Kind>;

    // Empty; what a puzzle points at until its scene's theme is applied.
    static inline const std::shared_ptr<Theme> defaultTheme = std::make_shared<Theme>();

    // None for EMPTY and values outside the enumeration.
    std::shared_ptr<Prefab> FromDotType(Kind type) const {
        for (const Slot& slot : Theme::Slots()) {
            if (slot.kind == type) return static_cast<const Theme&>(*this).*slot.prefab;
        }
        return nullptr;
    }

    // The picture on the root image renderer of that kind's template, or none.
    std::shared_ptr<Sprite> GetSpriteForType(Kind type) const {
        std::shared_ptr<Prefab> prefab = FromDotType(type);
        GameObject* root = prefab ? prefab->root() : nullptr;
        auto* renderer = root ? root->GetComponent<SpriteRenderer>() : nullptr;
        return renderer ? renderer->sprite : nullptr;
    }

    // Every kind's template as a field, for the theme's registration.
    static void RegisterSlots(TypeBuilder<Theme>& type) {
        for (const Slot& slot : Theme::Slots()) type.Field(slot.name, slot.prefab);
    }
};
