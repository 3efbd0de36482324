#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "merge/ConnectionSystem.h"
#include "merge/MergeTouchAnimation.h"
#include "merge/MergeTouchIO.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/input/EventSystem.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "services/AudioManager.h"
#include "tests/merge/MergeBoardFixture.h"

using MergeGame::ConnectionSystem;
using MergeGame::GridCoordinates;
using MergeGame::MergeItem;
using MergeGame::MergeTouchIO;

namespace {
constexpr MergeType E = MergeType::EMPTY, S = MergeType::STONE, G = MergeType::GLOVES, B = MergeType::BROOM;

// A 3 x 2 board seen by a camera, with the dragged-image indicator, the chain tracker on the grid
// and a recorded click sound; the selection events are written to `events`.
struct SelectionFixture : MergeBoardFixture {
    RecordingAudioBackend& sound = AudioDevice::Get().UseRecording();
    ConnectionSystem* chain = nullptr;
    Camera* camera = nullptr;
    SpriteRenderer* indicator = nullptr;
    std::vector<std::string> events;

    SelectionFixture() {
        MergeTouchIO::hasSelection = false;
        Dazzlet::AudioManager::Instance.Reset();
        GameObject* eye = GameObject::New("Camera");
        eye->transform()->SetPosition(vec3(0, 0, -10));
        camera = eye->AddComponent<Camera>();
        manager->RenderCam = camera;
        // Hit areas are seen through this camera, as the app sets up for the main camera.
        WorldProjection projection;
        projection.screenToRay = [cam = camera](vec2 pixel, vec3& origin, vec3& direction) {
            Ray ray = cam->ScreenPointToRay(vec3(pixel, 0));
            origin = ray.origin;
            direction = ray.direction;
            return true;
        };
        projection.worldToScreen = [cam = camera](const vec3& world) {
            return vec2(cam->WorldToScreenPoint(world));
        };
        EventSystem::Get().SetWorldProjection(std::move(projection));
        indicator = GameObject::New("Indicator")->AddComponent<SpriteRenderer>();
        manager->CurrentMergeItemIndicator = indicator;

        auto* audio = GameObject::New("Audio")->AddComponent<Dazzlet::AudioManager>();
        Dazzlet::AudioData click;
        click.AudioType = Dazzlet::AudioType::SELECT;
        click.AudioClip = AudioClip::FromSamples(std::vector<int16_t>(4410, 100), 44100);
        click.AudioClip->id = "sounds/select";
        for (int i = 0; i < 3; ++i) {
            GameObject* player = GameObject::New("Player");
            player->AddComponent<AudioSource>()->playOnAwake = false;
            player->SetActive(false);
            click.AudioSources.emplace_back(player->GetComponent<AudioSource>());
        }
        audio->m_AudioDataList.push_back(click);

        chain = grid->gameObject()->AddComponent<ConnectionSystem>();
        // Bottom row first: G B G, then S E G.
        grid->InitLevel(*Layout(3, 2, {G, B, G, S, E, G}));
        Track();
        w.Step(0.6f);
        manager->Restore_Input();  // the manager holds input from its start until a board is in
    }

    void Track() {
        MergeTouchIO::SelectionStarted.Subscribe(
            [this](MergeItem* p) { events.push_back("start " + Name(p)); });
        MergeTouchIO::DotSelected.Subscribe([this](MergeItem* p) { events.push_back("on " + Name(p)); });
        MergeTouchIO::DotUnselected.Subscribe([this](MergeItem* p) { events.push_back("off " + Name(p)); });
        MergeTouchIO::SelectionEnded.Subscribe([this] { events.push_back("end"); });
    }
    ~SelectionFixture() {
        MergeTouchIO::SelectionStarted.Clear();
        MergeTouchIO::DotSelected.Clear();
        MergeTouchIO::DotUnselected.Clear();
        MergeTouchIO::SelectionEnded.Clear();
        ConnectionSystem::DotConnected.Clear();
        MergeTouchIO::hasSelection = false;
    }

