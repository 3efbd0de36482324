/*
 * Drives GameManager through its day loop on a small scene built in code. The fixture makes the
 * catalogue, avatar, room, UI and camera, then the manager, and steps the world once. A test
 * usually writes the stored counters first, calls OnIntroDone to load the current day, then opens
 * a job with OnItemUnlock and wins it with OnRequiredItemTargetComplete. Progress is shared
 * through Prefs, so tests set flags there directly to skip wins, and read results back from it,
 * from the labels and from the recorded events.
 */
#include <gtest/gtest.h>

#include "avatar/CamaraManager.h"
#include "avatar/PlayerController.h"
#include "avatar/RoomController.h"
#include "candy/MatchGameManager.h"
#include "core/DataManager.h"
#include "core/SaveKeys.h"
#include "day/GameManager.h"
#include "platform/sdk/RecordingSdkSink.h"
#include "platform/sdk/SdkEvents.h"
#include "platform/store/Prefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "services/AnalyticsManager.h"
#include "tests/avatar/StageParts.h"
#include "tests/core/CatalogueParts.h"
#include "tests/support/TestWorld.h"
#include "ui/UIManager.h"

namespace {
// Both a dot type and a merge type are filled in, so the entry has what either board names; merge
// only sets the flag that asks for the merge board.
std::shared_ptr<ItemTypeData> Type(ItemType type, bool merge = false) {
    auto t = NewItemType(type);
    t->DotType = DotType::PINK;
    t->MergeType = MergeType::SOFA;
    t->IsMergeGameMode = merge;
    return t;
}

// Two days: day 0 cleans her clothes and picks a hair style and a lamp; day 1 brings a couch on the
// merge board and a skirt whose type asks for the merge board too (which an avatar type ignores).
struct DayLoop {
    // Members are built in declaration order, so the world and the recording sink exist before the
    // constructor body makes the first object, and the world is destroyed after the other members.
    TestWorld w;
    RecordingSdkSink& events = SdkEvents::Get().UseRecording();
    GameManager* game = nullptr;
    PlayerController* player = nullptr;
    RoomController* room = nullptr;
    UIManager* ui = nullptr;
    CamaraManager* camera = nullptr;
    ItemHolder* shirt = nullptr;
    ItemHolder* shorts = nullptr;
    // The arguments of each OnItemClear call of the shirt, in order. The subscription in the
    // constructor captures this, so a DayLoop must not be copied or moved.
    std::vector<std::pair<float, float>> shirtCleaned;

