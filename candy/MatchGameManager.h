#pragma once
// Runs one candy puzzle: the goal panel, the board sliding in and laid out once per day, the goal
// counter, the win and its panels. Also keeps the saved coins, decides which colours a refill may
// spawn, owns the input lock, the break-particle pictures and the hint hand.
#include <functional>
#include <memory>
#include <vector>

#include "candy/DotsTheme.h"
#include "candy/M3LevelData.h"
#include "candy/RefillDeck.h"
#include "core/ContentEnums.h"
#include "platform/core/Core.h"

class Camera;
class ObjectivePanel;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
class UICoinSpawner;
class UnlockableItem;

namespace Dazzlet {

class MatchGameManager : public Component {
public:
    static inline Ref<MatchGameManager> Instance;

    std::vector<std::shared_ptr<Match3Editor::M3LevelData>> AllLevels;  // one layout per day index
    Ref<Camera> RenderCam;  // shows the board; the chain line follows the pointer through it
    std::shared_ptr<DotsTheme> selectedTheme = DotsTheme::defaultTheme;
    bool seizeInput = false;
    Ref<GameObject> m_PuzzleBoard;
    Ref<GameObject> InCameraPosition;     // its world y is the board's shown height
    Ref<GameObject> OutOfCameraPosition;  // and this one's the hidden height
    Ref<UnlockableItem> Unlockable;
    Ref<UICoinSpawner> CoinSpawner;
    // Break-particle picture per kind: the six colours, then PIGGY, then BREAKABLE.
    std::vector<std::shared_ptr<Sprite>> ParticleSprites;
    Ref<ObjectivePanel> objectivepanel;
    Ref<ParticleSystem> Confetti;
    Ref<SpriteRenderer> TutHand;
    std::vector<DotType> SpawnableDotTypes;
    Event<std::shared_ptr<Match3Editor::M3LevelData>> OnMatchGridInitialised;
    Event<> OnRequiredItemTargetComplete;
    Event<int, int> OnCoinIncrease;  // amount, new total
    Event<int, int> OnCoinDecrease;
    int LastBoardIndex = -1;
    bool stopTutorial = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Init(DotType type, int amount, std::shared_ptr<Sprite> item, int dayIndex = 0);
    void InitialiseGrid(int currentLevel = 0);
    UnlockableItem* CurrentItem() const { return Unlockable.Get(); }
    void SetCurrentItem(DotType type, int amount, std::shared_ptr<Sprite> item);

    // The stored balance.
    int TotalCoin() const;
    void SetTotalCoin(int value);
    // Coins a puzzle pays are held until its win is stored with them (StorePendingCoins), so a
    // reward is never kept without its win; the counter shows them at once.
    void IncreamentCoin(int amount = 1);
    void SubtractCoin(int amount = 1);
    int PendingCoin() const { return m_pendingCoin; }
    void StorePendingCoins();
    int TotalCoinAmount() const;
    void SpawnCoinAtPos(vec3 pos);

    void Seize_Input();
    void Restore_Input();
    void ShowPuzzleBoard(bool show, std::function<void()> action = {}, float durationTime = 0);

    void SetSpawnablesByEmptyDotsNumber(int number, int offset);
    void ClearSpawnablesList() { SpawnableDotTypes.clear(); }
    // A kind from the refill's list; a random candy colour when the list is empty.
    DotType GetReasonableDotType() const;
    const RefillDeck& refill() const { return m_refill; }
    // None for EMPTY, STONE and kinds without a picture.
    std::shared_ptr<Sprite> GetSpriteOfType(DotType type) const;

    // The hint hand traces `pos` over and over until stopTutorial is set.
    void ShowTutorial(std::vector<vec3> pos);
    // Stops the hint and hides the hand at once (a drag began, the puzzle was won or left).
    void HideHint();

    void OnTargetComplete();
    void CompletionAction();

    // The player leaves the open puzzle unwon: the board goes away, its coins are not paid and the
    // next puzzle starts on a fresh board. False (nothing done) once the win is under way.
    bool CanLeave() const { return !m_left && !m_won; }
    bool Leave();

    // Inspector command: lays out the first board.
    void InitialiseFirstGrid() { InitialiseGrid(0); }

private:
    void OnGoalShown(DotType type, int amount, std::shared_ptr<Sprite> item, int dayIndex);
    void HintTurn(std::vector<vec3> pos, uint64_t loop);
    uint64_t m_hintLoop = 0;      // only the newest hand loop keeps turning
    mutable RefillDeck m_refill;  // reseeded with each layout laid out
    int m_pendingCoin = 0;
    int m_session = 0;  // a goal banner of a puzzle that was left does not bring its board in
    bool m_left = false;
    bool m_won = false;
};

}  // namespace Dazzlet
