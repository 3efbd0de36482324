#pragma once
// The real game scene, loaded for a returning player (no intro) on a given day, driven by pressing
// its buttons. A restart loads it again on the same save.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/SaveKeys.h"
#include "day/GameManager.h"
#include "platform/audio/AudioDevice.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/SceneFile.h"
#include "platform/core/FindObjects.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "tests/support/TestWorld.h"
#include "ui/ShortcutGroup.h"
#include "ui/UIManager.h"
#include "ui/UnlockItemButton.h"

struct Game {
    TestWorld w;
    GameManager* loop = nullptr;
    UIManager* ui = nullptr;
    // `day` is the stored day index the player comes back to; with `save`, the game starts on that
    // store as it is (a restart) and `day` is not written.
    explicit Game(int day = 0, MemoryStore* save = nullptr) {
        AudioDevice::Get().UseRecording();
        if (save) {
            Prefs::Install(save);
        } else {
            Prefs::SetInt(SaveKeys::CURRENT_LEVEL, day);
        }
        Prefs::SetInt(SaveKeys::INTRO_SEQUENCE_DONE, 1);  // a returning player: no intro
        AssetDatabase::Of(w.world()).SetRoots(std::filesystem::path(MAKEOVER_SOURCE_DIR) / "content",
                                              std::filesystem::path(MAKEOVER_BINARY_DIR) / "cooked");
        EXPECT_NE(SceneFile::Load(w.world(), "Game"), nullptr);
        loop = FindObjectOfType<GameManager>();
        ui = UIManager::Instance.Get();
        w.Step(4);  // the splash
    }
    UnlockItemButton* Card(ItemType type) {
        for (const auto& card : ui->unlockItemButtons) {
            if (card && card->ItemType == type) return card.Get();
        }
        return nullptr;
    }
    // Opens the type's card and stands in for winning its puzzle (the puzzles have their own
    // tests), then waits for the screen to settle.
    void Win(ItemType type) {
        UnlockItemButton* card = Card(type);
        ASSERT_NE(card, nullptr) << ToString(type);
        card->GetComponent<Button>()->Press();
        ASSERT_EQ(loop->currentItemType, type);
        w.Step(0.5f);
        loop->OnRequiredItemTargetComplete();
        w.Step(6);
    }
    void Makeover() {
        ui->m_MakeoverButton->Press();
        w.Step(1);
    }
    // Presses the button of the shortcut's group, unless its row is open already.
    void OpenGroupOf(const OpenItemButton* shortcut) {
        for (const auto& group : ui->shortcutGroups) {
            if (!group || !group->Contains(shortcut) || group->IsOpen()) continue;
            group->GetComponent<Button>()->Press();
            w.Step(0.5f);
        }
    }
};
