/*
 * Registers the fields of a stream kind with the reflection layer, each under its member name,
 * with Asset as the base type.
 */
#include "core/StreamData.h"

#include "platform/core/Reflect.h"
#include "platform/render/Sprite.h"

MAKEOVER_ASSET(StreamData, Asset) {
    type.Field("StreamTitle", &StreamData::StreamTitle);
    type.Field("StreamType", &StreamData::StreamType);
    type.Field("StreamName", &StreamData::StreamName);
    type.Field("Price", &StreamData::Price);
    type.Field("AnimationType", &StreamData::AnimationType);
    type.Field("Icon", &StreamData::Icon);
}
