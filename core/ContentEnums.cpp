/*
 * Ties the content enumerators to text names through the reflection registry and turns values back
 * into those names. The tables fill the registry, and each ToString overload forwards to one
 * template, NameOf, which finds the right table by the C++ type. An enumerator added to the header
 * without a row here prints as its number, so header and tables must grow together.
 */
#include "core/ContentEnums.h"

#include "platform/core/Reflect.h"

// These strings are what ToString returns, so changing one also changes the saved price keys built
// from it, and prices stored under the old key would no longer be found.
MAKEOVER_ENUM(ItemType, {"NONE", ItemType::NONE}, {"FACE", ItemType::FACE}, {"HAIR", ItemType::HAIR},
              {"HOODIE", ItemType::HOODIE}, {"SKIRT", ItemType::SKIRT}, {"SHIRT", ItemType::SHIRT},
              {"SHORT", ItemType::SHORT}, {"SHOE", ItemType::SHOE}, {"DRESSER", ItemType::DRESSER},
              {"WINDOW", ItemType::WINDOW}, {"COUCH", ItemType::COUCH}, {"LIGHT", ItemType::LIGHT},
              {"WALLART", ItemType::WALLART}, {"ROOM_CLEAR", ItemType::ROOM_CLEAR},
              {"FACE_CLEAR", ItemType::FACE_CLEAR}, {"CLOTH_CLEAR", ItemType::CLOTH_CLEAR});
// Some names are shared with ItemType but the numbers differ: COUCH is 7 here and 10 there.
// Convert between the two by an explicit mapping, not by a cast.
MAKEOVER_ENUM(ViewType, {"NONE", ViewType::NONE}, {"FACE", ViewType::FACE}, {"BODY", ViewType::BODY},
              {"FOOT", ViewType::FOOT}, {"PUZZLE", ViewType::PUZZLE}, {"MENU", ViewType::MENU},
              {"ROOM", ViewType::ROOM}, {"COUCH", ViewType::COUCH}, {"DRESSER", ViewType::DRESSER},
              {"WINDOW", ViewType::WINDOW}, {"WALLART", ViewType::WALLART}, {"LIVE", ViewType::LIVE},
              {"MERGE", ViewType::MERGE}, {"LIGHT", ViewType::LIGHT});
// The dances carry the same names in AnimationType but other values, 1 to 4 here against 9 to 12
// there. A cast would turn SALSA_DANCING into KISS.
MAKEOVER_ENUM(StreamType, {"NONE", StreamType::NONE}, {"SALSA_DANCING", StreamType::SALSA_DANCING},
              {"RUMBA_DANCING", StreamType::RUMBA_DANCING}, {"HIPHOP_DANCING", StreamType::HIPHOP_DANCING},
              {"SILLY_DANCING", StreamType::SILLY_DANCING});
// Since these names serve as animation triggers, a string changed here must be changed in the
// avatar's animation set as well.
MAKEOVER_ENUM(AnimationType, {"NONE", AnimationType::NONE}, {"KISS", AnimationType::KISS},
              {"EXCITED", AnimationType::EXCITED}, {"HAPPY", AnimationType::HAPPY},
              {"IDLE", AnimationType::IDLE}, {"UPSET", AnimationType::UPSET},
              {"IDLE_MOVE", AnimationType::IDLE_MOVE}, {"LOOK_AROUND", AnimationType::LOOK_AROUND},
              {"LOOK_ROOM", AnimationType::LOOK_ROOM}, {"SALSA_DANCING", AnimationType::SALSA_DANCING},
              {"RUMBA_DANCING", AnimationType::RUMBA_DANCING},
              {"HIPHOP_DANCING", AnimationType::HIPHOP_DANCING},
              {"SILLY_DANCING", AnimationType::SILLY_DANCING}, {"DANCE_END", AnimationType::DANCE_END},
              {"CRY", AnimationType::CRY});
MAKEOVER_ENUM(GameState, {"NONE", GameState::NONE}, {"MAKEOVER", GameState::MAKEOVER},
              {"STREAM", GameState::STREAM}, {"HOME", GameState::HOME});
MAKEOVER_ENUM(TutorialType, {"NONE", TutorialType::NONE}, {"INTO", TutorialType::INTO},
              {"MAKEOVER", TutorialType::MAKEOVER}, {"CLEAR", TutorialType::CLEAR},
              {"SELECT", TutorialType::SELECT}, {"LIVE", TutorialType::LIVE});
// The candy colours fill 1 to 6 without a gap, and the special pieces follow from 7. STONE is 9
// here but 1 in MergeType, so the raw bytes of the two enums are not interchangeable.
MAKEOVER_ENUM(DotType, {"EMPTY", DotType::EMPTY}, {"BLUE", DotType::BLUE}, {"GREEN", DotType::GREEN},
              {"ORANGE", DotType::ORANGE}, {"PINK", DotType::PINK}, {"PURPLE", DotType::PURPLE},
              {"RED", DotType::RED}, {"BREAKABLE", DotType::BREAKABLE}, {"PIGGY", DotType::PIGGY},
              {"STONE", DotType::STONE});
// Data that refers to a tier by name must use these exact spellings, VACUME and WEARDROBE
// included.
MAKEOVER_ENUM(MergeType, {"EMPTY", MergeType::EMPTY}, {"STONE", MergeType::STONE},
              {"GLOVES", MergeType::GLOVES}, {"CLEANER", MergeType::CLEANER}, {"BROOM", MergeType::BROOM},
              {"VACUME", MergeType::VACUME}, {"BUCKET", MergeType::BUCKET},
              {"WASHING_MACHINE", MergeType::WASHING_MACHINE}, {"CLOTHES", MergeType::CLOTHES},
              {"WEARDROBE", MergeType::WEARDROBE}, {"CHAIR", MergeType::CHAIR}, {"SOFA", MergeType::SOFA},
              {"DOUBLE_SOFA", MergeType::DOUBLE_SOFA}, {"LAMP", MergeType::LAMP},
              {"DRESSER", MergeType::DRESSER}, {"FRIDGE", MergeType::FRIDGE}, {"MONITOR", MergeType::MONITOR},
              {"WINDOW", MergeType::WINDOW}, {"WALLART", MergeType::WALLART});

namespace {
// Looks the value up in the table registered for its enum type. Two cases fall back to digits: an
// enum with no table, and a number with no row. DotType 4 gives "PINK", while a stored byte of 42
// gives "42".
template <class E>
std::string NameOf(E value) {
    const EnumInfo* info = TypeRegistry::FindEnum(typeid(E));
    // Widened so that the int32_t and uint8_t enums share one lookup.
    const auto number = static_cast<long long>(value);
    const std::string* name = info ? info->NameOf(number) : nullptr;
    return name ? *name : std::to_string(number);
}
}  // namespace

// The template is local to this source file, so an enum new to the header needs its own overload
// here before other code can print it.
std::string ToString(ItemType value) {
    return NameOf(value);
}
std::string ToString(ViewType value) {
    return NameOf(value);
}
std::string ToString(StreamType value) {
    return NameOf(value);
}
std::string ToString(AnimationType value) {
    return NameOf(value);
}
std::string ToString(GameState value) {
    return NameOf(value);
}
std::string ToString(TutorialType value) {
    return NameOf(value);
}
std::string ToString(DotType value) {
    return NameOf(value);
}
std::string ToString(MergeType value) {
    return NameOf(value);
}
