/*
 * Pins how content enums turn into text and numbers: ToString gives the enumerator's own spelling,
 * or the decimal number where no enumerator matches.
 */
#include <gtest/gtest.h>

#include "core/ContentEnums.h"

// Names travel as text (price keys, analytics, animation triggers): the unusual spellings stay.
TEST(ContentEnumsTest, NamesAreTheEnumeratorsAndUnknownValuesTheirNumber) {
    EXPECT_EQ(ToString(ItemType::HAIR), "HAIR");
    EXPECT_EQ(ToString(ItemType::CLOTH_CLEAR), "CLOTH_CLEAR");
    EXPECT_EQ(ToString(AnimationType::HIPHOP_DANCING), "HIPHOP_DANCING");
    EXPECT_EQ(ToString(TutorialType::INTO), "INTO");
    EXPECT_EQ(ToString(MergeType::VACUME), "VACUME");
    EXPECT_EQ(ToString(MergeType::WEARDROBE), "WEARDROBE");
    EXPECT_EQ(ToString(DotType::PIGGY), "PIGGY");
    EXPECT_EQ(ToString(static_cast<ItemType>(42)), "42");
    // An enumerator inserted ahead of WALLART or STONE would shift these implicit positions and
    // fail here.
    EXPECT_EQ(static_cast<int>(MergeType::WALLART), 18);
    EXPECT_EQ(static_cast<int>(DotType::STONE), 9);
}
