// Every bottle template the level tables can call for is drawn as a bottle: an
// empty one, alone on the black board, shows a tinted glass with a lit rim, a
// neck narrower than its body and a lip wider than the neck. A template left as
// a flat slab (one tinted box) has none of the three.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BottleViewTestSupport.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Geometry.h"
#include "framework/assets/BundleSpriteSource.h"

using namespace bottletest;
using GameFrameWork::AssetHelper::AssetManager;

namespace {

struct Template {
    const char* what;    // the level kind that takes it
    const char* bundle;  // in the group "bottle"
    const char* asset;
    int slots;
    bool added = false;  // built as a prop's added bottle
};

const Template kTemplates[] = {
    {"normal (skin 0)", "0", "0", 4},
    {"normal (skin 7)", "7", "7", 4},
    {"normal (skin 19)", "19", "19", 4},
    {"special (capacity level, full bottle)", "short0", "short0", 4},
    {"short (capacity level)", "short1", "short1", 3},
    {"label", "label", "label", 4},
    {"added on a label level", "label", "label", 4, true},
    {"added on a capacity level", "short1", "short1", 3, true},
    {"growing, one slot", "dynamic", "dynamic_1", 1},
    {"growing, two slots", "dynamic", "dynamic_2", 2},
    {"growing, three slots", "dynamic", "dynamic_3", 3},
    {"growing, four slots", "dynamic", "dynamic_4", 4},
};

int Light(const engine::sdl::Picture::Pixel& p) {
    return p.r + p.g + p.b;
}

// The lit columns of one picture row between x0 and x1: first, last (-1 when none).
struct Span {
    int first = -1, last = -1;
    int Width() const { return first < 0 ? 0 : last - first + 1; }
};
Span LitSpan(const engine::sdl::Picture& p, int y, int x0, int x1) {
    Span s;
    for (int x = std::max(0, x0); x <= std::min(p.width - 1, x1); ++x)
        if (Light(p.At(x, y)) > 24) {
            if (s.first < 0) s.first = x;
            s.last = x;
        }
    return s;
}

class BottleTemplatePicture : public BoardTest, public ::testing::WithParamInterface<Template> {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        int loaded = 0;
        auto* assets = AssetManager::GetInstance();
        assets->LoadAssetBundle("gamelayer", "gamelayer", [&](const std::string&) { ++loaded; });
        assets->LoadAssetBundle("bottle", GetParam().bundle, [&](const std::string&) { ++loaded; });
        for (int i = 0; i < 200 && loaded < 2; ++i) rt.Step();
        ASSERT_EQ(loaded, 2) << "the packed bundles gamelayer and bottle/" << GetParam().bundle;
    }
    testsupport::TempDir dir;
    GameFrameWork::AssetHelper::BundleSpriteSource sprites;
};

}  // namespace

TEST_P(BottleTemplatePicture, AnEmptyBottleShowsItsGlassNeckAndRim) {
    const Template& t = GetParam();
    SCOPED_TRACE(t.what);
    auto text = AssetManager::GetInstance()->LoadObject<engine::TextAsset>("bottle", t.bundle,
                                                                           t.asset, false);
    ASSERT_TRUE(text) << "bottle/" << t.bundle << " holds " << t.asset;
    auto tpl = engine::ui::LayoutTemplate::Parse(text->Text(), t.asset);
    ASSERT_TRUE(tpl);

    puzzle::BottleListType list;
    const std::vector<int> empty(static_cast<size_t>(t.slots), 0);
    list.push_back(std::make_unique<puzzle::Bottle>(nullptr, 0, t.slots, &empty));
    puzzle::Level level(1, 0, &list, nullptr, false, false);
    puzzle::BottleCtrl* view = puzzle::BottleCtrl::InstantiateBottle(*tpl, board);
    ASSERT_NE(view, nullptr);
    view->Init("0", level.BottleList[0].get(), waveTemplate, t.added, false);
    view->SetPosition({0, 0}, false, false);
    rt.Step(0.02);

    const std::string path = dir.Path() + "/bottle.png";
    engine::sdl::OffscreenDef def;  // 540 x 960: a pixel is two canvas units
    def.sprites = &sprites;
    ASSERT_TRUE(engine::sdl::RenderToPng(rt.Rt(), path, 0, def));
    testsupport::KeepPicture(path,
                             std::string("bottle-") + t.asset + (t.added ? "-added" : "") + ".png");
    const auto picture = engine::sdl::LoadPicture(path);
    ASSERT_TRUE(picture);
    const engine::sdl::Picture& p = *picture;

    engine::SceneObject* glass = view->Owner()->FindChild("Glass");
    ASSERT_NE(glass, nullptr);
    const engine::Rect r = engine::ui::WorldRect(*glass);
    const int x0 = static_cast<int>(r.x / 2) - 4, x1 = static_cast<int>((r.x + r.width) / 2) + 4;
    const int top = static_cast<int>((1920 - (r.y + r.height)) / 2);
    const int bottom = static_cast<int>((1920 - r.y) / 2);
    const int height = bottom - top;
    ASSERT_GT(height, 20);

    // The body, a third of the way up: a tinted glass between two lit walls.
    const int bodyRow = bottom - height / 3;
    const Span body = LitSpan(p, bodyRow, x0, x1);
    ASSERT_GT(body.Width(), 30) << "no glass across the body";
    const int middle = (body.first + body.last) / 2;
    const int inside = Light(p.At(middle + 6, bodyRow));
    EXPECT_GT(inside, 24) << "the glass is tinted";
    int wall = 0;
    for (int x = body.last - 3; x <= body.last; ++x) wall = std::max(wall, Light(p.At(x, bodyRow)));
    EXPECT_GT(wall, inside + 60) << "the glass's wall is lit (a rim round the glass)";

    // The top fifth: a neck narrower than the body, under a lip wider than the neck.
    Span neck = body, lip;
    for (int y = top; y < top + height / 5; ++y) {
        const Span s = LitSpan(p, y, x0, x1);
        if (s.Width() == 0) continue;
        if (lip.Width() == 0) lip = s;  // the first lit row: the mouth
        if (s.Width() < neck.Width()) neck = s;
    }
    EXPECT_LT(neck.Width(), body.Width() * 85 / 100)
        << "a neck narrower than the body (neck " << neck.Width() << ", body " << body.Width()
        << ")";
    EXPECT_GT(neck.Width(), 8) << "the neck is there";
    int lipWidest = 0;
    for (int y = top; y < top + 8; ++y)
        lipWidest = std::max(lipWidest, LitSpan(p, y, x0, x1).Width());
    EXPECT_GE(lipWidest, neck.Width() + 3) << "a lip round the mouth, wider than the neck";
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, BottleTemplatePicture, ::testing::ValuesIn(kTemplates),
                         [](const ::testing::TestParamInfo<Template>& info) {
                             std::string name =
                                 std::string(info.param.asset) + (info.param.added ? "_added" : "");
                             return name;
                         });
