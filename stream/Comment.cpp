/*
 * Gives a stream bubble a random avatar, switches it off after three seconds, and decides from
 * tags whether a comment suits the current facts. Fits is static and needs no running bubble.
 */
#include "stream/Comment.h"

#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

MAKEOVER_COMPONENT(Comment, Component) {
    type.Field("AllAvatars", &Comment::AllAvatars)
        .Field("Avatar", &Comment::Avatar)
        .Field("Tags", &Comment::Tags)
        .Optional()
        .Method("DisableSelf", &Comment::DisableSelf);
}

void Comment::Start() {
    if (Avatar && !AllAvatars.empty())
        Avatar->sprite =
            AllAvatars[static_cast<size_t>(Random::Range(0, static_cast<int>(AllAvatars.size())))];
    // Found by name, so the string must match the method registered above.
    Invoke("DisableSelf", 3.0f);
}

void Comment::DisableSelf() {
    gameObject()->SetActive(false);
}

bool Comment::Fits(const std::vector<std::string>& tags, const std::set<std::string>& facts) {
    for (const std::string& tag : tags) {
        const bool negated = !tag.empty() && tag[0] == '!';
        bool any = false;
        size_t from = negated ? 1 : 0;
        while (from <= tag.size()) {
            size_t bar = tag.find('|', from);
            if (bar == std::string::npos) bar = tag.size();
            if (facts.count(tag.substr(from, bar - from))) any = true;
            from = bar + 1;
        }
        // With "hair" among the facts, "!hair" sets both flags and rejects the comment;
        // "couch|window" passes with only "window" present.
        if (any == negated) return false;
    }
    return true;
}
