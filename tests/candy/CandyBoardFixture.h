/*
 * Builds a candy board scene that is ready for a test to lay out but holds no pieces yet. The
 * constructor points the asset database at the content, clears the static state left by an earlier
 * test, and then creates the manager, audio, vibration and grid objects. That order matters,
 * because the templates, theme and sprites are loaded through the database. Tests then add single
 * pieces with NewDot or build level data with Layout, and read the effects back from the sound and
 * haptics recorders.
 */
#pragma once
// A candy board on the authored content: the manager with the real theme, the grid with the real
// piece and tile templates, and recorded sound and haptics.
#include <filesystem>
#include <memory>
#include <string>

#include "candy/ConnectionSystem.h"
#include "candy/DotTouchIO.h"
#include "candy/DotsGrid.h"
#include "candy/DotsTheme.h"
#include "candy/M3LevelData.h"
#include "candy/MatchGameManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Prefab.h"
#include "platform/core/Instantiate.h"
#include "platform/render/Sprite.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/RecordingHaptics.h"
#include "services/AudioManager.h"
#include "services/VibrationManager.h"
#include "tests/support/TestWorld.h"

struct CandyBoardFixture {
    // First member, so the world exists before anything else here is set up and is destroyed last.
    TestWorld w;
    RecordingAudioBackend& sound = AudioDevice::Get().UseRecording();
    RecordingHaptics& haptics = Haptics::Get().UseRecording();
    // Plain pointers to components on objects made in the constructor; the fixture does not own or
    // delete them.
    Dazzlet::MatchGameManager* manager = nullptr;
    Dazzlet::DotsGrid* grid = nullptr;

    CandyBoardFixture() {
        namespace fs = std::filesystem;
        // Must come before the first Load below, which looks assets up under these roots.
        AssetDatabase::Of(w.world()).SetRoots(fs::path(MAKEOVER_SOURCE_DIR) / "content",
                                              fs::path(MAKEOVER_BINARY_DIR) / "cooked");
        // The instances are static and outlive a fixture, so they are emptied before the new
        // components are created.
        Dazzlet::MatchGameManager::Instance.Reset();
        Dazzlet::AudioManager::Instance.Reset();
        VibrationManager::instance.Reset();
        // The selection state and events are shared by every piece; start each test without any.
        Dazzlet::DotTouchIO::hasSelection = false;
        Dazzlet::DotTouchIO::SelectionStarted.Clear();
        Dazzlet::DotTouchIO::DotSelected.Clear();
        Dazzlet::DotTouchIO::SelectionEnded.Clear();
        Dazzlet::ConnectionSystem::DotConnected.Clear();

        manager = GameObject::New("MatchGameManager")->AddComponent<Dazzlet::MatchGameManager>();
        manager->selectedTheme = Load<Dazzlet::DotsTheme>("levels/candy/theme");
        // The order is kept in ParticleSprites: blue lands at index 0, piggy at 6 and obstacle at
        // 7.
        for (const char* kind : {"blue", "green", "orange", "pink", "purple", "red", "piggy", "obstacle"}) {
            manager->ParticleSprites.push_back(Load<Sprite>(std::string("art/candy/particle_") + kind));
        }

        auto* audio = GameObject::New("Audio")->AddComponent<Dazzlet::AudioManager>();
        for (auto [kind, clip] : {std::pair{Dazzlet::AudioType::CANDY_BREAK, "sounds/candy_break"},
                                  std::pair{Dazzlet::AudioType::SELECT, "sounds/select"},
                                  std::pair{Dazzlet::AudioType::REVEAL, "sounds/reveal"},
                                  std::pair{Dazzlet::AudioType::COLLECT, "sounds/collect"},
                                  std::pair{Dazzlet::AudioType::COINS, "sounds/coins"},
                                  std::pair{Dazzlet::AudioType::COIN_SINGLE, "sounds/coin_single"},
                                  std::pair{Dazzlet::AudioType::BGMUSIC, "sounds/bgmusic"}}) {
            Dazzlet::AudioData entry;
            entry.AudioType = kind;
            // A tenth of a second of constant samples, 4410 at 44100 per second, stands in for
            // each sound, so no audio file is read.
            entry.AudioClip = AudioClip::FromSamples(std::vector<int16_t>(4410, 100), 44100);
            // The recorder reports plays by clip id, so this is the name tests count, such as
            // sounds/candy_break.
            entry.AudioClip->id = clip;
            // Four players for each of the seven kinds, 28 in all, each on its own object that
            // starts inactive.
            for (int i = 0; i < 4; ++i) {
                GameObject* player = GameObject::New("Player");
                player->AddComponent<AudioSource>()->playOnAwake = false;
                player->SetActive(false);
                entry.AudioSources.emplace_back(player->GetComponent<AudioSource>());
            }
            // The list takes a copy, so the entry has to be complete by now.
            audio->m_AudioDataList.push_back(entry);
        }
        GameObject::New("Vibration")->AddComponent<VibrationManager>();

        grid = GameObject::New("Board")->AddComponent<Dazzlet::DotsGrid>();
        grid->DotPrefab = Load<Prefab>("templates/candy/dot");
        grid->CellPrefab = Load<Prefab>("templates/candy/cell");
        grid->dotPPU = 50;
        grid->dotSpacing = 0.12f;
    }

    template <class T>
    std::shared_ptr<T> Load(const std::string& id) {
        return AssetDatabase::Of(w.world()).Load<T>(id);
    }

    // A piece from the real template, standing on a cell, not yet spawned.
    Dazzlet::Dot* NewDot(uint8_t column, uint8_t row) {
        // The piece becomes a child of the grid, but nothing here adds it to the grid's list of
        // dots. Only its coordinates are set, so its kind and position are still those it was
        // instantiated with.
        GameObject* piece = Instantiate(Load<Prefab>("templates/candy/dot"), grid->transform());
        auto* dot = piece->GetComponent<Dazzlet::Dot>();
        dot->coordinates = Dazzlet::GridCoordinates(column, row);
        return dot;
    }

    // A layout built in code: kinds listed bottom row first, x fastest.
    static std::shared_ptr<Match3Editor::M3LevelData> Layout(int across, int up,
                                                             const std::vector<DotType>& kinds) {
        // A cell's place comes only from its index, row times across plus column: with across 4,
        // index 5 is column 1, row 1. Pass exactly across times up kinds, since the count is not
        // checked here.
        auto level = std::make_shared<Match3Editor::M3LevelData>();
        // Set by hand because the layout does not come from the database. All layouts built here
        // share this id.
        level->id = "levels/candy/test_layout";
        std::vector<Match3Editor::Cell> cells;
        for (DotType kind : kinds) {
            Match3Editor::Cell cell;
            // Every cell gets the same position and size; only the kind differs.
            cell.Init(vec3(0), 0.5f, kind);
            cells.push_back(cell);
        }
        level->SetData(cells, across, up);
        return level;
    }
};
