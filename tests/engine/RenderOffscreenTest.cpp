#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Files.h"
#include "engine/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/RedrawGate.h"
#include "engine/render/SpriteSource.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "support/TestPng.h"
#include "support/TestRuntime.h"

using namespace engine;

namespace {

ui::Image* Box(const char* name, SceneObject* parent, Vector2 pos, Vector2 size, Color color) {
    SceneObject* o = CreateObject(name, parent);
    o->Transform().anchoredPosition = pos;
    o->Transform().sizeDelta = size;
    auto* img = o->AddComponent<ui::Image>();
    img->color = color;
    return img;
}

// Pixel (x, y) of a 108 x 192 picture of the canvas: one pixel per ten units.
void ExpectPixel(const sdl::Picture& p, int x, int y, int r, int g, int b) {
    auto px = p.At(x, y);
    EXPECT_NEAR(px.r, r, 3) << "at " << x << "," << y;
    EXPECT_NEAR(px.g, g, 3) << "at " << x << "," << y;
    EXPECT_NEAR(px.b, b, 3) << "at " << x << "," << y;
}

class RenderOffscreen : public ::testing::Test {
  protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 0); }
    std::string Path(const char* name) { return dir.Path() + "/" + name; }
    // A guide mask (black, 0.8 opaque) over a white canvas, with its opening of
    // `radius` around `centre` in its own space, drawn into a picture of `shot`.
    std::optional<sdl::Picture> MaskOverWhite(Vector2 centre, float radius,
                                              const sdl::OffscreenDef& shot) {
        testsupport::TestRuntime rt;
        SceneObject* root = CreateObject("root");
        root->AddComponent<ui::Canvas>();
        Box("white", root, {0, 0}, {1080, 1920}, {1, 1, 1, 1});
        auto* mask = Box("mask", root, {0, 0}, {1080, 1920}, {0, 0, 0, 0.8f});
        mask->material = std::make_shared<ui::Material>(ui::kGuideMaskShader);
        mask->material->SetVector("_Center", {centre.x, centre.y, 0, 0});
        mask->material->SetFloat("_Silder", radius);
        const std::string path = Path("mask.png");
        if (!sdl::RenderToPng(rt.Rt(), path, 0, shot)) return std::nullopt;
        return sdl::LoadPicture(path);
    }
    testsupport::TempDir dir;
    sdl::OffscreenDef def{108, 192};
};

}  // namespace

TEST_F(RenderOffscreen, DrawsColouredImagesInOrderIntoAPng) {
    testsupport::TestRuntime rt;
    SceneObject* root = CreateObject("root");
    root->AddComponent<ui::Canvas>();
    Box("red", root, {-200, 0}, {400, 400}, {1, 0, 0, 1});
    Box("blue", root, {0, 0}, {400, 400}, {0, 0, 1, 1});  // later: over the red one
    auto* half = Box("half", root, {0, -600}, {400, 200}, {0, 1, 0, 1});
    half->type = ui::ImageType::Filled;
    half->fillMethod = ui::FillMethod::Horizontal;
    half->fillAmount = 0.5f;
    auto* glass = Box("glass", root, {0, 600}, {400, 200}, {1, 1, 1, 0.5f});
    (void)glass;
    SceneObject* tilted = Box("tilted", root, {300, -300}, {40, 400}, {1, 1, 0, 1})->Owner();
    tilted->Transform().localRotation = 90;  // lies flat
    SceneObject* view = CreateObject("view", root);
    view->Transform().anchoredPosition = {-400, 600};
    view->Transform().sizeDelta = {100, 100};
    view->AddComponent<ui::RectMask>();
    Box("clipped", view, {100, 0}, {300, 100}, {1, 0, 1, 1});

    ASSERT_TRUE(sdl::RenderToPng(rt.Rt(), Path("frame.png"), 1, def));
    auto pic = sdl::LoadPicture(Path("frame.png"));
    ASSERT_TRUE(pic);
    ASSERT_EQ(pic->width, 108);
    ASSERT_EQ(pic->height, 192);
    // Canvas (x, y) is pixel (x / 10, 192 - y / 10).
    ExpectPixel(*pic, 2, 5, 0, 0, 0);          // background
    ExpectPixel(*pic, 20, 96, 255, 0, 0);      // red, left of the blue one
    ExpectPixel(*pic, 54, 96, 0, 0, 255);      // blue covers the overlap
    ExpectPixel(*pic, 46, 156, 0, 255, 0);     // the filled half of the green bar
    ExpectPixel(*pic, 62, 156, 0, 0, 0);       // the unfilled half
    ExpectPixel(*pic, 54, 36, 128, 128, 128);  // half-transparent white on black
    ExpectPixel(*pic, 70, 126, 255, 255, 0);   // the rotated bar, now wide
    ExpectPixel(*pic, 84, 126, 255, 255, 0);
    ExpectPixel(*pic, 84, 140, 0, 0, 0);
    ExpectPixel(*pic, 17, 36, 255, 0, 255);  // inside the mask
    ExpectPixel(*pic, 21, 36, 0, 0, 0);      // cut off by it
}