    DayLoop() {
        GameObject* catalogue = GameObject::New("Catalogue");
        // Kept inactive while the lists are filled: the catalogue numbers its days when the
        // component wakes, and would find none if it woke first.
        catalogue->SetActive(false);
        auto* data = catalogue->AddComponent<DataManager>();
        auto day0 = std::make_shared<LevelData>();
        // An entry's position is part of its stored flag's key: the cleaning job is
        // level_0_index_0, the hair level_0_index_1, the lamp level_0_index_2. Reordering them
        // breaks the tests that set flags by number.
        day0->LevelItems = {
            {Type(ItemType::CLOTH_CLEAR), {}},
            {Type(ItemType::HAIR), {NewItem(ItemType::HAIR, 0, 0), NewItem(ItemType::HAIR, 1, 30)}},
            {Type(ItemType::LIGHT), {NewItem(ItemType::LIGHT, 0, 0), NewItem(ItemType::LIGHT, 1, 40)}}};
        auto day1 = std::make_shared<LevelData>();
        day1->LevelItems = {{Type(ItemType::COUCH, true), {NewItem(ItemType::COUCH, 0, 0)}},
                            {Type(ItemType::SKIRT, true), {NewItem(ItemType::SKIRT, 0, 0)}}};
        data->LevelDatas = {day0, day1};
        data->DefaultItemData = {NewItem(ItemType::SHIRT, 4, 0), NewItem(ItemType::SHORT, 4, 0)};
        catalogue->SetActive(true);

        GameObject* avatar = GameObject::New("Avatar");
        player = avatar->AddComponent<PlayerController>();
        auto* avatarItems = avatar->AddComponent<ItemController>();
        // Five items each, because the default clothes use index 4, the last of them.
        shirt = NewHolder(ToString(ItemType::SHIRT), ItemType::SHIRT, 5, avatar);
        shorts = NewHolder(ToString(ItemType::SHORT), ItemType::SHORT, 5, avatar);
        avatarItems->ItemHolders = {
            Ref<ItemHolder>(shirt), Ref<ItemHolder>(shorts),
            Ref<ItemHolder>(NewHolder(ToString(ItemType::HAIR), ItemType::HAIR, 2, avatar))};
        player->ItemController = avatarItems;
        shirt->OnItemClear.Subscribe([this](float d, float t) { shirtCleaned.emplace_back(d, t); });

        GameObject* roomObject = GameObject::New("Room");
        room = roomObject->AddComponent<RoomController>();
        auto* roomItems = roomObject->AddComponent<ItemController>();
        roomItems->ItemHolders = {
            Ref<ItemHolder>(NewHolder(ToString(ItemType::LIGHT), ItemType::LIGHT, 2, roomObject))};
        room->ItemController = roomItems;

        GameObject* canvas = GameObject::New("Canvas", nullptr, std::make_unique<RectTransform>());
        ui = canvas->AddComponent<UIManager>();
        GameObject* menu = GameObject::New("Menu", canvas->transform(), std::make_unique<RectTransform>());
        ui->m_MainMenu = menu->AddComponent<CanvasGroup>();
        ui->m_DayText = GameObject::New("Day", menu->transform(), std::make_unique<RectTransform>())
                            ->AddComponent<Label>();
        ui->m_FollowersText =
            GameObject::New("Followers", menu->transform(), std::make_unique<RectTransform>())
                ->AddComponent<Label>();

        camera = GameObject::New("Camera")->AddComponent<CamaraManager>();
        GameObject::New("Coins")->AddComponent<Dazzlet::MatchGameManager>();
        GameObject::New("Analytics")->AddComponent<AnalyticsManager>();

        GameObject* loop = GameObject::New("GameManager");
        game = loop->AddComponent<GameManager>();
        game->Player = player;
        game->Room = room;
        w.Step();
    }
    std::vector<nlohmann::ordered_json> Progressions() const { return events.Named("progression"); }
};
}  // namespace

TEST(GameManagerTest, IntroDoneLoadsDayOneAndShowsTheMenu) {
    DayLoop d;
    d.game->OnIntroDone();
    EXPECT_EQ(d.game->levelData->LevelIndex, 0);
    EXPECT_EQ(d.ui->m_DayText->text, "DAY 1");
    EXPECT_EQ(d.ui->m_FollowersText->text, "100");
    EXPECT_FLOAT_EQ(d.ui->m_MainMenu->alpha, 1);
    EXPECT_FLOAT_EQ(d.game->streamRate, -1);
    // Clothes not yet cleaned: the dirty defaults are worn.
    EXPECT_TRUE(d.shirt->ItemList[4]->activeSelf());
    EXPECT_TRUE(d.shorts->ItemList[4]->activeSelf());
}

// The win sets the flag of day 0's entry 0 and raises the count from 1 to 2, while the events
// still carry 01, the level being played. The order of the two calls matters: the second takes no
// type and works on the job the first one opened.
TEST(GameManagerTest, WinningACleaningJobCleansAndRecordsTheFirstWin) {
    DayLoop d;
    d.game->OnIntroDone();
    d.game->OnItemUnlock(ItemType::CLOTH_CLEAR);
    d.game->OnRequiredItemTargetComplete();
    EXPECT_EQ(d.shirtCleaned, (std::vector<std::pair<float, float>>{{1, 0}}));
    EXPECT_EQ(Prefs::GetInt(SaveKeys::LevelUnlock(0, 0), 0), 1);
    EXPECT_EQ(d.game->TotalLevel(), 2);
    auto progress = d.Progressions();
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0]["status"], "start");
    EXPECT_EQ(progress[0]["levels"], nlohmann::ordered_json::array({"01", "CLOTH_CLEAR"}));
    EXPECT_EQ(progress[1]["status"], "complete");

    // On the next start the saved clothes are worn and shown clean at once.
    d.shirtCleaned.clear();
    d.game->LoadSaveData();
    // The first value is 1 for a win and 0 on loading, so the pair tells the two apart.
    EXPECT_EQ(d.shirtCleaned, (std::vector<std::pair<float, float>>{{0, 0}}));
}

