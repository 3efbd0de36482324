/*
 * Keeps the table that ties each merge kind with a visual to its name and to the theme member
 * holding its template. Slots hands the table out, and the asset registration goes through
 * RegisterSlots rather than listing the fields again here.
 */
#include "merge/MergeTheme.h"

namespace MergeGame {

namespace {
// A new kind needs a template member in the header and a row here. The member pointers belong to
// no particular theme, so one table serves every instance.
constexpr MergeTheme::Slot kSlots[] = {
    {::MergeType::STONE, "STONE", &MergeTheme::STONE},
    {::MergeType::GLOVES, "GLOVES", &MergeTheme::GLOVES},
    {::MergeType::CLEANER, "CLEANER", &MergeTheme::CLEANER},
    {::MergeType::BROOM, "BROOM", &MergeTheme::BROOM},
    {::MergeType::VACUME, "VACUME", &MergeTheme::VACUME},
    {::MergeType::BUCKET, "BUCKET", &MergeTheme::BUCKET},
    {::MergeType::WASHING_MACHINE, "WASHING_MACHINE", &MergeTheme::WASHING_MACHINE},
    {::MergeType::CLOTHES, "CLOTHES", &MergeTheme::CLOTHES},
    {::MergeType::WEARDROBE, "WEARDROBE", &MergeTheme::WEARDROBE},
    {::MergeType::CHAIR, "CHAIR", &MergeTheme::CHAIR},
    {::MergeType::SOFA, "SOFA", &MergeTheme::SOFA},
    {::MergeType::DOUBLE_SOFA, "DOUBLE_SOFA", &MergeTheme::DOUBLE_SOFA},
    {::MergeType::LAMP, "LAMP", &MergeTheme::LAMP},
    {::MergeType::DRESSER, "DRESSER", &MergeTheme::DRESSER},
    {::MergeType::FRIDGE, "FRIDGE", &MergeTheme::FRIDGE},
    {::MergeType::MONITOR, "MONITOR", &MergeTheme::MONITOR},
    {::MergeType::WALLART, "WALLART", &MergeTheme::WALLART},
    {::MergeType::WINDOW, "WINDOW", &MergeTheme::WINDOW},
};
}  // namespace

// The span views a constexpr array of static lifetime, so callers may hold on to it.
std::span<const MergeTheme::Slot> MergeTheme::Slots() {
    return kSlots;
}

MAKEOVER_ASSET(MergeTheme, Asset) {
    MergeTheme::RegisterSlots(type);
}

}  // namespace MergeGame
