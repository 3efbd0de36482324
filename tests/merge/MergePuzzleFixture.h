/*
 * Builds the puzzle's surrounding objects in code and plays it by raising the static selection
 * events of MergeTouchIO instead of feeding pointer input. The base fixture supplies grid and
 * manager; the constructor hangs the other objects on them, and the destructor undoes the static
 * state that would otherwise reach the next test. Results are read back through helpers for cells,
 * sound plays and the saved text.
 */
#pragma once
// A merge puzzle on the authored content: the board fixture plus the chain tracker, the dragged
// image, the hint hand, the board's two height markers, the goal panel and recorded sounds.
#include <string>
#include <vector>

#include "merge/ConnectionSystem.h"
#include "merge/MergeTouchIO.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "services/AudioManager.h"
#include "tests/merge/MergeBoardFixture.h"
#include "widgets/ObjectivePanel.h"

struct MergePuzzleFixture : MergeBoardFixture {
    // Member initialisers run after the base is built and before the constructor body, so
    // recording is on before any audio source below is created.
    RecordingAudioBackend& sound = AudioDevice::Get().UseRecording();
    MergeGame::ConnectionSystem* chain = nullptr;
    SpriteRenderer* indicator = nullptr;
    SpriteRenderer* hand = nullptr;
    ObjectivePanel* panel = nullptr;

    MergePuzzleFixture() {
        MergeGame::MergeTouchIO::hasSelection = false;
        chain = grid->gameObject()->AddComponent<MergeGame::ConnectionSystem>();
        indicator = GameObject::New("Indicator")->AddComponent<SpriteRenderer>();
        manager->CurrentMergeItemIndicator = indicator;
        GameObject* mover = GameObject::New("Hand");
        // The image is a child of the object that moves: position and swelling are read from the
        // parent through HandMover, the fade from the image's own colour.
        hand = GameObject::New("HandImage", mover->transform())->AddComponent<SpriteRenderer>();
        manager->TutHand = hand;
        manager->m_PuzzleBoard = grid->gameObject();
        manager->InCameraPosition = GameObject::New("In");
        manager->OutOfCameraPosition = GameObject::New("Out");
        manager->OutOfCameraPosition->transform()->SetPosition(vec3(0, -20, 0));
        // The order is the tier order: two GLOVES make a CLEANER, and a CurrentLevel of 2 picks
        // BROOM.
        manager->AllTypesInSequence = {MergeType::GLOVES, MergeType::CLEANER, MergeType::BROOM,
                                       MergeType::VACUME};

        GameObject* banner = GameObject::New("Banner", nullptr, std::make_unique<RectTransform>());
        panel = banner->AddComponent<ObjectivePanel>();
        panel->StartPosition = {-1200, 0};
        panel->EndPosition = {1200, 0};
        manager->objectivepanel = panel;

        // Instance is static and may still refer to an earlier test's manager, so it is emptied
        // before the new one is added.
        Dazzlet::AudioManager::Instance.Reset();
        auto* audio = GameObject::New("Audio")->AddComponent<Dazzlet::AudioManager>();
        for (auto [kind, id] : {std::pair{Dazzlet::AudioType::MERGE, "sounds/merge"},
                                std::pair{Dazzlet::AudioType::MERGEBOXCLICK, "sounds/mergeboxclick"}}) {
            Dazzlet::AudioData data;
            data.AudioType = kind;
            // 441 samples at 44100 Hz make a clip of 0.01 s.
            data.AudioClip = AudioClip::FromSamples(std::vector<int16_t>(441, 100), 44100);
            data.AudioClip->id = id;
            for (int i = 0; i < 3; ++i) {
                GameObject* player = GameObject::New("Player");
                // Switched off so that creating the players adds nothing to the counts that Plays
                // reports.
                player->AddComponent<AudioSource>()->playOnAwake = false;
                player->SetActive(false);
                data.AudioSources.emplace_back(player->GetComponent<AudioSource>());
            }
            audio->m_AudioDataList.push_back(data);
        }
    }
    ~MergePuzzleFixture() {
        using MergeGame::MergeTouchIO;
        // Handlers left here would point at objects of a finished test. This body runs before the
        // base fixture is torn down.
        MergeTouchIO::SelectionStarted.Clear();
        MergeTouchIO::DotSelected.Clear();
        MergeTouchIO::DotUnselected.Clear();
        MergeTouchIO::SelectionEnded.Clear();
        MergeGame::ConnectionSystem::DotConnected.Clear();
        MergeTouchIO::hasSelection = false;
    }

    MergeGame::MergeItem* At(int column, int row) const {
        return grid->GetDotAtCoordinate(
            MergeGame::GridCoordinates(static_cast<uint8_t>(column), static_cast<uint8_t>(row)));
    }
    // A drag from one piece released over another (or over no piece), through the selection events.
    void Drag(MergeGame::MergeItem* from, MergeGame::MergeItem* onto = nullptr) {
        using MergeGame::MergeTouchIO;
        MergeTouchIO::hasSelection = true;
        MergeTouchIO::SelectionStarted.Invoke(from);
        MergeTouchIO::DotSelected.Invoke(from);
        if (onto) MergeTouchIO::DotSelected.Invoke(onto);
        // Falls before SelectionEnded goes out, so its handlers already find no selection active.
        MergeTouchIO::hasSelection = false;
        MergeTouchIO::SelectionEnded.Invoke();
    }
    void DragCells(int c0, int r0, int c1, int r1) { Drag(At(c0, r0), At(c1, r1)); }
    size_t Plays(const std::string& id) const { return sound.PlaysOf(id).size(); }
    Transform* HandMover() const { return hand->transform()->parent(); }
    // Empty while nothing has been stored, which lets a test show that no save took place.
    std::string Saved() const { return Prefs::GetString("DZLT_gridData", ""); }
};