TEST(GameManagerTest, BuyingNeedsTheCoinsAndWearsTheItemAtOnce) {
    DayLoop d;
    d.game->OnIntroDone();
    Prefs::SetInt(SaveKeys::TOTAL_COIN, 29);
    const int wornBefore = d.player->CurrentItemData.HairIndex;
    d.game->OnItemSelected(ItemType::HAIR, 1, true);
    EXPECT_EQ(d.player->CurrentItemData.HairIndex, wornBefore);
    EXPECT_FALSE(Prefs::HasKey(SaveKeys::ItemPrice(ItemType::HAIR, 1)));
    EXPECT_EQ(Prefs::GetInt(SaveKeys::TOTAL_COIN, 0), 29);

    d.game->OnItemSelected(ItemType::HAIR, 0, false);  // something else first
    Prefs::SetInt(SaveKeys::TOTAL_COIN, 30);
    d.game->OnItemSelected(ItemType::HAIR, 1, true);
    // The default of -1 tells a missing key from a stored 0: 30 - 30 leaves 0 coins, and 0 under
    // the price key marks the style as owned.
    EXPECT_EQ(Prefs::GetInt(SaveKeys::TOTAL_COIN, -1), 0);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::ItemPrice(ItemType::HAIR, 1), -1), 0);
    EXPECT_EQ(d.player->CurrentItemData.HairIndex, 1);
    d.game->OnItemSelected(ItemType::HAIR, 1, true);  // its price again: owned, nothing charged
    EXPECT_EQ(Prefs::GetInt(SaveKeys::TOTAL_COIN, -1), 0);
    EXPECT_EQ(d.player->CurrentItemData.HairIndex, 1);
}

TEST(GameManagerTest, PuzzleChoiceFollowsTheTypeAndItsMergeFlag) {
    DayLoop d;
    // Set before OnIntroDone, which picks the day from this counter; COUCH and SKIRT are offered
    // only on day 1.
    Prefs::SetInt(SaveKeys::CURRENT_LEVEL, 1);
    d.game->OnIntroDone();
    d.game->OnItemUnlock(ItemType::COUCH);
    EXPECT_EQ(d.camera->CurrentViewType, ViewType::MERGE);
    d.game->OnItemUnlock(ItemType::SKIRT);
    EXPECT_EQ(d.camera->CurrentViewType, ViewType::PUZZLE);
}

TEST(GameManagerTest, KissWaitsByTheTypeThatCompletedTheDay) {
    // Day 0's entries: the cleaning job, the hair, the lamp; the one named here is won last.
    struct Case {
        ItemType last;
        int entry;
        float delay;
    };
    for (const Case& c : {Case{ItemType::LIGHT, 2, 0.5f}, Case{ItemType::CLOTH_CLEAR, 0, 0.3f}}) {
        SCOPED_TRACE(ToString(c.last));
        DayLoop d;
        d.game->OnIntroDone();
        // The other two entries are marked won straight in the store, so the single win below
        // completes the day with c.last as the type that did it.
        for (int entry = 0; entry < 3; ++entry)
            if (entry != c.entry) Prefs::SetInt(SaveKeys::LevelUnlock(0, entry), 1);
        d.game->OnItemUnlock(c.last);
        d.game->OnRequiredItemTargetComplete();  // completes the day
        d.game->OnItemSelected(c.last, 0, false);
        d.game->OnDoneButtonClicked();
        // The steps stop 0.05 before and then 0.05 after the delay: at 0.45 and 0.55 for the lamp,
        // at 0.25 and 0.35 for the cleaning job.
        d.w.Step(c.delay - 0.05f);
        EXPECT_NE(d.player->CurrentAnimationType, AnimationType::KISS);
        d.w.Step(0.1f);
        EXPECT_EQ(d.player->CurrentAnimationType, AnimationType::KISS);
        if (c.last == ItemType::LIGHT) EXPECT_EQ(d.room->RoomItemData().LightIndex, 0);
    }
}

