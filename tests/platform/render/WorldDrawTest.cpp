/*
 * Draws small scenes into a GL context and checks pixels of the captured frame, the renderer's
 * statistics and the bytes of texture storage. A test builds its own RenderFixture, adds sprites
 * and calls Frame, which draws and returns a Screenshot; later changes show only in a Screenshot
 * from a later Frame. A sprite at the world origin is centred on pixel (270, 480) and y grows
 * upwards, so 480 + 13 lies in the upper half of such a picture.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "tests/platform/render/RenderFixture.h"

namespace {
const Color kRed = Color::Red(), kGreen = Color::Green(), kBlue = Color::Blue();
}

TEST(WorldDrawTest, SpriteColourWhereItStandsAndNothingElsewhere) {
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    auto* s = f.AddSprite("Red", RenderFixture::Solid(kRed), {0, 0, 0});
    s->color = Color(1, 1, 1, 1);
    Screenshot shot = f.Frame();
    EXPECT_TRUE(Near(shot.Pixel(270, 480), kRed));
    EXPECT_TRUE(Near(shot.Pixel(10, 10), Color::Black()));
    // The top right corner in screen pixels. Sampling 2 pixels to either side pins down the drawn
    // size while keeping off the edge itself, where rounding decides the colour.
    vec3 corner = f.camera->WorldToScreenPoint({0.5f, 0.5f, 0});  // the sprite is 1 × 1 unit
    EXPECT_TRUE(Near(shot.Pixel(int(corner.x) - 2, int(corner.y) - 2), kRed));
    EXPECT_TRUE(Near(shot.Pixel(int(corner.x) + 2, int(corner.y) + 2), Color::Black()));

    s->color = Color(1, 1, 1, 0.5f);  // half transparent over black
    shot = f.Frame();
    // Red is 0.5 × 1 + 0.5 × 0 = 0.5, which 8 bits cannot hold exactly, hence the tolerance of 3
    // steps of 255.
    EXPECT_TRUE(Near(shot.Pixel(270, 480), Color(0.5f, 0, 0), 3.0f / 255));
    s->SetEnabled(false);
    shot = f.Frame();
    EXPECT_TRUE(Near(shot.Pixel(270, 480), Color::Black()));
}

TEST(WorldDrawTest, DrawingOrderThenDepthDecideWhatIsOnTop) {
    struct Case {
        const char* what;
        int orderA, orderB;
        float zA, zB;
        Color expected;  // A is red, B is green, overlapping at the centre
    };
    // Lower z is nearer the camera, but order is compared first: in the second row A at z -5 still
    // ends up under B, whose order is 1. B is added after A, so it is the later one on a full tie.
    const Case cases[] = {
        {"higher order wins though farther", 1, 0, 5, 0, kRed},
        {"lower order loses though nearer", 0, 1, -5, 0, kGreen},
        {"same order: nearer wins", 0, 0, -1, 1, kRed},
        {"same order: farther loses", 0, 0, 1, -1, kGreen},
        {"same order and depth: later enabled wins", 0, 0, 0, 0, kGreen},
    };
    for (const Case& c : cases) {
        RenderFixture f;
        ASSERT_TRUE(f.gl.ok());
        f.AddSprite("A", RenderFixture::Solid(kRed), {0, 0, c.zA}, c.orderA);
        f.AddSprite("B", RenderFixture::Solid(kGreen), {0, 0, c.zB}, c.orderB);
        EXPECT_TRUE(Near(f.Frame().Pixel(270, 480), c.expected)) << c.what;
    }
}

TEST(WorldDrawTest, MaterialInstanceChangesOnlyItsRenderer) {
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    auto shared = std::make_shared<Material>();
    shared->id = "showcase/tint";
    auto white = RenderFixture::Solid(Color::White());
    auto* left = f.AddSprite("Left", white, {-1, 0, 0});
    auto* right = f.AddSprite("Right", white, {1, 0, 0});
    left->SetSharedMaterial(shared);
    right->SetSharedMaterial(shared);

    Material* own = left->material();
    own->SetColor("_Color", kBlue);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(left->material(), own);  // made once
    // The write went to the left renderer's own copy: the shared material, never given a _Color,
    // still reads white and its version is still 0.
    EXPECT_EQ(shared->GetColor("_Color"), Color::White());
    EXPECT_EQ(shared->version(), 0u);
    EXPECT_FALSE(right->hasMaterialInstance());

    Screenshot shot = f.Frame();
    vec3 l = f.camera->WorldToScreenPoint({-1, 0, 0}), r = f.camera->WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(Near(shot.Pixel(int(l.x), int(l.y)), kBlue));
    EXPECT_TRUE(Near(shot.Pixel(int(r.x), int(r.y)), Color::White()));

    left->SetSharedMaterial(shared);  // assigning drops the instance
    EXPECT_FALSE(left->hasMaterialInstance());
    EXPECT_TRUE(Near(f.Frame().Pixel(int(l.x), int(l.y)), Color::White()));
}

// A GL program keeps its uniform values until they are set again. Both materials use one shader
// and only the first sets _Highlight, so the second must be drawn with the default or it would
// come out red too.
TEST(WorldDrawTest, PropertiesOfOneMaterialDoNotLeakIntoTheNextOfTheSameShader) {
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    std::string error;
    auto shader =
        Shader::Load("shaders/highlight", std::filesystem::path(MAKEOVER_SOURCE_DIR) / "content", error);
    ASSERT_TRUE(shader) << error;
    auto white = RenderFixture::Solid(Color::White());
    auto* lit = f.AddSprite("Lit", white, {-1, 0, 0});
    auto* plain = f.AddSprite("Plain", white, {1, 0, 0});
    auto flash = std::make_shared<Material>(shader);
    flash->SetFloat("_Highlight", 1);
    flash->SetColor("_HighlightColor", kRed);
    lit->SetSharedMaterial(flash);
    plain->SetSharedMaterial(std::make_shared<Material>(shader));  // no _Highlight: 0

    Screenshot shot = f.Frame();
    vec3 l = f.camera->WorldToScreenPoint({-1, 0, 0}), r = f.camera->WorldToScreenPoint({1, 0, 0});
    EXPECT_TRUE(Near(shot.Pixel(int(l.x), int(l.y)), kRed));
    EXPECT_TRUE(Near(shot.Pixel(int(r.x), int(r.y)), Color::White()));
}

TEST(WorldDrawTest, FiveHundredSpritesOfOneAtlasInAtMostTwoDrawCalls) {
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    auto atlas = Texture::FromPixels(64, 64, std::vector<uint8_t>(size_t{64} * 64 * 4, 255));
    for (int i = 0; i < 500; ++i) {
        auto s = std::make_shared<Sprite>();
        s->texture = atlas;
        // The 64 × 64 page is cut into 8 × 8 tiles, and i walks through them row by row: i = 9
        // gives column 1 and tile 1, so Rect(8, 8, 8, 8). From i = 64 on the tiles repeat.
        const int tile = i / 8 % 8, row = i / 25;
        s->textureRect = Rect(float(i % 8) * 8, float(tile) * 8, 8, 8);
        s->size = {8, 8};
        // Spread in depth and position: sorting reorders them, batching must still hold.
        f.AddSprite("S", s, {float(i % 25) * 0.2f - 2.5f, float(row) * 0.2f - 2, float(i % 7)});
    }
    f.Frame();
    // The quads are counted too, because sprites left out of the frame would make a low number of
    // draw calls worthless. A limit of 2 allows the batch to be split once.
    EXPECT_EQ(f.render->stats().quads, 500);
    EXPECT_LE(f.render->stats().drawCalls, 2);
    EXPECT_EQ(f.render->stats().renderers, 500);
}

TEST(WorldDrawTest, FrameEqualToTheLastDrawnOneIsNotSentAgain) {
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    auto* s = f.AddSprite("White", RenderFixture::Solid(Color::White()), {0, 0, 0});
    f.render->SetReuseUnchanged(true);
    f.Frame();
    EXPECT_FALSE(f.render->unchanged());  // nothing was on screen yet
    f.Frame();
    EXPECT_TRUE(f.render->unchanged());
    EXPECT_EQ(f.render->stats().quads, 1);  // still counted as what the screen shows
    // Anything that changes the picture is drawn: a move, a colour, a material value, the camera's clear.
    const std::function<void()> changes[] = {
        [&] {
            s->transform()->SetPosition({0.5f, 0, 0});
        },
        [&] { s->color = kGreen; },
        [&] { s->material()->SetFloat("_Anything", 1); },
        [&] { f.camera->backgroundColor = kBlue; },
    };
    // Two frames follow a change: the first must be drawn, and the second, with nothing altered in
    // between, must be recognised as equal to it.
    for (size_t i = 0; i < std::size(changes); ++i) {
        changes[i]();
        f.Frame();
        EXPECT_FALSE(f.render->unchanged()) << i;
        f.Frame();
        EXPECT_TRUE(f.render->unchanged()) << i;
    }
    // Off: every frame is drawn.
    f.render->SetReuseUnchanged(false);
    // The changes above were not undone, so the sprite is now green, at x = 0.5, on a blue
    // background; 50 pixels right of the centre is inside it.
    Screenshot shot = f.Frame();
    EXPECT_FALSE(f.render->unchanged());
    EXPECT_TRUE(Near(shot.Pixel(270 + 50, 480), kGreen));
    EXPECT_TRUE(Near(shot.Pixel(10, 10), kBlue));
}

TEST(WorldDrawTest, CookedPageUploadsItsReadyCopyAndFallsBackToThePng) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("ready-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The PNG is red; a ready copy beside it, green above and blue in its last rows (it goes up in
    // strips), is what is drawn while it is whole.
    constexpr uint32_t kSide = 600;
    Screenshot png;
    png.width = png.height = kSide;
    png.rgba.assign(size_t{kSide} * kSide * 4, 0);
    for (size_t i = 0; i < png.rgba.size(); i += 4) png.rgba[i] = png.rgba[i + 3] = 255;
    std::string error;
    ASSERT_TRUE(png.WritePng(folder / "page.png", error)) << error;
    // Writes the four letters, then side, side and 0 as 32-bit numbers with the low byte first,
    // then 4 bytes a pixel from the top row down. A side of 600 is 0x258 and goes out as 58 02 00
    // 00.
    auto writeReady = [&](uint32_t side) {
        std::string bytes = "PMA8";
        for (uint32_t v : {side, side, 0u})
            for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
        // The explicit length 4 is needed because the pixels contain zero bytes, at which a plain
        // C string would end. With side 64 the row never reaches 500, so that copy is all green,
        // and red on the screen proves it was not used.
        for (uint32_t i = 0; i < side * side; ++i)
            bytes += std::string(i / side < 500 ? "\x00\xFF\x00\xFF" : "\x00\x00\xFF\xFF", 4);
        std::ofstream(folder / "page.rgba", std::ios::binary) << bytes;
    };
    struct Case {
        const char* what;
        uint32_t side;  // 0: no ready copy
        Color expected, lastRows;
    };
    const Case cases[] = {{"ready copy", kSide, kGreen, kBlue},
                          {"copy of another size", 64, kRed, kRed},
                          {"no copy", 0, kRed, kRed}};
    for (const Case& c : cases) {
        // The previous row's copy has to go, or the "no copy" row would find one.
        fs::remove(folder / "page.rgba");
        if (c.side) writeReady(c.side);
        RenderFixture f;
        ASSERT_TRUE(f.gl.ok());
        auto texture = Texture::FromFile(folder / "page.png", error);
        ASSERT_TRUE(texture) << error;
        f.AddSprite("Page", Sprite::Create(texture), {0, 0, 0});
        Screenshot shot = f.Frame();
        EXPECT_TRUE(Near(shot.Pixel(270, 480), c.expected)) << c.what;
        // This point lies past row 500, where the ready copy is blue, so it catches an upload of
        // which only the first part arrived.
        EXPECT_TRUE(Near(shot.Pixel(270, 300), c.lastRows)) << c.what;  // picture row 550
    }
    fs::remove_all(folder);
}

TEST(WorldDrawTest, CoverageTextureDrawsAsWhiteAndChangedRowsReachTheScreen) {
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    auto texture = Texture::BlankCoverage(64, 64);
    std::fill(texture->pixels().begin(), texture->pixels().end(), 255);
    f.AddSprite("Glyphs", Sprite::Create(texture), {0, 0, 0})->color = kGreen;
    Screenshot shot = f.Frame();
    EXPECT_TRUE(Near(shot.Pixel(270, 480 + 13), kGreen));
    // Half coverage in the top rows: half of the colour over black there, the rest as it was.
    std::fill_n(texture->pixels().begin(), 64 * 32, 128);
    // The range is the first row and one past the last: the 64 × 32 bytes just written are rows 0
    // to 31. A coverage of 128 out of 255 is about 0.5, hence the half green expected there.
    texture->MarkRowsDirty(0, 32);
    shot = f.Frame();
    EXPECT_TRUE(Near(shot.Pixel(270, 480 + 13), Color(0, 0.5f, 0, 1))) << shot.Pixel(270, 493).g;
    EXPECT_TRUE(Near(shot.Pixel(270, 480 - 13), kGreen));
}

TEST(WorldDrawTest, CoverageKeepsOnlyItsRowsInUseAndRowsAddedLaterReachTheScreen) {
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    auto texture = Texture::BlankCoverage(64, 64, 32);  // the top half kept in memory
    ASSERT_EQ(texture->pixels().size(), 64u * 32);
    std::fill(texture->pixels().begin(), texture->pixels().end(), 255);
    f.AddSprite("Glyphs", Sprite::Create(texture), {0, 0, 0})->color = kGreen;
    EXPECT_TRUE(Near(f.Frame().Pixel(270, 480 + 13), kGreen));
    // resize fills only the added elements, so rows 0 to 31 keep their 255 and rows 32 to 63 start
    // at 128. The marked range begins where the old rows ended.
    texture->pixels().resize(size_t{64} * 64, 128);
    texture->MarkRowsDirty(32, 64);
    Screenshot shot = f.Frame();
    EXPECT_TRUE(Near(shot.Pixel(270, 480 + 13), kGreen));
    EXPECT_TRUE(Near(shot.Pixel(270, 480 - 13), Color(0, 0.5f, 0, 1))) << shot.Pixel(270, 467).g;

    // A font's glyph page keeps the rows its glyphs reached, not the whole page.
    auto font = Font::Default();
    ASSERT_TRUE(font);
    const Glyph& g = font->GetGlyph('A', 40);
    ASSERT_TRUE(g.page);
    EXPECT_GT(g.page->pixels().size(), 0u);
    EXPECT_LT(g.page->pixels().size(), static_cast<size_t>(g.page->width()) * g.page->height() / 4);
}

TEST(WorldDrawTest, TextureStorageIsCountedWhileTheTexturesLive) {
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    // The counter is shared by all textures, so what exists already is taken out through before.
    // Expected are 64 × 32 × 4 = 8192 bytes for the picture and 64 × 64 = 4096 for the coverage,
    // 12288 together.
    const size_t before = Texture::gpuBytes(), rgba = size_t{64} * 32 * 4, coverage = size_t{64} * 64;
    auto picture = Texture::Blank(64, 32);
    auto glyphs = Texture::BlankCoverage(64, 64, 8);  // storage for all rows, whatever is kept
    ASSERT_NE(picture->GlName(), 0u);
    ASSERT_NE(glyphs->GlName(), 0u);
    EXPECT_EQ(Texture::gpuBytes(), before + rgba + coverage);
    // Changed rows go up into the same storage.
    glyphs->MarkRowsDirty(0, 8);
    glyphs->GlName();
    EXPECT_EQ(Texture::gpuBytes(), before + rgba + coverage);
    picture.reset();
    EXPECT_EQ(Texture::gpuBytes(), before + coverage);
    glyphs.reset();
    EXPECT_EQ(Texture::gpuBytes(), before);
}

TEST(WorldDrawTest, APictureNotDrawnForAWhileLeavesGlAndComesBackTheSame) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("unused-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    Screenshot png;
    png.width = png.height = 64;
    png.rgba.assign(size_t{64} * 64 * 4, 255);
    for (size_t i = 0; i < png.rgba.size(); i += 4) png.rgba[i] = png.rgba[i + 2] = 0;
    std::string error;
    ASSERT_TRUE(png.WritePng(folder / "page.png", error)) << error;
    RenderFixture f;
    ASSERT_TRUE(f.gl.ok());
    auto page = Texture::FromFile(folder / "page.png", error);
    ASSERT_TRUE(page) << error;
    auto made = Texture::Blank(8, 8);  // made in memory: never let go
    ASSERT_NE(made->GlName(), 0u);
    GameObject* shown = f.AddSprite("Page", Sprite::Create(page), {0, 0, 0})->gameObject();
    // The arguments are the present time and how many seconds a texture may go undrawn. The frame
    // below is drawn between the calls for 100 and 103, so at 103 at most 3 s have passed since
    // then, and at 110 at least 7.
    Texture::ReleaseUnused(100, 4);
    const Screenshot first = f.Frame();
    ASSERT_TRUE(Near(first.Pixel(270, 480), kGreen));
    // Includes the page's 64 × 64 × 4 = 16384 bytes and those of the in-memory texture, so the
    // exact drop below shows that only the page went.
    const size_t held = Texture::gpuBytes();
    // Drawn in the last 4 s: kept.
    Texture::ReleaseUnused(103, 4);
    EXPECT_EQ(Texture::gpuBytes(), held);
    // Off the screen for longer: its storage goes, the in-memory one's stays.
    shown->SetActive(false);
    f.Frame();
    Texture::ReleaseUnused(110, 4);
    EXPECT_EQ(Texture::gpuBytes(), held - size_t{64} * 64 * 4);
    EXPECT_TRUE(page->dirty());
    // Back on the screen: read again, the same picture.
    shown->SetActive(true);
    // The file is read again during this frame, so the folder must stay until after it. The
    // pictures are compared byte for byte, without tolerance.
    EXPECT_EQ(f.Frame().rgba, first.rgba);
    EXPECT_EQ(Texture::gpuBytes(), held);
    fs::remove_all(folder);
}
