#pragma once
// The day loop: runs a day from the main menu through the makeover to the stream, decides which
// puzzle opens an item type, applies and pays for chosen items, starts the cleaning effects, saves
// the avatar and the room, and moves on to the next day. It owns no screen, model or puzzle; it
// reacts to the interface's and the puzzles' events and drives the rest.
#include <memory>

#include "core/ContentEnums.h"
#include "core/LevelData.h"
#include "core/SaveKeys.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class PlayerController;
class PuzzleSession;
class RoomController;
class StreamView;
class ItemData;
struct DailyBoardEntry;
namespace Match3Editor {
class M3LevelData;
}

class GameManager : public Component {
public:
    static constexpr const char* currentLevelHashKey = SaveKeys::CURRENT_LEVEL;
    static constexpr const char* totalLevelHashKey = SaveKeys::TOTAL_LEVEL;

    Ref<PlayerController> Player;
    Ref<RoomController> Room;
    Ref<::StreamView> StreamView;
    ItemType currentItemType = ItemType::NONE;
    std::shared_ptr<LevelData> levelData;
    GameState CurentGameState = GameState::NONE;
    ItemType itemSelectedType = ItemType::NONE;
    int itemSelectedIndex = 0;
    float streamRate = -1;
    int streamCount = 0;
    int EncoreCoins = 30;  // for each past board won again after the last day
    bool isNewDay = false;
    int _currentLevel = 0;

private:
    Ref<Component> m_openPuzzle;     // the puzzle session in play, if any
    bool m_dailyOpen = false;        // it is the board of the day, played from the main menu
    bool m_encoreOpen = false;       // it is a past day's board, played again after the last day
    bool m_encoreRoundDone = false;  // its win closed the round: the row's Done ends it as a day
    int m_rowShownIndex = -1;        // the variant on show when the item row was opened
    int m_rowRecordIndex = -1;       // and the in-memory record's index then
    int m_rowOwnedChoice = -1;       // the last item she owns that was chosen in the open row

public:
    // Read from the store on every access.
    int CurrentLevel();
    void SetCurrentLevel(int value);
    int TotalLevel() const;
    void SetTotalLevel(int value);

    void Start() override;

    void OnIntroDone();
    void LoadLevel();
    void LoadSaveData();
    void OnGameStart(GameState gameState);
    void OpenItemButtonsShow();
    void MainMenuSetActive(bool isActive);
    void OnItemUnlock(ItemType itemType);
    void OnRequiredItemTargetComplete();
    void OnItemOpen(ItemType itemType);
    void OnItemSelected(ItemType itemType, int itemIndex = -1, bool isBuy = false);
    void ItemClear(ItemType itemType);
    void OnDoneButtonClicked();
    // The item row's Close: what was chosen in it is put back, and the row ends as Done ends it.
    void OnItemRowClose();
    void NextLevel();
    // The back button of an open puzzle: the puzzle is left unwon and the day's item types return.
    void OnPuzzleBack();
    // The board of the day from its panel: the candy puzzle on its layout, over the main menu's
    // place; its win or its back returns to the main menu, the day's progress untouched.
    void OnDailyBoard(std::shared_ptr<Match3Editor::M3LevelData> layout, const DailyBoardEntry& entry);
    // Every day has been played: the stored counter equals the number of days.
    bool IsWeekComplete();
    // The day as the menu names it, from 1: the last day once the week is complete.
    int ShownDay();
    // The menu's row of points is one week: the day within its week, or the whole row once every
    // day is done.
    int WeekPoint();

    // The stream side of the day.
    void CalculateStreamRate(float _streamRate = -1);
    // With a way back (opened from the main menu), its Close returns there.
    void StreamSelectionMenuShow(bool closable = false);
    void StartStream(StreamType type);
    void PlayStreamAnimation(StreamType type);
    void OnHideStream();
    void OnOnStreamClosed(bool isCompleted);

    // Seconds between Done completing the day and the kiss.
    static float KissDelay(ItemType itemType);
    // The analytics level text: at least two digits.
    static std::string LevelText(int level);

private:
    // Buys the item in one transaction: its price override 0 and the coins taken.
    void Buy(ItemData& item);
    // Done keeps only what she owns: an item tried on and not bought goes back to the last owned
    // one chosen in the row, else to what she wore when it was opened, else to the row's first
    // owned item, so a row with something she owns never leaves her with none.
    void TakeOffUnowned();
    // The session of the puzzle in play; none once it is won or left.
    PuzzleSession* OpenPuzzle() const;
    // Saves the row's side, moves the camera back and, on a complete day, goes on to the kiss.
    void FinishRow(bool react);
    void KissStep();
    // After the last day: the message, the past day's boards as cards and her shortcuts.
    void ShowEncore();
    // A past day's board from its card; it pays EncoreCoins once won, then opens her row.
    void StartEncore(ItemType itemType);
    void EndEncore(bool won);
    // The share of the round's past boards won so far; -1 without any.
    float EncoreRate();
    // The board of the day ends (won or left): back to the main menu.
    void EndDailyBoard(bool won);
    void MenuStep();
    void StreamStep();
};
