#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BottleViewTestSupport.h"
#include "engine/sdl/Window.h"
#include "framework/assets/BundleSpriteSource.h"

using namespace bottletest;
using engine::Vector2;

namespace {

// A board drawn offscreen at half size (one pixel per two canvas units).
class BoardPicture : public BoardTest {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The bottles draw their glass with sprites of the play screen's bundle.
        bool done = false;
        GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadAssetBundle(
            "gamelayer", "gamelayer", [&](const std::string& key) {
                if (key == "gamelayer/gamelayer.ab") done = true;
            });
        for (int i = 0; i < 100 && !done; ++i) rt.Step();
        ASSERT_TRUE(done) << "the packed bundle gamelayer/gamelayer";
    }

    engine::sdl::Picture Draw() {
        const std::string path = dir.Path() + "/board.png";
        engine::sdl::OffscreenDef def;  // 540 x 960
        def.sprites = &sprites;
        EXPECT_TRUE(engine::sdl::RenderToPng(rt.Rt(), path, 0, def));
        testsupport::KeepPicture(path, "board.png");
        auto picture = engine::sdl::LoadPicture(path);
        EXPECT_TRUE(picture);
        return picture ? *picture : engine::sdl::Picture{};
    }
    // The pixel at `up` canvas units above the bottom of slot `slot` of the bottle at `at`.
    static engine::sdl::Picture::Pixel InSlot(const engine::sdl::Picture& p, Vector2 at, int slot,
                                              float up) {
        const float bottleBottom = 960 + at.y - 210;
        const float y = bottleBottom + 22 + 80.0f * static_cast<float>(3 - slot) + up;
        return p.At(static_cast<int>((540 + at.x) / 2), static_cast<int>((1920 - y) / 2));
    }
    static void ExpectColor(engine::sdl::Picture::Pixel px, engine::Color c, const char* what) {
        EXPECT_NEAR(px.r, c.r * 255, 3) << what;
        EXPECT_NEAR(px.g, c.g * 255, 3) << what;
        EXPECT_NEAR(px.b, c.b * 255, 3) << what;
    }

    testsupport::TempDir dir;
    GameFrameWork::AssetHelper::BundleSpriteSource sprites;
};

}  // namespace

TEST_F(BoardPicture, LiquidLayersShowTheirColoursAndFillHeights) {
    auto level =
        puzzletest::LevelOf({{1, 2, 3, 4}, {0, 0, 5, 5}, {0, 0, 0, 0}, {6, 6, 6, 6}, {0, 7, 8, 9}});
    const std::vector<Vector2> at{{-400, 300}, {-200, 300}, {0, 300}, {200, 300}, {400, 300}};
    Build(*level, at);
    // A layer part-way in, as during a pour: half a slot of colour 10 on the 5s.
    puzzle::BottleCtrl& receiving = *views[1];
    receiving.TierList[1] = puzzle::Tier(10, 500);
    receiving.RefreshNormalUI();
    receiving.refresh = true;
    receiving.Refresh();

    const engine::sdl::Picture p = Draw();
    ASSERT_EQ(p.width, 540);
    auto water = [&](int c) { return neighbours->WaterColorByIndex(c); };

    for (int slot = 0; slot < 4; ++slot)
        ExpectColor(InSlot(p, at[0], slot, 40), water(slot + 1), "mixed bottle");
    ExpectColor(InSlot(p, at[1], 3, 40), water(5), "bottom unit");
    ExpectColor(InSlot(p, at[1], 2, 40), water(5), "second unit");
    ExpectColor(InSlot(p, at[1], 1, 20), water(10), "the arriving half unit");
    // Above the half unit's surface only the faint glass shows over the black board.
    const auto glass = InSlot(p, at[1], 1, 70);
    const engine::Color arriving = water(10);
    EXPECT_GT(std::abs(glass.r - arriving.r * 255) + std::abs(glass.g - arriving.g * 255) +
                  std::abs(glass.b - arriving.b * 255),
              120)
        << "no liquid above the surface";
    const auto empty = InSlot(p, at[2], 2, 40);
    EXPECT_EQ(empty.r, glass.r) << "an empty bottle shows its glass";
    for (int slot = 0; slot < 4; ++slot)
        ExpectColor(InSlot(p, at[3], slot, 40), water(6), "full bottle");
    EXPECT_EQ(InSlot(p, at[4], 0, 40).r, glass.r) << "the empty top slot of the last bottle";
    ExpectColor(InSlot(p, at[4], 3, 40), water(9), "bottom of the last bottle");
    // Between bottles the board is black.
    const auto gap = p.At((540 - 300) / 2, (1920 - (960 + 300)) / 2);
    EXPECT_EQ(gap.r + gap.g + gap.b, 0);
}

