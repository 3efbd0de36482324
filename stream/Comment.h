#pragma once
// One comment bubble of the stream: a random viewer avatar, gone again after a few seconds.
// `Tags` say when the comment fits: every entry must hold, an entry holds when one of its
// "|"-separated names is among what she has on and in her room ("shoe", "couch|window"), and an
// entry with a leading "!" holds when none is ("!hair"). A comment without tags always fits.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class Sprite;

class Comment : public Component {
public:
    std::vector<std::shared_ptr<Sprite>> AllAvatars;
    Ref<Image> Avatar;
    std::vector<std::string> Tags;

    static bool Fits(const std::vector<std::string>& tags, const std::set<std::string>& facts);

    void Start() override;
    // Only deactivated: the next stream destroys the old bubbles with the holder's children.
    void DisableSelf();
};