    static std::string Name(MergeItem* p) {
        return std::to_string(p->coordinates.column) + "," + std::to_string(p->coordinates.row);
    }
    MergeItem* At(int column, int row) const {
        return grid->GetDotAtCoordinate(
            GridCoordinates(static_cast<uint8_t>(column), static_cast<uint8_t>(row)));
    }
    vec2 Pixel(int column, int row) const {
        return vec2(camera->WorldToScreenPoint(At(column, row)->transform()->position()));
    }
    void Down(int c, int r) { PointerInput::FeedDown(0, Pixel(c, r)), w.Step(); }
    void Move(int c, int r) { PointerInput::FeedMove(0, Pixel(c, r)), w.Step(); }
    void Up(int c, int r) { PointerInput::FeedUp(0, Pixel(c, r)), w.Step(); }

    std::vector<MergeItem*> Chain() const {
        std::vector<MergeItem*> out;
        for (const auto& p : chain->activeConnections) out.push_back(p.Get());
        return out;
    }
    size_t Clicks() const { return sound.PlaysOf("sounds/select").size(); }
};
}  // namespace

TEST(MergeSelectionTest, DragJoinsOnlyThePieceOfTheSameKindAnywhereOnTheBoard) {
    SelectionFixture f;
    MergeItem* first = f.At(0, 0);
    f.Down(0, 0);
    EXPECT_TRUE(MergeTouchIO::hasSelection);
    EXPECT_EQ(f.Chain(), std::vector<MergeItem*>{first});
    EXPECT_EQ(f.chain->currentType, G);
    // The player now sees the dragged picture in the indicator, not in the cell.
    EXPECT_EQ(f.indicator->sprite, first->Extra->GetSprite());
    EXPECT_FALSE(first->Extra->MainSprite->enabled());

    f.Move(1, 0);  // a broom: ignored
    f.Move(2, 1);  // gloves, not next to the first
    EXPECT_EQ(f.Chain(), (std::vector<MergeItem*>{first, f.At(2, 1)}));
    f.Up(2, 1);
    EXPECT_FALSE(MergeTouchIO::hasSelection);
    // The release ends the drag before the lifted pointer leaves the target, so the board still
    // sees the pair when it resolves the drag: the dragged cell empties and the chain is reset.
    EXPECT_EQ(f.events, (std::vector<std::string>{"start 0,0", "on 0,0", "off 0,0", "on 1,0", "off 1,0",
                                                  "on 2,1", "end"}));
    EXPECT_EQ(first->MergeType(), E);
    EXPECT_TRUE(f.Chain().empty());
    // Two ripples: the first piece and the target, each with the soft click.
    ASSERT_EQ(f.Clicks(), 2u);
    EXPECT_FLOAT_EQ(f.sound.PlaysOf("sounds/select")[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(f.sound.PlaysOf("sounds/select")[0].pitch, 0.3f);
}

TEST(MergeSelectionTest, ChainRulesKeepTheFirstAndTheLatestTarget) {
    SelectionFixture f;
    MergeItem* first = f.At(0, 0);
    MergeItem* b = f.At(2, 0);
    MergeItem* c = f.At(2, 1);
    f.chain->HandleNewDot(first);
    f.chain->HandleNewDot(b);
    f.chain->HandleNewDot(c);  // without leaving b first
    EXPECT_EQ(f.Chain(), (std::vector<MergeItem*>{first, c}));
    f.chain->HandleNewDot(first);  // back over the first piece
    f.chain->HandleNewDot(c);
    EXPECT_EQ(f.Chain(), (std::vector<MergeItem*>{first, c}));
    f.chain->HandleOldDot(b);  // not in the chain any more
    f.chain->HandleOldDot(first);
    EXPECT_EQ(f.Chain(), (std::vector<MergeItem*>{first, c}));
    f.chain->HandleOldDot(c);
    EXPECT_EQ(f.Chain(), std::vector<MergeItem*>{first});
    f.chain->HandleOldDot(first);
    EXPECT_EQ(f.Chain(), std::vector<MergeItem*>{first});
}

TEST(MergeSelectionTest, DragFromAStoneOrAnEmptyCellMakesNoChain) {
    // From the stone over the empty cell, and back.
    for (auto [column, row, other] : {std::tuple{0, 1, 1}, std::tuple{1, 1, 0}}) {
        SelectionFixture f;
        f.Down(column, row);
        f.Move(other, 1);
        f.Up(other, 1);
        EXPECT_TRUE(f.Chain().empty());
        EXPECT_EQ(f.Clicks(), 0u);
        EXPECT_EQ(f.indicator->sprite, nullptr);
        ASSERT_FALSE(f.events.empty());
        EXPECT_EQ(f.events.front(), "start " + std::to_string(column) + "," + std::to_string(row));
        EXPECT_EQ(f.events.back(), "end");
    }
}

TEST(MergeSelectionTest, SeizedInputIgnoresPressesAndHoldsTheDragUntilTheNextRelease) {
    SelectionFixture f;
    f.manager->seizeInput = true;
    f.Down(0, 0);
    f.Up(0, 0);
    EXPECT_FALSE(MergeTouchIO::hasSelection);
    EXPECT_TRUE(f.events.empty());

    f.manager->seizeInput = false;
    f.Down(0, 0);
    f.manager->seizeInput = true;
    f.Up(0, 0);
    EXPECT_TRUE(MergeTouchIO::hasSelection);  // the release was ignored
    f.manager->seizeInput = false;
    f.Down(2, 0);  // a press during the drag is ignored, its release ends the drag
    f.Up(2, 0);
    EXPECT_FALSE(MergeTouchIO::hasSelection);
    EXPECT_EQ(f.events.front(), "start 0,0");
    EXPECT_EQ(std::count(f.events.begin(), f.events.end(), "end"), 1);
    EXPECT_EQ(std::count_if(f.events.begin(), f.events.end(),
                            [](const std::string& e) { return e.rfind("start", 0) == 0; }),
              1);
}

TEST(MergeSelectionTest, NothingStartsWhileNobodyListensForSelectedPieces) {
    SelectionFixture f;
    Destroy(f.chain);
    MergeTouchIO::DotSelected.Clear();
    f.w.Step();
    f.Down(0, 0);
    EXPECT_FALSE(MergeTouchIO::hasSelection);
    EXPECT_TRUE(f.events.empty());
}

TEST(MergeSelectionTest, DraggedImageFollowsThePointerOnTheBoardPlane) {
    SelectionFixture f;
    f.Down(0, 0);
    vec2 pixel(200, 300);
    PointerInput::FeedMove(0, pixel);
    f.w.Step();
    vec3 at = f.indicator->transform()->position();
    EXPECT_FLOAT_EQ(at.z, 0);
    vec3 back = f.camera->WorldToScreenPoint(at);
    EXPECT_NEAR(back.x, pixel.x, 0.5f);
    EXPECT_NEAR(back.y, pixel.y, 0.5f);

    // Once the button is up the pointer is no longer followed: the image flies home in 0.2 s.
    f.Up(0, 0);
    PointerInput::FeedMove(0, vec2(50, 50));
    f.w.Step(0.25f);
    vec3 home = f.At(0, 0)->transform()->position();
    EXPECT_NEAR(f.indicator->transform()->position().x, home.x, 1e-4f);
    EXPECT_NEAR(f.indicator->transform()->position().y, home.y, 1e-4f);
}

TEST(MergeSelectionTest, RippleSwellsFadesAndResets) {
    SelectionFixture f;
    MergeItem* first = f.At(0, 0);
    auto* ripple = first->GetComponentInChildren<MergeGame::MergeTouchAnimation>();
    ASSERT_TRUE(ripple && ripple->sprite);
    MergeGame::ConnectionSystem::DotConnected.Invoke(f.At(2, 0));  // only that piece's ripple plays
    f.w.Frames(1);
    EXPECT_EQ(ripple->sprite->color.a, 0.0f);

    MergeGame::ConnectionSystem::DotConnected.Invoke(first);
    EXPECT_EQ(ripple->sprite->color.a, 1.0f);
    f.w.Step(0.25f);
    EXPECT_GT(ripple->transform()->localScale().x, 1.2f);
    EXPECT_LT(ripple->sprite->color.a, 0.9f);
    EXPECT_EQ(ripple->transform()->localScale().z, 1.0f);
    f.w.Step(0.3f);
    EXPECT_EQ(ripple->sprite->color.a, 1.0f);
    EXPECT_EQ(ripple->transform()->localScale(), vec3(1));
    EXPECT_EQ(f.Clicks(), 2u);
}
