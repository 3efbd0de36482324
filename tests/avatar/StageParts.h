#pragma once
// Small pieces of the stage for the avatar, room and day loop tests.
#include <string>

#include "avatar/ItemHolder.h"
#include "platform/render/ParticleSystem.h"

// A holder of `type` with `variants` child objects "<name>0", "<name>1", ...
inline ItemHolder* NewHolder(const std::string& name, ItemType type, int variants,
                             GameObject* parent = nullptr) {
    GameObject* go = GameObject::New(name, parent ? parent->transform() : nullptr);
    auto* holder = go->AddComponent<ItemHolder>();
    holder->ItemType = type;
    for (int i = 0; i < variants; ++i)
        holder->ItemList.emplace_back(GameObject::New(name + std::to_string(i), go->transform()));
    return holder;
}

// A particle effect that waits to be played.
inline ParticleSystem* QuietEffect(const std::string& name) {
    GameObject* go = GameObject::New(name);
    go->SetActive(false);
    auto* effect = go->AddComponent<ParticleSystem>();
    effect->playOnAwake = false;
    go->SetActive(true);
    return effect;
}
