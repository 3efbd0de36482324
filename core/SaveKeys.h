#pragma once
// Every key of the saved state, with its default. Each key has one owner that writes it; values
// are read from the store on every access and written at once.
#include <climits>
#include <span>
#include <string>

#include "core/ContentEnums.h"

struct SaveKeys {
    // Day loop.
    static constexpr const char* CURRENT_LEVEL = "qev_MakeOverCurrentLevel";  // 0-based day
    static constexpr int CURRENT_LEVEL_DEFAULT = 0;
    static constexpr const char* TOTAL_LEVEL = "qev_MakeOverTotalLevel";  // analytics level number
    static constexpr int TOTAL_LEVEL_DEFAULT = 1;
    // Avatar and room records (JSON texts); absent reads as the new record.
    static constexpr const char* BODY_PART_DATA = "BodyPartData";
    static constexpr const char* ROOM_ITEM_DATA = "RoomItemData";
    // Stream, coins, dialogue, tutorial.
    static constexpr const char* FOLLOWER_NUMBER = "FOLLOWER_NUMBER";
    static constexpr int FOLLOWER_NUMBER_DEFAULT = 100;
    static constexpr const char* TOTAL_COIN = "MatchGameManager_TotalCoin";
    static constexpr int TOTAL_COIN_DEFAULT = 0;
    static constexpr const char* INTRO_SEQUENCE_DONE = "IntroSequenceDone";  // only 1 counts as done
    static constexpr int INTRO_SEQUENCE_DONE_DEFAULT = 0;
    static constexpr const char* CURRENT_TUTORIAL_TYPE = "qev_CurrentTutorialType";
    static constexpr int CURRENT_TUTORIAL_TYPE_DEFAULT = 0;
    // Merge board.
    static constexpr const char* GRID_DATA = "DZLT_gridData";  // default: empty text
    static constexpr const char* GRID_INIT_BOOL = "DZLT_gridInitBool";
    static constexpr int GRID_INIT_BOOL_DEFAULT = 0;
    // The goal piece merged and saved on the board, its unlock not yet stored (a MergeType; absent
    // when none is pending): a restart in between finishes that win instead of losing it.
    static constexpr const char* MERGE_GOAL_MADE = "DZLT_mergeGoalMade";
    static constexpr int MERGE_GOAL_MADE_NONE = -1;
    // The day's candy board as it stands, with the piggies broken on it (a record; absent, or
    // another day's, reads as the day's authored layout).
    static constexpr const char* CANDY_BOARD = "DZLT_candyBoard";
    // Daily gift: the local date of the last one ("YYYY-MM-DD"; absent before the first) and the
    // day of the streak it was (1 to 7).
    static constexpr const char* DAILY_LAST_DATE = "DZLT_dailyLastDate";
    static constexpr const char* DAILY_STREAK_DAY = "DZLT_dailyStreakDay";
    static constexpr int DAILY_STREAK_DAY_DEFAULT = 0;
    // Board of the day: the date of the last reward ("YYYY-MM-DD"; absent before the first), and
    // per date the best score (fewest chains), under the prefix and the date.
    static constexpr const char* DAILY_BOARD_LAST_DATE = "DZLT_dailyBoardLastDate";
    static constexpr const char* DAILY_BOARD_BEST_PREFIX = "DZLT_dailyBoardBest_";
    // After the last day: the past day whose boards are played again (0-based), and which of its
    // entries are won in this round (bit per entry index).
    static constexpr const char* ENCORE_DAY = "DZLT_encoreDay";
    static constexpr const char* ENCORE_WON = "DZLT_encoreWon";

    // "level_<day>_index_<entry>": unlock flag of one entry of one day; non-zero is unlocked.
    static std::string LevelUnlock(int dayIndex, int entryIndex);
    // "Price<TYPE>_index_<item>": stored price of one item, 0 once bought; absent is the authored price.
    static std::string ItemPrice(ItemType itemType, int itemIndex);

    // A fixed integer key with the values it may hold. A stored value outside them reads as the
    // nearest one inside (a damaged save never shows -1 coins or a day before the first).
    struct IntKey {
        const char* key;
        int defaultValue;
        int min;
        int max;
    };
    static std::span<const IntKey> IntKeys();
    // The stored value of one of IntKeys(), range-checked; `max` narrows the range further (the
    // day counter may not pass the number of days).
    static int Read(const char* key, int max = INT_MAX);
    // The text keys; absent reads as each owner's default.
    static std::span<const char* const> TextKeys();
};
