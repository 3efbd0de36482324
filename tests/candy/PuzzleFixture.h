/*
 * Builds a complete, running candy puzzle in the constructor, so a test starts with the manager,
 * grid, counters and banner already wired together. A test then lays out a board or sets a goal,
 * drives the pieces with simulated touches and steps the world to let the results play out. The
 * grid, manager, world and sound recorder come from the base fixture, and the helpers here all act
 * on those shared objects.
 */
#pragma once
// A whole candy puzzle on the authored content: the board with its chain tracker, the goal counter,
// the coin burst and counter from their templates, a goal banner, the board root and its markers.
#include <memory>
#include <vector>

#include "candy/ConnectionSystem.h"
#include "candy/UICoinSpawner.h"
#include "candy/UIManager.h"
#include "candy/UnlockableItem.h"
#include "platform/core/Instantiate.h"
#include "platform/input/PointerInput.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "tests/candy/CandyBoardFixture.h"
#include "widgets/ObjectivePanel.h"

struct PuzzleFixture : CandyBoardFixture {
    Dazzlet::ConnectionSystem* chain = nullptr;
    UnlockableItem* counter = nullptr;
    UICoinSpawner* spawner = nullptr;
    Dazzlet::UIManager* coinCounter = nullptr;
    ObjectivePanel* panel = nullptr;
    GameObject* board = nullptr;
    PointerEventData e;

    // The RectTransform is handed over at creation; a null parent makes a root object.
    static GameObject* NewRect(const char* name, GameObject* parent = nullptr) {
        return GameObject::New(name, parent ? parent->transform() : nullptr,
                               std::make_unique<RectTransform>());
    }

    // All references are set before the single step at the end, so code that runs on the first
    // frame already finds them.
    PuzzleFixture() {
        board = GameObject::New("PuzzleBoard");
        // The grid hangs under the board root, so the pieces travel with it when it slides.
        grid->transform()->SetParent(board->transform());
        chain = grid->gameObject()->AddComponent<Dazzlet::ConnectionSystem>();
        grid->UIDotPrefab = Load<Prefab>("templates/candy/ui_dot");
        GameObject* canvas = NewRect("Canvas");
        grid->UIDotParent = canvas;

        manager->m_PuzzleBoard = board;
        manager->InCameraPosition = GameObject::New("In");
        manager->OutOfCameraPosition = GameObject::New("Out");
        // The other marker stays at the origin, so a shown board rests at y 0 and a hidden one at
        // -20, the heights the tests check.
        manager->OutOfCameraPosition->transform()->SetPosition(vec3(0, -20, 0));
        manager->Confetti = GameObject::New("Confetti")->AddComponent<ParticleSystem>();
        manager->Confetti->playOnAwake = false;
        // Kept silent from the start, so that a playing confetti can only mean a celebration.
        manager->Confetti->Stop();

        counter = Instantiate(Load<Prefab>("templates/candy_ui/goal_counter"), canvas->transform())
                      ->GetComponent<UnlockableItem>();
        manager->Unlockable = counter;
        GameObject* coins = Instantiate(Load<Prefab>("templates/candy_ui/coin_counter"), canvas->transform());
        coinCounter = coins->GetComponent<Dazzlet::UIManager>();
        spawner = Instantiate(Load<Prefab>("templates/candy_ui/coin_spawner"), canvas->transform())
                      ->GetComponent<UICoinSpawner>();
        spawner->targetPoint = dynamic_cast<RectTransform*>(coins->transform());
        manager->CoinSpawner = spawner;

        GameObject* banner = NewRect("Banner", canvas);
        panel = banner->AddComponent<ObjectivePanel>();
        panel->Candy = NewRect("Candy", banner)->AddComponent<Image>();
        panel->Amount = NewRect("Amount", banner)->AddComponent<Label>();
        panel->Item = NewRect("Item", banner)->AddComponent<Image>();
        panel->Goal = NewRect("Goal", banner);
        panel->ItemUnlocked = NewRect("ItemUnlocked", banner);
        panel->StartPosition = {-1200, 0};
        panel->EndPosition = {1200, 0};
        manager->objectivepanel = panel;

        // The hint moves the hand's parent, so the sprite needs an object above it; HintTest reads
        // the position there.
        GameObject* hand = GameObject::New("HintHand");
        manager->TutHand = GameObject::New("Hand", hand->transform())->AddComponent<SpriteRenderer>();
        manager->TutHand->sprite = Load<Sprite>("art/candy/hint_hand");
        w.Step();  // everything started
    }

    // Lays out a board and lets its pieces land.
    void Lay(std::shared_ptr<Match3Editor::M3LevelData> level) {
        // Goes straight to the grid, past the manager's choice of layout by day.
        grid->InitLevel(std::move(level));
        w.Step(1);
        // Forgets the start music and landing sounds, so a later Count covers only what the test
        // causes.
        sound.Clear();
    }
    Dazzlet::Dot* At(uint8_t c, uint8_t r) {
        // Column first, then row, with row 0 at the bottom: on a board 3 across, layout index 4 is
        // At(1, 1).
        return grid->GetDotAtCoordinate(Dazzlet::GridCoordinates(c, r));
    }
    // Presses the first piece, passes over the others and releases on the first.
    void Drag(const std::vector<Dazzlet::Dot*>& pieces) {
        // Needs at least one piece, none of them null. Naming the first piece again at the end
        // closes a loop: five entries give one press, four enters and one release. No frame passes
        // in here, so a test can check the state right at the release and must step the world
        // itself for what follows.
        auto io = [](Dazzlet::Dot* d) { return d->GetComponent<Dazzlet::DotTouchIO>(); };
        io(pieces.front())->OnPointerPress(e);
        for (size_t i = 1; i < pieces.size(); ++i) io(pieces[i])->OnPointerEnter(e);
        io(pieces.front())->OnPointerRelease(e);
    }
    // The primary button goes down and up over empty screen: the chain tracker drops a chain of one.
    void Lift() {
        PointerInput::FeedDown(PointerInput::kMouse, vec2(5, 5));
        // Press and release each get a frame of their own.
        w.Step();
        PointerInput::FeedUp(PointerInput::kMouse, vec2(5, 5));
        w.Step();
    }
    void Goal(DotType kind, int amount) {
        manager->SetCurrentItem(kind, amount, Load<Sprite>("art/ui/lock"));
    }
    int Count(const char* clip) {
        int n = 0;
        for (const auto& p : sound.plays()) n += p.clip == clip;
        return n;
    }
};