TEST(GameManagerTest, LevelNamesHaveTwoDigitsAtLeast) {
    EXPECT_EQ(GameManager::LevelText(7), "07");
    EXPECT_EQ(GameManager::LevelText(123), "123");
}

TEST(GameManagerTest, StreamsAfterACompletedDayStartLowerEachTime) {
    DayLoop d;
    d.game->OnIntroDone();
    for (int entry = 0; entry < 3; ++entry) Prefs::SetInt(SaveKeys::LevelUnlock(0, entry), 1);
    d.game->CalculateStreamRate(1);
    EXPECT_FLOAT_EQ(d.game->streamRate, 1);
    d.game->NextLevel();
    EXPECT_EQ(d.game->CurrentLevel(), 1);
    EXPECT_TRUE(d.game->isNewDay);
    std::vector<float> starts;
    for (int i = 0; i < 4; ++i) {
        d.game->StartStream(StreamType::SALSA_DANCING);
        starts.push_back(d.game->streamRate);
    }
    // The drop grows by 0.25 with each stream: 1 - 0.25 = 0.75, then - 0.5 = 0.25, then - 0.75 =
    // -0.5, so a start can fall below zero. Quarters are exact in binary, which lets the floats be
    // compared for equality.
    EXPECT_EQ(starts, (std::vector<float>{1, 0.75f, 0.25f, -0.5f}));

    // Two of day 0's three entries are left won, and the rate is their share, 2/3, although the
    // counter already stands on day 1.
    Prefs::SetInt(SaveKeys::LevelUnlock(0, 1), 0);
    d.game->CalculateStreamRate(0);
    EXPECT_NEAR(d.game->streamRate, 2.0f / 3.0f, 1e-6);
}

TEST(GameManagerTest, TheWinCountStopsAtTheTop) {
    DayLoop d;
    // One more win would overflow a signed int, so the count stays where it is.
    Prefs::SetInt(SaveKeys::TOTAL_LEVEL, INT_MAX);
    d.game->OnIntroDone();
    d.game->OnItemUnlock(ItemType::CLOTH_CLEAR);
    d.game->OnRequiredItemTargetComplete();
    EXPECT_EQ(d.game->TotalLevel(), INT_MAX);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::LevelUnlock(0, 0), 0), 1) << "the win is stored all the same";
    EXPECT_EQ(d.Progressions().back()["levels"][0], "2147483647");
}

TEST(GameManagerTest, AfterTheLastDayTheCounterStays) {
    DayLoop d;
    // The counter may equal the number of days, here 2, once the last day is done; levelData then
    // stays at index 1.
    Prefs::SetInt(SaveKeys::CURRENT_LEVEL, 2);
    d.game->OnIntroDone();
    EXPECT_EQ(d.game->levelData->LevelIndex, 1);  // the last day stays current
    d.game->NextLevel();
    EXPECT_EQ(Prefs::GetInt(SaveKeys::CURRENT_LEVEL, -1), 2);
    EXPECT_EQ(d.ui->m_DayText->text, "DAY 2");  // the last day, not one past it
}

TEST(GameManagerTest, ADamagedDayCounterReadsAsTheNearestDay) {
    // Two days: 2 is the counter after the last one, shown as the last day.
    const std::pair<int, const char*> cases[] = {{-1, "DAY 1"}, {99, "DAY 2"}, {INT_MAX, "DAY 2"}};
    for (const auto& [stored, shown] : cases) {
        DayLoop d;
        Prefs::SetInt(SaveKeys::CURRENT_LEVEL, stored);
        d.game->OnIntroDone();
        EXPECT_EQ(d.ui->m_DayText->text, shown) << stored;
        // The value is held between 0 and 2, both included: -1 reads as 0, while 99 and INT_MAX
        // read as 2.
        EXPECT_EQ(d.game->CurrentLevel(), stored < 0 ? 0 : 2);
        EXPECT_EQ(Prefs::GetInt(SaveKeys::CURRENT_LEVEL), stored) << "reading does not rewrite it";
    }
}
