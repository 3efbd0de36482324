// A picture with a clear margin around its ink, drawn from its whole region and from the region
// trimmed to the ink and one clear texel (as the cooker stores it): every drawer must give the same
// pixels. Both pages surround the region's apron with opaque magenta, so a quad that reads past
// its region shows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/render/RenderFixture.h"

namespace {
namespace fs = std::filesystem;

constexpr int kW = 40, kH = 32;                              // the whole picture, texels
// The ink covers columns 9 to 27 and rows 6 to 21, leaving margins of 9 left, 12 right, 6 above
// and 10 below. No two are equal, so a trim applied from the wrong side moves the picture and
// shows.
constexpr int kInkX = 9, kInkY = 6, kInkW = 19, kInkH = 16;  // its ink, from the top left
constexpr int kApron = 2, kPad = 4;

// Straight RGBA, top row first: a gradient with a soft edge, clear around it.
std::vector<uint8_t> PictureTexels() {
    std::vector<uint8_t> rgba(size_t{kW} * kH * 4, 0);
    for (int y = kInkY; y < kInkY + kInkH; ++y)
        for (int x = kInkX; x < kInkX + kInkW; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kW + x) * 4];
            // The outermost ring of ink is half transparent, so the comparison also covers
            // blending at the outline and not just solid texels.
            const bool edge = x == kInkX || y == kInkY || x == kInkX + kInkW - 1 || y == kInkY + kInkH - 1;
            p[0] = static_cast<uint8_t>(40 + x * 5);
            p[1] = static_cast<uint8_t>(30 + y * 6);
            p[2] = static_cast<uint8_t>(200 - x * 3);
            p[3] = edge ? 128 : 255;
        }
    return rgba;
}

// The part (x, y, w, h) of the picture on a page of its own, as the cooker lays it out: an apron
// repeating its edge texels, then (unlike the cooker) magenta all round.
std::shared_ptr<Sprite> OnPage(int x0, int y0, int w, int h) {
    const std::vector<uint8_t> picture = PictureTexels();
    // The 4 texels of padding on each side hold 2 of apron and 2 of magenta, so the whole picture
    // makes a 48 x 40 page and the trimmed one 29 x 26.
    const int pw = w + 2 * kPad, ph = h + 2 * kPad;
    std::vector<uint8_t> page(size_t{static_cast<size_t>(pw)} * ph * 4);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            uint8_t* d = &page[(static_cast<size_t>(y) * pw + x) * 4];
            const int dx = x - kPad, dy = y - kPad;
            if (dx < -kApron || dy < -kApron || dx >= w + kApron || dy >= h + kApron) {
                d[0] = 255, d[1] = 0, d[2] = 255, d[3] = 255;
                continue;
            }
            // Clamping turns a position in the apron into the nearest texel of the region: dx = -2
            // reads column x0, and dx = w + 1 reads column x0 + w - 1.
            const int sx = x0 + std::clamp(dx, 0, w - 1), sy = y0 + std::clamp(dy, 0, h - 1);
            std::copy_n(&picture[(static_cast<size_t>(sy) * kW + sx) * 4], 4, d);
        }
    auto s = std::make_shared<Sprite>();
    s->texture = Texture::FromPixels(pw, ph, std::move(page));
    s->textureRect = Rect(kPad, kPad, float(w), float(h));
    // Size and pivot describe the whole picture, even when the page holds only a part. Both
    // variants must carry the same values here, since only the texture region and the trim may
    // differ between them.
    s->size = vec2(kW, kH) * 2.0f;  // authored at twice the cooked size
    s->pivot = {0.3f, 0.25f};
    // Fractions of the whole picture that the region covers, measured upwards from the bottom
    // while y0 counts down from the top, hence the subtraction from kH. The trimmed region starts
    // at (8, 5) and is 21 x 18, which gives 0.2 to 0.725 across and 9/32 to 27/32 up. The whole
    // picture gives 0 to 1 both ways.
    s->trim = Rect::MinMax(float(x0) / kW, float(kH - y0 - h) / kH, float(x0 + w) / kW, float(kH - y0) / kH);
    return s;
}

std::shared_ptr<Sprite> Whole() {
    return OnPage(0, 0, kW, kH);
}
std::shared_ptr<Sprite> Trimmed() {
    // Grows the ink by one clear texel on each side. Filtering at the outline then still fades to
    // clear, and the apron repeats clear texels; cut flush with the ink, it would repeat
    // half-opaque ones.
    return OnPage(kInkX - 1, kInkY - 1, kInkW + 2, kInkH + 2);
}

std::shared_ptr<Material> Content(const char* id) {
    std::string error;
    auto m = Material::Load(id, fs::path(MAKEOVER_SOURCE_DIR) / "content", error);
    EXPECT_TRUE(m) << error;
    return m;
}

