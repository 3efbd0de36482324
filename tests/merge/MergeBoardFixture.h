#pragma once
// A merge board on the authored content: the manager with the real theme and stone fragments, the
// grid with the real piece and tile templates and a box below the board.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "merge/MergeGameManager.h"
#include "merge/MergeGrid.h"
#include "merge/MergeItem.h"
#include "merge/MergeLevelData.h"
#include "merge/MergeTheme.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/Prefab.h"
#include "platform/core/Instantiate.h"
#include "platform/render/Sprite.h"
#include "tests/support/TestWorld.h"

struct MergeBoardFixture {
    static constexpr float kPitch = 1.1f;  // 64 px at 100 px a unit, plus 0.46 spacing

    TestWorld w;
    MergeGame::MergeGameManager* manager = nullptr;
    MergeGame::MergeGrid* grid = nullptr;
    GameObject* box = nullptr;

    MergeBoardFixture() {
        namespace fs = std::filesystem;
        AssetDatabase::Of(w.world()).SetRoots(fs::path(MAKEOVER_SOURCE_DIR) / "content",
                                              fs::path(MAKEOVER_BINARY_DIR) / "cooked");
        MergeGame::MergeGameManager::Instance.Reset();
        manager = GameObject::New("MergeGameManager")->AddComponent<MergeGame::MergeGameManager>();
        manager->selectedTheme = Load<MergeGame::MergeTheme>("levels/merge/theme");
        manager->ParticleSprites.push_back(Load<Sprite>("art/merge/merge_stone_fragment_0"));

        box = GameObject::New("Box");
        box->transform()->SetPosition(vec3(0, -4.5f, 0));
        grid = GameObject::New("MergeBoard")->AddComponent<MergeGame::MergeGrid>();
        grid->mergeItemPrefab = Load<Prefab>("templates/merge/merge_item");
        grid->cellPrefab = Load<Prefab>("templates/merge/merge_cell");
        grid->startPosition = box;
        grid->itemPPU = 100;
        grid->itemSpacing = 0.46f;
    }

    template <class T>
    std::shared_ptr<T> Load(const std::string& id) {
        return AssetDatabase::Of(w.world()).Load<T>(id);
    }

    // A piece from the real template on a cell of the grid, not yet spawned.
    MergeGame::MergeItem* NewItem(uint8_t column, uint8_t row, MergeType kind = MergeType::EMPTY) {
        GameObject* piece = Instantiate(Load<Prefab>("templates/merge/merge_item"), grid->transform());
        auto* item = piece->GetComponent<MergeGame::MergeItem>();
        item->coordinates = MergeGame::GridCoordinates(column, row);
        if (kind != MergeType::EMPTY) item->SetMergeType(kind);
        return item;
    }

    // A layout built in code: kinds listed bottom row first, x fastest.
    static std::shared_ptr<MergeEditor::MergeLevelData> Layout(int across, int up,
                                                               const std::vector<MergeType>& kinds) {
        auto level = std::make_shared<MergeEditor::MergeLevelData>();
        level->id = "levels/merge/test_layout";
        std::vector<MergeEditor::Cell> cells;
        for (MergeType kind : kinds) {
            MergeEditor::Cell cell;
            cell.Init(vec3(0), 0.5f, kind);
            cells.push_back(cell);
        }
        level->SetData(cells, across, up);
        return level;
    }

    std::vector<MergeType> Kinds() const {
        std::vector<MergeType> out;
        for (const auto& item : grid->AllMergeItems) out.push_back(item->MergeType());
        return out;
    }
};