TEST_F(RenderOffscreen, SpritesAndTexts) {
    std::vector<unsigned char> bytes;
    {
        // A sprite of its own making: left half red, right half blue.
        testsupport::TestRuntime rt;
        Box("l", nullptr, {-270, 0}, {540, 1920}, {1, 0, 0, 1});
        Box("r", nullptr, {270, 0}, {540, 1920}, {0, 0, 1, 1});
        ASSERT_TRUE(sdl::RenderToPng(rt.Rt(), Path("sprite.png"), 0, def));
        auto read = Files::ReadBytes(Path("sprite.png"));
        ASSERT_TRUE(read);
        bytes = *read;
    }
    testsupport::TestRuntime rt;
    render::SpriteRegistry sprites;
    sprites.Add("halves", bytes);
    auto* img = Box("sprite", nullptr, {0, 400}, {600, 400}, {1, 1, 1, 1});
    img->sprite = "halves";
    auto* grey = Box("grey", nullptr, {0, -400}, {600, 200}, {1, 1, 1, 1});
    grey->sprite = "halves";
    grey->material = std::make_shared<ui::Material>(ui::kGrayShader);
    auto* missing = Box("missing", nullptr, {0, -800}, {200, 100}, {0, 1, 0, 1});
    missing->sprite = "nowhere";  // drawn as its flat colour
    SceneObject* label = CreateObject("label");
    label->Transform().sizeDelta = {1000, 300};
    auto* text = label->AddComponent<ui::Text>();
    text->text = "Level 12";
    text->fontSize = 200;
    text->alignment = ui::TextAnchor::MiddleCenter;
    def.sprites = &sprites;
    ASSERT_TRUE(sdl::RenderToPng(rt.Rt(), Path("sprites.png"), 0, def));
    auto pic = sdl::LoadPicture(Path("sprites.png"));
    ASSERT_TRUE(pic);
    ExpectPixel(*pic, 30, 56, 255, 0, 0);  // the sprite's left half
    ExpectPixel(*pic, 78, 56, 0, 0, 255);  // and its right half
    ExpectPixel(*pic, 54, 176, 0, 255, 0);
    ExpectPixel(*pic, 30, 136, 76, 76, 76);  // the grey material: red's luminance
    ExpectPixel(*pic, 78, 136, 29, 29, 29);  // and blue's
    int lit = 0;
    for (int y = 81; y < 111; ++y)
        for (int x = 5; x < 103; ++x) lit += pic->At(x, y).r > 128 ? 1 : 0;
    EXPECT_GT(lit, 30) << "the text drew glyphs";
}