// An interface image over `rect` (canvas units, from the screen centre) of a 1080x1920 canvas.
Image* UiImage(std::shared_ptr<Sprite> sprite, vec2 position, vec2 size) {
    GameObject* root = GameObject::New("Canvas", nullptr, std::make_unique<RectTransform>());
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    GameObject* g = GameObject::New("Image", root->transform(), std::make_unique<RectTransform>());
    auto* rt = dynamic_cast<RectTransform*>(g->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    auto* image = g->AddComponent<Image>();
    image->sprite = std::move(sprite);
    return image;
}

Image* Filled(std::shared_ptr<Sprite> sprite, FillMethod method, float amount, int origin,
              bool clockwise = true) {
    // 800 x 640 has the picture's own 5:4 shape. On the 540 x 960 frame it becomes 400 x 320
    // pixels, so a texel is 10 pixels wide and fill amounts convert easily to rows and columns of
    // ink.
    Image* image = UiImage(std::move(sprite), {0, 0}, {800, 640});
    image->type = ImageType::Filled;
    image->fillMethod = method;
    image->fillAmount = amount;
    image->fillOrigin = origin;
    image->fillClockwise = clockwise;
    return image;
}

SpriteRenderer* InWorld(RenderFixture& f, std::shared_ptr<Sprite> sprite) {
    SpriteRenderer* r = f.AddSprite("Picture", std::move(sprite), {0.2f, -0.3f, 0});
    r->transform()->SetLocalScale({5, 5, 1});
    return r;
}
}  // namespace

