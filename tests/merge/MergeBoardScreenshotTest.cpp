#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/content/Prefab.h"
#include "platform/core/Instantiate.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/merge/MergeBoardFixture.h"
#include "tests/platform/render/OffscreenGl.h"

namespace {
bool Near(const Color& a, const Color& b, float eps = 6.0f / 255) {
    return std::abs(a.r - b.r) <= eps && std::abs(a.g - b.g) <= eps && std::abs(a.b - b.b) <= eps;
}
}  // namespace

// The first authored board drawn offscreen once its pieces have landed: written to merge_board.png
// in the build folder for a look, and checked where known things stand.
TEST(MergeBoardScreenshotTest, AuthoredBoardDrawsTilesStonesAndItems) {
    OffscreenGl gl(540, 960);
    ASSERT_TRUE(gl.ok());
    MergeBoardFixture f;
    RenderSystem::Install(f.w.world());
    GameObject* eye = GameObject::New("Camera");
    eye->transform()->SetPosition(vec3(0, 0, -10));
    auto* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = *Color::FromHex("#FCE4EC");
    f.grid->InitLevel(*f.Load<MergeEditor::MergeLevelData>("levels/merge/level_01"));
    f.w.Step(1.0f);

    Screenshot shot = Screenshot::Capture(540, 960);
    std::string error;
    EXPECT_TRUE(shot.WritePng(std::filesystem::path(MAKEOVER_BINARY_DIR) / "merge_board.png", error))
        << error;
    auto pixel = [&](int column, int row, vec2 offset = vec2(0)) {
        vec2 centre = f.grid->GetPositionForCoordinates(MergeGame::GridCoordinates(column, row));
        vec3 p = camera->WorldToScreenPoint(vec3(centre + offset, 0));
        return shot.Pixel(int(p.x), int(p.y));
    };
    const Color background = camera->backgroundColor;
    const vec2 corner(-0.45f, -0.45f);  // inside a tile's rounded corner: tile, or background where none is
    // An empty cell shows its flat tile and nothing on it; a stone's cell has no tile around the stone.
    Color tile = pixel(1, 0);
    EXPECT_FALSE(Near(tile, background));
    EXPECT_TRUE(Near(pixel(1, 0, vec2(0.3f, 0.3f)), tile));
    EXPECT_FALSE(Near(pixel(1, 0, corner), background));
    EXPECT_TRUE(Near(pixel(0, 0, corner), background));
    EXPECT_FALSE(Near(pixel(0, 0), background));
    EXPECT_FALSE(Near(pixel(0, 0), tile));
    // The gloves stand on their tile.
    EXPECT_FALSE(Near(pixel(2, 0, corner), background));
    EXPECT_FALSE(Near(pixel(2, 0, vec2(0.1f, 0.1f)), tile));
    // Above the board only the background shows.
    EXPECT_TRUE(Near(pixel(0, 5, vec2(0, 1.5f)), background));
}

// The whole authored puzzle seen through the merge camera once the board has slid in: written to
// merge_puzzle.png; the board, the box below it and the goal picture above it all fit the screen.
TEST(MergeBoardScreenshotTest, AuthoredPuzzleFitsThePortraitScreen) {
    OffscreenGl gl(540, 960);
    ASSERT_TRUE(gl.ok());
    TestWorld w;
    AssetDatabase::Of(w.world()).SetRoots(std::filesystem::path(MAKEOVER_SOURCE_DIR) / "content",
                                          std::filesystem::path(MAKEOVER_BINARY_DIR) / "cooked");
    RenderSystem::Install(w.world());
    GameObject* eye = GameObject::New("Camera");
    eye->transform()->SetPosition(vec3(80, 0, -10));
    auto* camera = eye->AddComponent<Camera>();
    camera->backgroundColor = *Color::FromHex("#FCE4EC");
    GameObject* root = Instantiate(AssetDatabase::Of(w.world()).Load<Prefab>("templates/merge/puzzle"));
    auto* manager = root->GetComponent<MergeGame::MergeGameManager>();
    auto* grid = root->GetComponentInChildren<MergeGame::MergeGrid>();
    w.Step();
    manager->Init(MergeType::BROOM);
    w.Step(1.5f);

    Screenshot shot = Screenshot::Capture(540, 960);
    std::string error;
    EXPECT_TRUE(shot.WritePng(std::filesystem::path(MAKEOVER_BINARY_DIR) / "merge_puzzle.png", error))
        << error;
    auto pixel = [&](vec3 world) {
        vec3 p = camera->WorldToScreenPoint(world);
        EXPECT_TRUE(p.x >= 0 && p.x < 540 && p.y >= 0 && p.y < 960) << p.x << ", " << p.y;
        return shot.Pixel(int(p.x), int(p.y));
    };
    const Color background = camera->backgroundColor;
    for (auto* item : {grid->GetDotAtCoordinate({0, 1}), grid->GetDotAtCoordinate({5, 4})})
        EXPECT_FALSE(Near(pixel(item->transform()->position()), background));
    EXPECT_FALSE(Near(pixel(grid->startPosition->transform()->position()), background));
    EXPECT_FALSE(Near(pixel(manager->CurrentTargetItem->transform()->position()), background));
}
