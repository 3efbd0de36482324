#pragma once
// The catalogue's enumerations. Their names are text too: ItemType names go into saved price keys
// and analytics events, AnimationType names are the avatar's animation triggers. DotType and
// MergeType values are stored in layouts and saved grids and never change.
#include <cstdint>
#include <string>

enum class ItemType : int32_t {
    NONE = 0,
    FACE = 1,
    HAIR = 2,
    HOODIE = 3,
    SKIRT = 4,
    SHIRT = 5,
    SHORT = 6,
    SHOE = 7,
    DRESSER = 8,
    WINDOW = 9,
    COUCH = 10,
    LIGHT = 11,
    WALLART = 12,
    ROOM_CLEAR = 13,
    FACE_CLEAR = 14,
    CLOTH_CLEAR = 15,
};

enum class ViewType : int32_t {
    NONE = 0,
    FACE = 1,
    BODY = 2,
    FOOT = 3,
    PUZZLE = 4,
    MENU = 5,
    ROOM = 6,
    COUCH = 7,
    DRESSER = 8,
    WINDOW = 9,
    WALLART = 10,
    LIVE = 11,
    MERGE = 12,
    LIGHT = 13,
};

enum class StreamType : int32_t {
    NONE = 0,
    SALSA_DANCING = 1,
    RUMBA_DANCING = 2,
    HIPHOP_DANCING = 3,
    SILLY_DANCING = 4,
};

enum class AnimationType : int32_t {
    NONE = 0,
    KISS = 1,
    EXCITED = 2,
    HAPPY = 3,
    IDLE = 4,
    UPSET = 5,
    IDLE_MOVE = 6,
    LOOK_AROUND = 7,
    LOOK_ROOM = 8,
    SALSA_DANCING = 9,
    RUMBA_DANCING = 10,
    HIPHOP_DANCING = 11,
    SILLY_DANCING = 12,
    DANCE_END = 13,
    CRY = 14,
};

enum class GameState : int32_t { NONE = 0, MAKEOVER = 1, STREAM = 2, HOME = 3 };

enum class TutorialType : int32_t { NONE = 0, INTO = 1, MAKEOVER = 2, CLEAR = 3, SELECT = 4, LIVE = 5 };

enum class DotType : uint8_t {
    EMPTY = 0,
    BLUE = 1,
    GREEN = 2,
    ORANGE = 3,
    PINK = 4,
    PURPLE = 5,
    RED = 6,
    BREAKABLE = 7,
    PIGGY = 8,
    STONE = 9,
};

enum class MergeType : uint8_t {
    EMPTY = 0,
    STONE = 1,
    GLOVES = 2,
    CLEANER = 3,
    BROOM = 4,
    VACUME = 5,
    BUCKET = 6,
    WASHING_MACHINE = 7,
    CLOTHES = 8,
    WEARDROBE = 9,
    CHAIR = 10,
    SOFA = 11,
    DOUBLE_SOFA = 12,
    LAMP = 13,
    DRESSER = 14,
    FRIDGE = 15,
    MONITOR = 16,
    WINDOW = 17,
    WALLART = 18,
};

// The enumerator's name as written above; a value outside the enumeration gives its number.
std::string ToString(ItemType value);
std::string ToString(ViewType value);
std::string ToString(StreamType value);
std::string ToString(AnimationType value);
std::string ToString(GameState value);
std::string ToString(TutorialType value);
std::string ToString(DotType value);
std::string ToString(MergeType value);