// A tagged text draws each run in its own colour and size; what has no colour tag
// takes the text's colour.
TEST_F(RenderOffscreen, RichTextRunsDrawInTheirColoursAndSizes) {
    testsupport::TestRuntime rt;
    SceneObject* label = CreateObject("label");
    label->Transform().sizeDelta = {1080, 600};
    auto* text = label->AddComponent<ui::Text>();
    text->text = "<color=#ff0000>\u2588\u2588</color>\u2588\u2588<size=300><color=#0000ff>\u2588</color></size>";
    text->color = {0, 1, 0, 1};
    text->fontSize = 150;
    text->alignment = ui::TextAnchor::MiddleLeft;
    ASSERT_TRUE(sdl::RenderToPng(rt.Rt(), Path("rich.png"), 0, def));
    auto pic = sdl::LoadPicture(Path("rich.png"));
    ASSERT_TRUE(pic);
    // Along the middle row: the runs come left to right, red, green, blue.
    struct Span {
        int first = -1, last = -1;
    } red, green, blue;
    auto mark = [](Span& s, int x) {
        if (s.first < 0) s.first = x;
        s.last = x;
    };
    for (int x = 0; x < pic->width; ++x) {
        auto p = pic->At(x, 96);
        if (p.r > 200 && p.g < 60 && p.b < 60) mark(red, x);
        if (p.g > 200 && p.r < 60 && p.b < 60) mark(green, x);
        if (p.b > 200 && p.r < 60 && p.g < 60) mark(blue, x);
    }
    ASSERT_GE(red.first, 0);
    ASSERT_GE(green.first, 0);
    ASSERT_GE(blue.first, 0);
    EXPECT_LT(red.last, green.first);
    EXPECT_LT(green.last, blue.first);
    // The size run is twice as tall: its column is lit well above and below the others'.
    auto height = [&](int x, int r, int g, int b) {
        int n = 0;
        for (int y = 0; y < pic->height; ++y) {
            auto p = pic->At(x, y);
            n += std::abs(p.r - r) < 60 && std::abs(p.g - g) < 60 && std::abs(p.b - b) < 60;
        }
        return n;
    };
    const int greenHeight = height(green.first + 2, 0, 255, 0);
    const int blueHeight = height(blue.first + 2, 0, 0, 255);
    EXPECT_GT(greenHeight, 5);
    EXPECT_GT(blueHeight, greenHeight * 3 / 2);
}

// A guide-mask material darkens its image's rectangle except a clear circle of
// "_Silder" around "_Center", both in the image's own space.
TEST_F(RenderOffscreen, AGuideMaskMaterialLeavesAClearCircle) {
    auto p = MaskOverWhite({200, -300}, 150, def);
    ASSERT_TRUE(p);
    // The centre (740, 660) in canvas units is pixel (74, 126).
    ExpectPixel(*p, 74, 126, 255, 255, 255);
    ExpectPixel(*p, 74 + 12, 126, 255, 255, 255);  // 120 units out: still inside
    ExpectPixel(*p, 74 + 18, 126, 51, 51, 51);     // 180 units out: darkened
    ExpectPixel(*p, 10, 10, 51, 51, 51);
    ExpectPixel(*p, 100, 180, 51, 51, 51);
}

