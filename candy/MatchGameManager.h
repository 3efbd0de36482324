#pragma once
// Runs one candy puzzle: the goal panel, the board sliding in and laid out as the day's board
// stands, the goal counter, the win and its panels. Pays each broken piggy into the wallet with the
// board it broke on, decides which colours a refill may spawn, owns the input lock, the
// break-particle pictures and the hint hand.
#include <functional>
#include <memory>
#include <vector>

#include "candy/CandyBoardData.h"
#include "candy/DotsTheme.h"
#include "candy/M3LevelData.h"
#include "candy/RefillDeck.h"
#include "core/ContentEnums.h"
#include "core/PuzzleSession.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Camera;
class ObjectivePanel;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
class UICoinSpawner;
class UnlockableItem;

namespace Dazzlet {

class DotsGrid;

class MatchGameManager : public Component, public PuzzleSession {
public:
    static inline Ref<MatchGameManager> Instance;

    std::vector<std::shared_ptr<Match3Editor::M3LevelData>> AllLevels;  // one layout per day index
    Ref<Camera> RenderCam;  // shows the board; the chain line follows the pointer through it
    std::shared_ptr<DotsTheme> selectedTheme = DotsTheme::defaultTheme;
    bool seizeInput = false;
    // Touches count only on the board at rest in view: it peeks into view while hidden.
    bool InputSeized() const { return seizeInput || !m_boardShown; }
    Ref<GameObject> m_PuzzleBoard;
    Ref<GameObject> InCameraPosition;     // its world y is the board's shown height
    Ref<GameObject> OutOfCameraPosition;  // and this one's the hidden height
    Ref<UnlockableItem> Unlockable;
    Ref<UICoinSpawner> CoinSpawner;
    Ref<DotsGrid> Board;  // the grid that lays out the boards; it registers itself when it starts
    // Break-particle picture per kind: the six colours, then PIGGY, then BREAKABLE.
    std::vector<std::shared_ptr<Sprite>> ParticleSprites;
    Ref<ObjectivePanel> objectivepanel;
    Ref<ParticleSystem> Confetti;
    Ref<SpriteRenderer> TutHand;
    std::vector<DotType> SpawnableDotTypes;
    Event<std::shared_ptr<Match3Editor::M3LevelData>> OnMatchGridInitialised;
    Event<const CandyBoardData&> OnMatchGridResumed;  // the day's board as saved
    Event<int, int> OnCoinIncrease;                   // amount, new total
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

    // The wallet's balance.
    int TotalCoin() const;
    void SetTotalCoin(int value);
    // A coin of a burst lands on the counter: it was paid with its piggy, so only the counter moves.
    // A coin of a puzzle left meanwhile moves nothing.
    void IncreamentCoin(int amount = 1);
    void SubtractCoin(int amount = 1);
    // The balance less the coins still flying: what the counter shows.
    int TotalCoinAmount() const;
    int CoinsInFlight() const { return m_inFlight; }
    // A piggy breaks under a chain: its burst is owed and flies; the chain's StoreBoard pays it.
    void BreakPiggy(vec3 pos);
    // Stores the day's board as it stands, with the coins owed for the piggies broken since the last
    // store, in one transaction: a piggy and its coins are stored together or not at all.
    // `goalFlying`: goal candies of the chain on their way to the counter, which count as collected.
    void StoreBoard(int goalFlying = 0);
    // The coins one piggy pays.
    int Burst() const;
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

    // The player leaves the open puzzle unwon: the board goes away as it stands, its coins already
    // paid stay paid (the ones still flying are shown at once), and the next puzzle of the day goes
    // on on that board. False (nothing done) once the win is under way.
    bool CanLeave() const override { return !m_left && !m_won; }
    bool Leave() override;
    bool IsWon() const override { return m_won; }
    void StartPuzzle(const PuzzleGoal& goal) override;

    // The board of the day: a layout that is not the day's, played for its own goal and counted in
    // chains. It stores nothing (no board, no coins, no progress) while played; the next puzzle of
    // the day lays the day's board out again as saved.
    void StartDaily(std::shared_ptr<Match3Editor::M3LevelData> layout, DotType goal, int amount);
    bool IsDaily() const { return m_daily; }
    // Chains cleared since the open puzzle began; the grid counts each one.
    int Chains() const { return m_chains; }
    void CountChain();
    Event<int> OnChainCounted;  // the count so far

    // Inspector command: lays out the first board.
    void InitialiseFirstGrid() { InitialiseGrid(0); }

private:
    bool m_boardShown = true;  // false from a move of the board until a move into view ends
    void OnGoalShown(DotType type, int amount, std::shared_ptr<Sprite> item, int dayIndex);
    // The day's board as saved; false when none is, it is another day's or it is damaged (logged).
    static bool LoadBoard(int day, CandyBoardData& out);
    void HintTurn(std::vector<vec3> pos, uint64_t loop);
    uint64_t m_hintLoop = 0;  // only the newest hand loop keeps turning
    int m_inFlight = 0;       // coins paid and still flying to the counter
    int m_owed = 0;           // piggies broken by the chain being cleared, not yet stored
    int m_owedPiggies = 0;
    int m_boardPiggies = 0;  // broken on the day's board so far
    int m_boardCoins = 0;
    int m_boardDay = -1;                   // the day whose board the grid holds
    ItemType m_goalItem = ItemType::NONE;  // the open puzzle's item type, when the day loop started it
    mutable RefillDeck m_refill;           // reseeded with each layout laid out
    int m_session = 0;  // a goal banner of a puzzle that was left does not bring its board in
    bool m_left = false;
    bool m_won = false;
    bool m_daily = false;
    std::shared_ptr<Match3Editor::M3LevelData> m_dailyLayout;
    int m_chains = 0;
};

}  // namespace Dazzlet
