// The showcase scene drawn offscreen from content and the cooked art: known pixels where known
// things stand. Also writes <build>/screenshots/showcase.png to look at.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>

#include "platform/content/AssetDatabase.h"
#include "platform/content/SceneFile.h"
#include "platform/core/Scene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/render/RenderFixture.h"

namespace fs = std::filesystem;

namespace {
const fs::path kContent = fs::path(MAKEOVER_SOURCE_DIR) / "content";
const fs::path kCooked = fs::path(MAKEOVER_BINARY_DIR) / "cooked";

// The cooked texel at the centre of a picture, straight from its atlas page.
Color AtlasCentre(const Sprite& s, const fs::path& page) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(page.c_str(), &w, &h, &n, 4);
    if (!data) return Color::Clear();
    int x = static_cast<int>(s.textureRect.x + s.textureRect.width / 2);
    int y = static_cast<int>(s.textureRect.y + s.textureRect.height / 2);
    const unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 4;
    Color c = Color::Bytes(p[0], p[1], p[2], p[3]);
    stbi_image_free(data);
    return c;
}

}  // namespace

class ShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        RenderSystem::Install(tw.world());
        AssetDatabase::Of(tw.world()).SetRoots(kContent, kCooked);
        scene = SceneFile::Load(tw.world(), "Showcase");
        ASSERT_NE(scene, nullptr) << "see the log above";
        camera = Camera::main();
        ASSERT_NE(camera, nullptr);
    }
    GameObject* Object(const std::string& path) {
        GameObject* g = scene->FindByPath(path);
        if (!g) ADD_FAILURE() << "no object " << path;
        return g;
    }
    vec2 ScreenOf(const std::string& path) {
        vec3 p = camera->WorldToScreenPoint(Object(path)->transform()->position());
        return {p.x, p.y};
    }

    TestWorld tw;
    OffscreenGl gl{540, 960};
    Scene* scene = nullptr;
    Camera* camera = nullptr;
};

TEST_F(ShowcaseTest, DrawsEachPartWhereItStands) {
    tw.Step(0.5f);
    Screenshot shot = Screenshot::Capture(540, 960);
    std::string error;
    ASSERT_TRUE(shot.WritePng(fs::path(MAKEOVER_BINARY_DIR) / "screenshots" / "showcase.png", error))
        << error;

    // A picture's own colour at its centre, read from the cooked atlas.
    for (const char* name : {"Stage/Candy Near", "Stage/Candy Front"}) {
        auto* r = Object(name)->GetComponent<SpriteRenderer>();
        ASSERT_TRUE(r && r->sprite) << name;
        std::string page = r->sprite->texture->id;
        vec2 at = ScreenOf(name);
        EXPECT_TRUE(Near(shot.Pixel(int(at.x), int(at.y)), AtlasCentre(*r->sprite, page), 6.0f / 255))
            << name;
    }
    // Nothing drawn in the top corners: the camera's background colour.
    Color background = camera->backgroundColor;
    EXPECT_TRUE(Near(shot.Pixel(3, 956), background));
    EXPECT_TRUE(Near(shot.Pixel(536, 956), background));

    // The line runs from yellow to pink across the stage.
    auto* line = Object("Stage/Line")->GetComponent<LineRenderer>();
    vec3 a = camera->WorldToScreenPoint(line->positions[0] + vec3(0.1f, 0, 0));
    vec3 b = camera->WorldToScreenPoint(line->positions[1] - vec3(0.1f, 0, 0));
    EXPECT_TRUE(Near(shot.Pixel(int(a.x), int(a.y)), Color::Lerp(line->startColor, line->endColor, 0.02f),
                     8.0f / 255));
    EXPECT_TRUE(Near(shot.Pixel(int(b.x), int(b.y)), Color::Lerp(line->startColor, line->endColor, 0.98f),
                     8.0f / 255));

    // The burst is in flight, and the pulse has raised the sign's own material, not the asset.
    EXPECT_GT(Object("Stage/Burst")->GetComponent<ParticleSystem>()->particleCount(), 20);
    auto* sign = Object("Stage/Sign")->GetComponent<SpriteRenderer>();
    EXPECT_GT(sign->material()->GetFloat("_Highlight"), 0.1f);
    EXPECT_FLOAT_EQ(sign->sharedMaterial()->GetFloat("_Highlight"), 0);
}

TEST_F(ShowcaseTest, NearerPicturesCoverFartherOnes) {
    Object("Stage/Burst")->SetActive(false);  // nothing flying over the candies
    vec2 overlap = (ScreenOf("Stage/Candy Far") + ScreenOf("Stage/Candy Near")) * 0.5f;
    auto pixelWith = [&](const char* hidden) {
        GameObject* g = hidden ? Object(hidden) : nullptr;
        if (g) g->SetActive(false);
        tw.Step();
        Color c = Screenshot::Capture(540, 960).Pixel(int(overlap.x), int(overlap.y));
        if (g) g->SetActive(true);
        return c;
    };
    Color both = pixelWith(nullptr);
    EXPECT_TRUE(Near(both, pixelWith("Stage/Candy Far")));    // the near one alone looks the same
    EXPECT_FALSE(Near(both, pixelWith("Stage/Candy Near")));  // the far one is really there behind it
}

TEST_F(ShowcaseTest, RichTextLabelShowsItsColouredRuns) {
    tw.Step();
    Screenshot shot = Screenshot::Capture(540, 960);
    auto* label = Object("Canvas/Title")->GetComponent<Label>();
    ASSERT_NE(label, nullptr);
    auto* rt = dynamic_cast<RectTransform*>(label->transform());
    mat3 toScreen;
    ASSERT_TRUE(UiSystem::LocalToScreen(rt, toScreen));
    Rect box = rt->rect();

    // Counts pixels of each glyph's box that show `colour`.
    auto matches = [&](int firstChar, int endChar, Color colour) {
        int hits = 0;
        for (const GlyphQuad& g : label->Layout().glyphs()) {
            if (g.character < firstChar || g.character >= endChar) continue;
            for (float y = g.rect.y; y < g.rect.yMax(); y += 1) {
                for (float x = g.rect.x; x < g.rect.xMax(); x += 1) {
                    vec3 p = toScreen * vec3(box.x + x, box.y + y, 1);
                    if (Near(shot.Pixel(int(p.x), int(p.y)), colour, 0.08f)) ++hits;
                }
            }
        }
        return hits;
    };
    const Color blue = *Color::FromHex("#4485DE");
    EXPECT_GT(matches(4, 8, Color::Red()), 30);  // "over"
    EXPECT_EQ(matches(4, 8, blue), 0);
    EXPECT_GT(matches(9, 17, blue), 30);           // "showcase", colour left open to the end
    EXPECT_GT(matches(0, 4, Color::White()), 30);  // "Make" in the label's own colour
    EXPECT_EQ(matches(0, 4, Color::Red()), 0);
    EXPECT_EQ(label->characterCount(), 17);
}
