/*
 * Shows that the static Prefs calls go to whichever store is installed, and to a built-in fallback
 * store when none is.
 */
#include <gtest/gtest.h>

#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"

TEST(Prefs, UsesTheInstalledStoreAndFallsBackToMemory) {
    Prefs::SetInt("fallback", 5);
    EXPECT_EQ(Prefs::GetInt("fallback"), 5);

    MemoryStore installed;
    Prefs::Install(&installed);
    EXPECT_EQ(&Prefs::Current(), &installed);
    EXPECT_FALSE(Prefs::HasKey("fallback"));
    Prefs::SetString("name", "Mia");
    Prefs::SetInt("level", 2);
    EXPECT_EQ(installed.GetString("name"), "Mia");
    EXPECT_EQ(Prefs::GetInt("level", -1), 2);
    EXPECT_EQ(Prefs::GetString("absent", "d"), "d");
    Prefs::DeleteKey("level");
    EXPECT_FALSE(installed.HasKey("level"));
    Prefs::DeleteAll();
    EXPECT_FALSE(installed.HasKey("name"));

    // Prefs points at the local store, so it is detached before that store goes out of scope.
    Prefs::Install(nullptr);
    EXPECT_EQ(Prefs::GetInt("fallback"), 5);
    Prefs::DeleteAll();
}
