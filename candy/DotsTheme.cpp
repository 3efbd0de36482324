/*
 * Ties each candy kind to a slot name and the member holding its template, in one table that
 * Slots() hands out.
 */
#include "candy/DotsTheme.h"

namespace Dazzlet {

namespace {
// A new kind needs both a member in the class and a row here.
constexpr DotsTheme::Slot kSlots[] = {
    {DotType::BLUE, "BLUE_CANDY", &DotsTheme::BLUE_CANDY},
    {DotType::ORANGE, "ORANGE_CANDY", &DotsTheme::ORANGE_CANDY},
    {DotType::GREEN, "GREEN_CANDY", &DotsTheme::GREEN_CANDY},
    {DotType::PINK, "PINK_CANDY", &DotsTheme::PINK_CANDY},
    {DotType::PURPLE, "PURPLE_CANDY", &DotsTheme::PURPLE_CANDY},
    {DotType::RED, "RED_CANDY", &DotsTheme::RED_CANDY},
    {DotType::BREAKABLE, "BREAKABLE", &DotsTheme::BREAKABLE},
    {DotType::PIGGY, "PIGGY", &DotsTheme::PIGGY},
    {DotType::STONE, "STONE", &DotsTheme::STONE},
};
}  // namespace

std::span<const DotsTheme::Slot> DotsTheme::Slots() {
    // The table is static, so the span never dangles.
    return kSlots;
}

MAKEOVER_ASSET(DotsTheme, Asset) {
    DotsTheme::RegisterSlots(type);
}

}  // namespace Dazzlet
