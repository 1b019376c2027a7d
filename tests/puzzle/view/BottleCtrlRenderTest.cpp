#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BottleViewTestSupport.h"
#include "engine/sdl/Window.h"

using namespace bottletest;
using engine::Vector2;

namespace {

// A board drawn offscreen at half size (one pixel per two canvas units).
class BoardPicture : public BoardTest {
  protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "offscreen", 0); }

    engine::sdl::Picture Draw() {
        const std::string path = dir.Path() + "/board.png";
        engine::sdl::OffscreenDef def;  // 540 x 960
        EXPECT_TRUE(engine::sdl::RenderToPng(rt.Rt(), path, 0, def));
        if (const char* keep = std::getenv("FLASKWISE_KEEP_PICTURES"))
            std::filesystem::copy_file(path, std::string(keep) + "/board.png",
                                       std::filesystem::copy_options::overwrite_existing);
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
    // Above the half unit's surface only the glass shows over the black board.
    const auto glass = InSlot(p, at[1], 1, 70);
    EXPECT_LT(glass.r, 80);
    EXPECT_NEAR(glass.r, glass.g, 2);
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