namespace {

// Canvas units to the pixels of the half-size picture.
Vector2 ToPixel(Vector2 canvas) {
    return {canvas.x / 2, (1920 - canvas.y) / 2};
}

// The world corners of a part of a view as picture pixels, each side moved out
// by `grow` pixels (y turned up, so the corners stay counter-clockwise).
engine::ui::ClipPolygon PixelQuad(engine::SceneObject& part, float grow) {
    Vector2 c[4], g[4];
    engine::ui::WorldCorners(part, c);
    for (Vector2& p : c) {
        p = ToPixel(p);
        p.y = -p.y;
    }
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = c[i] - c[(i + 3) % 4], b = c[i] - c[(i + 1) % 4];
        g[i] = c[i] + a * (grow / std::max(a.Length(), 1e-3f)) +
               b * (grow / std::max(b.Length(), 1e-3f));
    }
    return engine::ui::ClipPolygon::OfCorners(g);
}

bool Inside(const engine::ui::ClipPolygon& q, int x, int y) {
    return q.Contains({static_cast<float>(x) + 0.5f, -(static_cast<float>(y) + 0.5f)});
}

bool Near(engine::sdl::Picture::Pixel px, engine::Color c, int tolerance) {
    return std::abs(px.r - static_cast<int>(c.r * 255 + 0.5f)) <= tolerance &&
           std::abs(px.g - static_cast<int>(c.g * 255 + 0.5f)) <= tolerance &&
           std::abs(px.b - static_cast<int>(c.b * 255 + 0.5f)) <= tolerance;
}

}  // namespace

// A full bottle pours two units into an empty one on its right; at every tilt
// step of the pour the liquid stays within the glass and the stream shows the
// liquid's colour from the lip down into the target.
TEST_F(BoardPicture, MidPourLiquidStaysInTheGlassAndTheStreamHasItsColour) {
    auto level = puzzletest::LevelOf({{1, 1, 2, 3}, {0, 0, 0, 0}});
    Build(*level, {{-180, -200}, {180, -200}});
    puzzle::BottleCtrl& source = *views[0];
    puzzle::BottleCtrl& target = *views[1];
    ASSERT_EQ(Pour(*level, 0, 1), 2);
    auto water = [&](int c) { return neighbours->WaterColorByIndex(c); };
    const engine::Color poured = water(1);

    int pictures = 0, streamChecked = 0;
    for (int step = 0; step < 60 && source.PourOutDirection != puzzle::PourDirection::Null;
         ++step) {
        Frame();
        // Only the pour's tilt steps: the source has arrived and is draining.
        if (source.CurShowedFillAmount == source.CurRealFillAmount || step % 3) continue;
        const engine::sdl::Picture p = Draw();
        ++pictures;
        const auto sourceGlass = PixelQuad(*source.Owner()->FindChild("Content"), 2);
        const auto targetGlass = PixelQuad(*target.Owner()->FindChild("Content"), 2);
        engine::SceneObject* top = target.Part(puzzle::BottlePart::WaterColumnTop);
        engine::SceneObject* bottom = target.Part(puzzle::BottlePart::WaterColumnBottom);
        ASSERT_TRUE(top && top->ActiveSelf()) << "the stream shows while the target fills";
        const auto streamTop = PixelQuad(*top, 2);
        const auto streamBottom = PixelQuad(*bottom, 2);
        int outside = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const auto px = p.At(x, y);
                bool liquid = false;
                for (int c : {1, 2, 3}) liquid = liquid || Near(px, water(c), 2);
                if (!liquid || Inside(sourceGlass, x, y) || Inside(targetGlass, x, y)) continue;
                if (Near(px, poured, 2) && (Inside(streamTop, x, y) || Inside(streamBottom, x, y)))
                    continue;
                ++outside;
            }
        EXPECT_EQ(outside, 0) << "liquid pixels outside the glass at step " << step;
        // The stream's middle, between the lip and the target's mouth.
        Vector2 c[4];
        engine::ui::WorldCorners(*top, c);
        const Vector2 mid = ToPixel({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        EXPECT_TRUE(Near(p.At(static_cast<int>(mid.x), static_cast<int>(mid.y)), poured, 2))
            << "the stream has the liquid's colour at step " << step;
        ++streamChecked;
        testsupport::KeepPicture(dir.Path() + "/board.png",
                                 "pour-" + std::to_string(step) + ".png");
    }
    EXPECT_GE(pictures, 8) << "pictures taken over the pour's tilt steps";
    EXPECT_EQ(streamChecked, pictures);
}
