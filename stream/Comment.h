#pragma once
// One comment bubble of the stream: a random viewer avatar, gone again after a few seconds.
#include <memory>
#include <vector>

#include "platform/core/Core.h"

class Image;
class Sprite;

class Comment : public Component {
public:
    std::vector<std::shared_ptr<Sprite>> AllAvatars;
    Ref<Image> Avatar;

    void Start() override;
    // Only deactivated: the next stream destroys the old bubbles with the holder's children.
    void DisableSelf();
};
