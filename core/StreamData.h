#pragma once
// One kind of live stream: its caption on the selection menu and the dance the avatar plays.
#include <memory>
#include <string>

#include "core/ContentEnums.h"
#include "platform/core/Asset.h"

class Sprite;

class StreamData : public Asset {
public:
    std::string StreamTitle;
    ::StreamType StreamType = ::StreamType::NONE;
    std::string StreamName;
    int Price = 0;
    ::AnimationType AnimationType = ::AnimationType::NONE;
    std::shared_ptr<Sprite> Icon;
};