TEST(TrimmedDrawTest, EveryDrawerGivesTheSamePixelsFromATrimmedRegion) {
    struct Case {
        const char* what;
        std::function<void(RenderFixture&, std::shared_ptr<Sprite>)> draw;
        // A vertical fill of 0.15 reaches 4.8 of the 32 rows and the ink starts 10 rows up, so
        // nothing may show. A fill of 0.35 reaches 11.2 rows and just enters the ink.
        bool shows = true;  // false: the drawn part holds no ink
    };
    const Case cases[] = {
        {"world sprite", [](RenderFixture& f, auto s) { InWorld(f, s); }},
        {"world sprite mirrored",
         [](RenderFixture& f, auto s) {
             const struct {
                 vec3 at;
                 bool x, y;
             } flips[] = {{{-1, -2, 0}, true, false}, {{-1, 2, 0}, false, true}, {{1.5f, 0, 0}, true, true}};
             // Three copies, mirrored across, upwards and both ways. The pivot is off centre, so
             // mirroring the trimmed quad about its own middle would put the ink in a different
             // place.
             for (const auto& flip : flips) {
                 SpriteRenderer* r = InWorld(f, s);
                 r->transform()->SetPosition(flip.at);
                 r->flipX = flip.x;
                 r->flipY = flip.y;
             }
         }},
        {"world sprite turned and stretched",
         [](RenderFixture& f, auto s) {
             SpriteRenderer* r = InWorld(f, s);
             r->transform()->SetLocalScale({4, 7, 1});
             r->transform()->SetRotation(glm::angleAxis(glm::radians(30.0f), vec3(0, 0, 1)));
         }},
        {"world sprite stretched to a size",
         [](RenderFixture& f, auto s) {
             SpriteRenderer* r = InWorld(f, s);
             r->drawMode = SpriteDrawMode::Sliced;  // no border: the picture stretched
             r->size = {0.5f, 1.1f};
         }},
        {"wiped room dirt",
         [](RenderFixture& f, auto s) {
             auto wipe = Content("shaders/wipe");
             wipe->SetFloat("_Ratio", 0.2f);
             InWorld(f, s)->SetSharedMaterial(wipe);
             SpriteRenderer* mirrored = InWorld(f, s);
             mirrored->transform()->SetPosition({0, 2.5f, 0});
             mirrored->flipX = true;
             mirrored->SetSharedMaterial(wipe);
         }},
        {"dirty garment", [](RenderFixture& f,
                             auto s) { InWorld(f, s)->SetSharedMaterial(Content("shaders/garment_dirty")); }},
        {"lit sign",
         [](RenderFixture& f, auto s) {
             auto glow = Content("shaders/glow_sign");
             glow->SetColor("_Color", Color(20, 12, 4, 1));
             InWorld(f, s)->SetSharedMaterial(glow);
         }},
        {"highlight",
         [](RenderFixture& f, auto s) {
             auto flash = Content("shaders/highlight");
             flash->SetFloat("_Highlight", 0.6f);
             InWorld(f, s)->SetSharedMaterial(flash);
         }},
        {"particles",
         [](RenderFixture& f, auto s) {
             GameObject* g = GameObject::New("Fx");
             auto* ps = g->AddComponent<ParticleSystem>();
             // Emission is stopped and cleared before the settings change, then started again. The
             // fixed seed gives both variants the same six particles, the zero rate adds no
             // others, and the 100-second lifetime keeps them alive through the half-second step.
             ps->Stop(true);
             ps->rateOverTime = 0;
             ps->bursts = {{0, 6}};
             ps->startLifetime = {100, 100};
             ps->startSpeed = {1, 3};
             ps->startSize = {2, 3};
             ps->spread = 180;
             ps->randomSeed = 7;
             ps->sprites = {s};
             ps->Play();
             f.tw.Step(0.5f);
         }},
        {"interface image",
         [](RenderFixture&, auto s) {
             UiImage(s, {-60, 100}, {700, 900});
         }},
        {"interface image turned",
         [](RenderFixture&, auto s) {
             UiImage(s, {0, 0}, {800, 640})
                 ->transform()
                 ->SetRotation(glm::angleAxis(glm::radians(-20.0f), vec3(0, 0, 1)));
         }},
        {"interface image keeping its aspect",
         [](RenderFixture&, auto s) {
             // The aspect must come from the authored 80 x 64, which makes a height of 400 go with
             // a width of 500. The trimmed region's own 21 x 18 would give about 467.
             UiImage(s, {0, 0}, {1000, 400})->preserveAspect = true;
         }},
        {"screen quad with the wipe",
         [](RenderFixture& f, auto s) {
             auto wipe = Content("shaders/wipe");
             wipe->SetFloat("_Ratio", 0.1f);
             // The drawer runs later, when the frame is rendered, and the paint holds plain
             // pointers. Capturing the sprite and the material by value keeps both alive until
             // then.
             f.tw.world().Service<ScreenRenderer>().AddDrawer(0, [s, wipe](ScreenRenderer& screen) {
                 ScreenPaint paint;
                 paint.sprite = s.get();
                 paint.material = wipe.get();
                 screen.DrawQuad(Rect(60, 200, 400, 320), paint);
             });
         }},
        {"filled across the ink", [](RenderFixture&, auto s) { Filled(s, FillMethod::Horizontal, 0.5f, 0); }},
        {"filled from the right", [](RenderFixture&, auto s) { Filled(s, FillMethod::Horizontal, 0.6f, 1); }},
        {"filled up to the first row of ink",
         [](RenderFixture&, auto s) { Filled(s, FillMethod::Vertical, 0.35f, 0); }},
        {"filled over the margin alone",
         [](RenderFixture&, auto s) { Filled(s, FillMethod::Vertical, 0.15f, 0); }, false},
        {"filled from the top", [](RenderFixture&, auto s) { Filled(s, FillMethod::Vertical, 0.45f, 1); }},
        {"filled round a corner", [](RenderFixture&, auto s) { Filled(s, FillMethod::Radial90, 0.35f, 2); }},
        {"filled round an edge", [](RenderFixture&, auto s) { Filled(s, FillMethod::Radial180, 0.55f, 1); }},
        {"filled round the middle",
         [](RenderFixture&, auto s) { Filled(s, FillMethod::Radial360, 0.7f, 0, false); }},
    };
    const Color background(0.1f, 0.15f, 0.2f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screenshot shots[2];
        for (int trimmed = 0; trimmed < 2; ++trimmed) {
            // A new fixture for each variant keeps the objects of one out of the other's frame.
            // The screenshots are declared outside the loop, so they outlive it.
            RenderFixture f;
            ASSERT_TRUE(f.gl.ok());
            f.camera->backgroundColor = background;
            // The case only sets up the scene, or steps it; the picture itself is taken by the
            // Frame call that follows.
            c.draw(f, trimmed ? Trimmed() : Whole());
            shots[trimmed] = f.Frame();
        }
        int drawn = 0, differ = 0, most = 0;
        for (int y = 0; y < 960; ++y)
            for (int x = 0; x < 540; ++x) {
                const Color a = shots[0].Pixel(x, y), b = shots[1].Pixel(x, y);
                // Counts the pixels the whole picture changed, taking half a colour level as the
                // limit so that an untouched background is not counted.
                drawn += !Near(a, background, 0.5f / 255);
                const float d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                const int levels = static_cast<int>(std::lround(d * 255));
                differ += levels > 0;
                most = std::max(most, levels);
            }
        // Keeps two blank frames from passing as equal. The thinnest visible fill shows about 1.2
        // rows of 19 texels at 100 pixels each, roughly 2280, which is just above the limit.
        EXPECT_EQ(drawn > 2000, c.shows) << drawn << " pixels drawn";
        // Corners interpolated over a smaller quad may round a texture coordinate the other way.
        EXPECT_LE(most, 1);
        // At most one drawn pixel in 200 may be off by that single level, so 2280 drawn pixels
        // allow 11. The division is between integers: when nothing is drawn it gives 0, and the
        // two frames must match exactly.
        EXPECT_LE(differ, drawn / 200) << differ << " of " << drawn << " drawn pixels differ";
    }
}