// However small or large its circle and wherever it lies, the mask darkens
// every pixel outside the circle once: no seam between its pieces shows.
TEST_F(RenderOffscreen, AGuideMaskDarkensEveryPixelOutsideItsCircleOnce) {
    struct Case {
        Vector2 centre;  // in the mask's own space (origin at the canvas centre)
        float radius;
    } cases[] = {
        {{-424.3f, -656.7f}, 0.0004f},  // a radius eased down to nothing
        {{-424.3f, -656.7f}, 37.3f},   {{101.7f, 13.1f}, 140.6f},
        {{-530.2f, 940.9f}, 300},  // near a corner: cut by two edges
        {{10.5f, -20.5f}, 1200},   // wider than the screen: only the corners dark
    };
    sdl::OffscreenDef big{540, 960};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.centre.x << "," << c.centre.y << " r " << c.radius);
        auto p = MaskOverWhite(c.centre, c.radius, big);
        ASSERT_TRUE(p);
        // Pixel centres in canvas units: half a unit per pixel, y down.
        int wrong = 0;
        for (int y = 0; y < p->height; ++y)
            for (int x = 0; x < p->width; ++x) {
                const Vector2 at{(static_cast<float>(x) + 0.5f) * 2 - 540,
                                 960 - (static_cast<float>(y) + 0.5f) * 2};
                const float d = (at - c.centre).Length();
                if (std::fabs(d - c.radius) < 4) continue;  // the circle's own edge
                const int expected = d < c.radius ? 255 : 51;
                if (std::abs(p->At(x, y).r - expected) > 1 && wrong++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << int(p->At(x, y).r)
                                  << ", not " << expected;
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(RenderOffscreen, ASpriteMadeAtRunTimeIsDrawnWhileItLives) {
    testsupport::TestRuntime rt;
    auto* img = Box("picture", nullptr, {0, 0}, {1080, 1920}, {0, 0, 1, 1});
    img->sprite = "downloaded";
    auto shot = [&] {
        EXPECT_TRUE(sdl::RenderToPng(rt.Rt(), Path("runtime.png"), 0, def));
        return sdl::LoadPicture(Path("runtime.png")).value_or(sdl::Picture{});
    };
    auto magenta =
        render::RuntimeSprite::FromPng("downloaded", testsupport::SolidPng(4, 4, 255, 0, 255));
    ASSERT_TRUE(magenta);
    EXPECT_EQ(magenta->Name(), "downloaded");
    // The white-tinted sprite shows its own pixels.
    img->color = {1, 1, 1, 1};
    ExpectPixel(shot(), 54, 96, 255, 0, 255);

    auto green =
        render::RuntimeSprite::FromPng("downloaded", testsupport::SolidPng(4, 4, 0, 255, 0));
    ASSERT_TRUE(green);
    ExpectPixel(shot(), 54, 96, 0, 255, 0);
    magenta.reset();  // the replaced one leaves the newer one in place
    ExpectPixel(shot(), 54, 96, 0, 255, 0);
    green.reset();
    img->color = {0, 0, 1, 1};
    ExpectPixel(shot(), 54, 96, 0, 0, 255);  // gone: drawn as the image's colour
}

// A sprite drawn at its own size shows each of its columns once: a quad handed to
// the software renderer in the wrong corner order came out with its middle column
// twice, a stray stroke inside the words of every centred text.
TEST_F(RenderOffscreen, ASpriteAtItsOwnSizeShowsEachColumnOnce) {
    testsupport::TestRuntime rt;
    auto* img = Box("columns", nullptr, {0, 0}, {1080, 1920}, {1, 1, 1, 1});
    img->sprite = "columns";
    auto columns = render::RuntimeSprite::FromPng(
        "columns", testsupport::Png(108, 192, [](int x, int) {
            return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(2 * x), 0, 0, 255};
        }));
    ASSERT_TRUE(columns);
    ASSERT_TRUE(sdl::RenderToPng(rt.Rt(), Path("columns.png"), 0, def));
    auto pic = sdl::LoadPicture(Path("columns.png"));
    ASSERT_TRUE(pic);
    for (int x = 0; x < 108; ++x) EXPECT_EQ(pic->At(x, 96).r, 2 * x) << "column " << x;
}

// One renderer over several frames, as a window keeps it: a replaced or
// released run-time sprite is not drawn from the texture it made before.
TEST_F(RenderOffscreen, ALongLivedRendererFollowsRunTimeSpritesThatChange) {
    testsupport::TestRuntime rt;
    auto* img = Box("picture", nullptr, {0, 0}, {1080, 1920}, {1, 1, 1, 1});
    img->sprite = "changing";
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(software, nullptr);
    {
        sdl::SdlRenderer view(software, sdl::kDefaultFont, nullptr);
        render::DrawListBuilder builder;
        render::DrawList list;
        auto centre = [&] {
            builder.Build(rt.Rt(), list);
            view.Draw(list);
            SDL_RenderFlush(software);
            const auto* p =
                static_cast<const std::uint8_t*>(surface->pixels) + 96 * surface->pitch + 54 * 4;
            return std::array<int, 3>{p[0], p[1], p[2]};
        };
        auto red =
            render::RuntimeSprite::FromPng("changing", testsupport::SolidPng(2, 2, 255, 0, 0));
        EXPECT_EQ(centre(), (std::array<int, 3>{255, 0, 0}));
        auto green =
            render::RuntimeSprite::FromPng("changing", testsupport::SolidPng(2, 2, 0, 255, 0));
        EXPECT_EQ(centre(), (std::array<int, 3>{0, 255, 0})) << "the replacement";
        red.reset();
        green.reset();
        img->color = {0, 0, 1, 1};
        EXPECT_EQ(centre(), (std::array<int, 3>{0, 0, 255})) << "released: the flat colour";
    }
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(surface);
}

// A renderer that draws each frame only where the redraw gate saw it change
// shows what one that draws every frame whole shows, frame after frame.
TEST_F(RenderOffscreen, AFrameDrawnOnlyWhereItChangedShowsTheWholeFrame) {
    testsupport::TestRuntime rt;
    SceneObject* root = CreateObject("root");
    root->AddComponent<ui::Canvas>();
    Box("ground", root, {0, 0}, {1080, 1920}, {0.2f, 0.3f, 0.4f, 1});
    for (int i = 0; i < 6; ++i)
        Box("bottle", root, {-400.0f + 160 * i, 300}, {120, 400}, {0.9f, 0.5f, 0.1f, 1});
    auto* moving = Box("moving", root, {-200, -200}, {150, 150}, {0, 1, 0, 0.6f});
    SceneObject* view = CreateObject("view", root);
    view->Transform().anchoredPosition = {300, -500};
    view->Transform().sizeDelta = {300, 200};
    view->AddComponent<ui::RectMask>();
    auto* clipped = Box("clipped", view, {100, 0}, {300, 100}, {1, 0, 1, 1});
    SceneObject* label = CreateObject("label", root);
    label->Transform().anchoredPosition = {0, 800};
    label->Transform().sizeDelta = {600, 120};
    auto* text = label->AddComponent<ui::Text>();
    text->text = "Level 7";
    text->fontSize = 80;
    auto* mask = Box("mask", root, {0, 0}, {1080, 1920}, {0, 0, 0, 184 / 255.0f});
    mask->material = std::make_shared<ui::Material>(ui::kGuideMaskShader);
    mask->material->SetVector("_Center", {-300, -700, 0, 0});
    mask->material->SetFloat("_Silder", 400);
    auto* copy = Box("copy", root, {-300, -700}, {150, 150}, {0.2f, 0.8f, 0.3f, 1});

    struct Target {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        std::unique_ptr<sdl::SdlRenderer> view =
            renderer ? std::make_unique<sdl::SdlRenderer>(renderer, sdl::kDefaultFont, nullptr)
                     : nullptr;
        ~Target() {
            view.reset();
            if (renderer) SDL_DestroyRenderer(renderer);
            if (surface) SDL_FreeSurface(surface);
        }
        const std::uint8_t* Pixels() {
            SDL_RenderFlush(renderer);
            return static_cast<const std::uint8_t*>(surface->pixels);
        }
    } inParts, whole;
    ASSERT_TRUE(inParts.view && whole.view);
    render::DrawListBuilder builder;
    render::DrawList list;
    render::RedrawGate gate;
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"the first frame", [] {}},
        {"a box moved", [&] { moving->Owner()->Transform().anchoredPosition.x += 37; }},
        {"moved and recoloured",
         [&] {
             moving->Owner()->Transform().anchoredPosition.y -= 11.5f;
             moving->color = {1, 0, 0, 0.6f};
         }},
        {"a clipped box moved", [&] { clipped->Owner()->Transform().anchoredPosition.x -= 60; }},
        {"another text", [&] { text->text = "Level 8"; }},
        {"the copy pulsed",
         [&] {
             copy->Owner()->Transform().localScale = {1.07f, 1.07f, 1};
         }},
        {"the copy pulsed back",
         [&] {
             copy->Owner()->Transform().localScale = {1.02f, 1.02f, 1};
         }},
        {"the opening narrowed", [&] { mask->material->SetFloat("_Silder", 120); }},
        {"a box gone", [&] { moving->Owner()->SetActive(false); }},
        {"and back", [&] { moving->Owner()->SetActive(true); }},
        {"the label moved", [&] { label->Transform().anchoredPosition.x += 8; }},
    };
    const size_t bytes = static_cast<size_t>(inParts.surface->pitch) * 960;
    for (const Step& s : steps) {
        s.change();
        rt.Step();
        builder.Build(rt.Rt(), list);
        ASSERT_TRUE(gate.Changed(list, 0.5f)) << s.what;
        inParts.view->Draw(list, gate.Changes());
        whole.view->Draw(list);
        const std::uint8_t* a = inParts.Pixels();
        const std::uint8_t* b = whole.Pixels();
        size_t differ = 0, first = bytes;
        for (size_t k = 0; k < bytes; ++k)
            if (a[k] != b[k]) {
                ++differ;
                first = std::min(first, k);
            }
        EXPECT_EQ(differ, 0u) << s.what << ": first at pixel " << first % inParts.surface->pitch / 4
                              << "," << first / inParts.surface->pitch;
    }
}

