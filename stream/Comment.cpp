/*
 * Gives the bubble a random avatar when it starts and schedules its deactivation three seconds
 * later.
 */
#include "stream/Comment.h"

#include "platform/core/Reflect.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

MAKEOVER_COMPONENT(Comment, Component) {
    type.Field("AllAvatars", &Comment::AllAvatars)
        .Field("Avatar", &Comment::Avatar)
        .Method("DisableSelf", &Comment::DisableSelf);
}

void Comment::Start() {
    // The integer range excludes its upper bound, so size() itself is never drawn as an index.
    if (Avatar && !AllAvatars.empty())
        Avatar->sprite =
            AllAvatars[static_cast<size_t>(Random::Range(0, static_cast<int>(AllAvatars.size())))];
    Invoke("DisableSelf", 3.0f);
}

void Comment::DisableSelf() {
    gameObject()->SetActive(false);
}
