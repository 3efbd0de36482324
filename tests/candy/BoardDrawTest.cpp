// An authored board drawn offscreen with the real templates and cooked art: each piece shows its
// own picture on its cell, obstacles cover their tiles. Writes <build>/screenshots/candy_board.png.
#include <gtest/gtest.h>

#include "candy/ConnectorLines.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "tests/candy/CandyBoardFixture.h"
#include "tests/platform/render/OffscreenGl.h"

using Dazzlet::GridCoordinates;

namespace {
// The largest difference in any one channel, with alpha ignored. Colours (1, 0.5, 0) and (0.9,
// 0.2, 0) are 0.3 apart, so a limit of 0.1 holds for red, green and blue separately.
float Distance(Color a, Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}
}  // namespace

TEST(BoardDrawTest, PiecesShowTheirPicturesOnTheirCells) {
    OffscreenGl gl(540, 960);
    // Without a working offscreen context the test stops here, since nothing after it could be
    // drawn or read back.
    ASSERT_TRUE(gl.ok());
    CandyBoardFixture f;
    RenderSystem::Install(f.w.world());
    GameObject* camObject = GameObject::New("Camera");
    camObject->transform()->SetPosition(vec3(0, 0, -20));
    Camera* camera = camObject->AddComponent<Camera>();
    // On black, a cell where nothing was drawn sums to about 0, which is what the check for pieces
    // outside the colour table relies on.
    camera->backgroundColor = Color::Black();

    auto level = f.Load<Match3Editor::M3LevelData>("levels/candy/level_03");
    f.grid->InitLevel(level);
    f.w.Step(1.5f);
    // Taken after the last step. The piece positions below are read with no further stepping, so
    // they match the pixels in the shot.
    Screenshot shot = Screenshot::Capture(540, 960);
    std::string error;
    ASSERT_TRUE(
        shot.WritePng(std::filesystem::path(MAKEOVER_BINARY_DIR) / "screenshots" / "candy_board.png", error))
        << error;

    // Candy colours from the art guide; the centre of every candy shows its own.
    const std::map<DotType, const char*> colours = {{DotType::BLUE, "#2F8CFF"},   {DotType::GREEN, "#36C55A"},
                                                    {DotType::ORANGE, "#FF8A1F"}, {DotType::PINK, "#FF5FA8"},
                                                    {DotType::PURPLE, "#9B5CFF"}, {DotType::RED, "#F0364A"}};
    int checked = 0;
    for (auto& dot : f.grid->dots) {
        // The shot has the same 540 by 960 size as the offscreen target, so screen coordinates can
        // serve directly as pixel coordinates.
        vec3 at = camera->WorldToScreenPoint(dot->transform()->position());
        Color seen = shot.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
        auto colour = colours.find(dot->dotType());
        if (colour != colours.end()) {
            // Facets and highlights sit on some centres: the candy's own colour is somewhere close by.
            float best = 1;
            // Samples every second pixel up to 10 away in both directions, 11 by 11 = 121 points,
            // and keeps the closest match.
            for (int dx = -10; dx <= 10; dx += 2) {
                for (int dy = -10; dy <= 10; dy += 2) {
                    Color c = shot.Pixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
                    best = std::min(best, Distance(c, *Color::FromHex(colour->second)));
                }
            }
            EXPECT_LT(best, 0.1f) << ToString(dot->dotType()) << " at " << int(dot->coordinates.column) << ","
                                  << int(dot->coordinates.row);
            ++checked;
        } else {
            // Pieces without an entry in the table have no single expected colour, so they only
            // have to differ from the black background.
            EXPECT_GT(seen.r + seen.g + seen.b, 0.1f) << "nothing drawn for " << ToString(dot->dotType());
        }
    }
    // Guards against an empty pass: with no candies found the loop would check nothing, so at
    // least 41 must have been compared.
    EXPECT_GT(checked, 40);
}

TEST(BoardDrawTest, ChainShowsOutlinesAndLines) {
    OffscreenGl gl(540, 960);
    ASSERT_TRUE(gl.ok());
    CandyBoardFixture f;
    RenderSystem::Install(f.w.world());
    GameObject* camObject = GameObject::New("Camera");
    camObject->transform()->SetPosition(vec3(0, 0, -20));
    Camera* camera = camObject->AddComponent<Camera>();
    camera->backgroundColor = Color::Black();
    // The manager gets the same camera that the pixel positions are computed with.
    f.manager->RenderCam = camera;
    auto* chain = f.grid->gameObject()->AddComponent<Dazzlet::ConnectionSystem>();
    auto* lines = GameObject::New("Lines")->AddComponent<Dazzlet::ConnectorLines>();
    lines->linePrefab = f.Load<Prefab>("templates/candy/chain_line");

    f.grid->InitLevel(f.Load<Match3Editor::M3LevelData>("levels/candy/level_01"));
    f.w.Step(1.5f);
    // Bottom rows of level 1 (top row first):  K$RBGOK / PRBGOKP / RBGOKPR
    PointerEventData e;
    // Takes column then row, with row 0 at the bottom, so (0, 0) is the first letter of the last
    // row listed above.
    auto io = [&](uint8_t c, uint8_t r) {
        return f.grid->GetDotAtCoordinate(GridCoordinates(c, r))->GetComponent<Dazzlet::DotTouchIO>();
    };
    // The press starts the chain and the two enters extend it diagonally. Reading the rows above,
    // (0, 0), (1, 1) and (2, 2) all hold R, so the three can link.
    io(0, 0)->OnPointerPress(e);
    io(1, 1)->OnPointerEnter(e);
    io(2, 2)->OnPointerEnter(e);
    ASSERT_EQ(chain->activeConnections.size(), 3u);
    // The lines get time to appear before the capture, and the chain is still held because no
    // release is sent.
    f.w.Step(0.6f);
    Screenshot shot = Screenshot::Capture(540, 960);
    std::string error;
    ASSERT_TRUE(
        shot.WritePng(std::filesystem::path(MAKEOVER_BINARY_DIR) / "screenshots" / "candy_chain.png", error))
        << error;

    // Where four tiles meet, their rounded corners leave the background: the link crosses there.
    auto corner = [&](uint8_t c, uint8_t r) {
        // Averages the centres of a cell and its upper right neighbour to find the point where
        // four tiles meet, then goes from grid space to world to pixel. For (0, 0) that is halfway
        // to (1, 1), right on the first link.
        vec2 a = f.grid->GetPositionForCoordinates(GridCoordinates(c, r));
        vec2 b = f.grid->GetPositionForCoordinates(GridCoordinates(c + 1, r + 1));
        vec3 at = camera->WorldToScreenPoint(f.grid->transform()->TransformPoint(vec3((a + b) * 0.5f, 0)));
        Color px = shot.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
        return (px.r + px.g + px.b) / 3;
    };
    EXPECT_GT(corner(0, 0), 0.9f);  // linked
    EXPECT_GT(corner(1, 1), 0.9f);
    // Cells (4, 0) and (5, 1) both hold K, so they would match but were never touched: a dark
    // corner shows that lines follow the chain, not equal neighbours.
    EXPECT_LT(corner(4, 0), 0.2f);  // no link
}