TEST(RuntimeSprite, OnlyAWholePngIsRegistered) {
    const std::vector<std::uint8_t> good = testsupport::SolidPng(3, 2, 10, 20, 30);
    std::string why;
    ASSERT_TRUE(render::IsWholePng(good, why)) << why;
    auto flipped = good;
    flipped[flipped.size() - 20] ^= 0x40;  // inside the image data
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'<', 'h', 't', 'm', 'l', '>', ' ', ' ', ' ', ' ', ' ', ' '}},
        {"cut in half", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)}},
        {"no end chunk", {good.begin(), good.end() - 12}},
        {"a damaged byte", flipped},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(render::IsWholePng(c.bytes, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        EXPECT_FALSE(render::RuntimeSprite::FromPng("bad", c.bytes)) << c.what;
        render::SpriteImage image;
        EXPECT_FALSE(render::RuntimeSprite::Registry().Find("bad", image)) << c.what;
    }
}

// Chinese, Japanese and Korean labels draw their letters from the fallback font:
// no character of them comes out as the box a font draws for what it lacks.
TEST_F(RenderOffscreen, ChineseJapaneseAndKoreanLabelsDrawNoMissingGlyphBoxes) {
    testsupport::TestRuntime rt;
    SceneObject* label = CreateObject("label");
    label->Transform().sizeDelta = {1000, 1000};
    auto* text = label->AddComponent<ui::Text>();
    text->fontSize = 600;
    text->alignment = ui::TextAnchor::MiddleCenter;
    auto draw = [&](const std::string& characters, const char* name) {
        text->text = characters;
        EXPECT_TRUE(sdl::RenderToPng(rt.Rt(), Path(name), 0, def));
        auto pic = sdl::LoadPicture(Path(name));
        return pic ? pic->rgba : std::vector<std::uint8_t>{};
    };
    // A character of the last plane's private use: no font has it.
    const auto box = draw("\xF4\x8F\xBF\xBD", "box.png");
    ASSERT_FALSE(box.empty());
    const struct {
        const char* language;
        std::vector<std::string> characters;
    } labels[] = {{"Chinese", {"\xE4\xB8\xAD", "\xE6\x96\x87"}},                   // 中文
                  {"Japanese", {"\xE3\x81\xB2", "\xE3\x82\x89", "\xE8\xAA\x9E"}},  // ひら語
                  {"Korean", {"\xED\x95\x9C", "\xEA\xB5\xAD"}}};                   // 한국
    for (const auto& [language, characters] : labels)
        for (const std::string& c : characters) {
            const auto drawn = draw(c, "glyph.png");
            EXPECT_NE(drawn, box) << language << " " << c << " drew the missing-glyph box";
            EXPECT_NE(drawn, draw("", "blank.png")) << language << " " << c << " drew nothing";
        }
    // Mixed text draws as a whole: its letters and its Chinese are both there.
    text->fontSize = 250;
    EXPECT_NE(draw("Lv \xE4\xB8\xAD", "mixed.png"), draw("Lv \xF4\x8F\xBF\xBD", "mixedbox.png"));
}
