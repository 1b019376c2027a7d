// Every screen the desktop's --open option shows (the screens of docs/screens
// taken over the first level) lays its tappable and text elements apart: after
// the entry animations, no two of them overlap, nor one of them over a visible
// one of the screen below, unless one holds the other or the layering is asked
// for (the allow-list, each entry with its reason). Measured on the frame's draw
// list: a text by its laid-out glyphs, a tappable by its drawn picture. The
// festival's card and step list, which need a festival in focus, are held the
// same way.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "OpenedViews.h"
#include "WholeGame.h"
#include "engine/DateTime.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShownElements.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TtfFontMetrics.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RecycleList.h"
#include "events/FestivalTestToolLayer.h"
#include "events/festival2/FestivalGen2Layer.h"
#include "framework/ui/SceneObjectHelper.h"
#include "shell/OpenOnFirstScreen.h"
#include "shell/openview/OpenViewManager.h"
#include "support/TestRuntime.h"

using gametest::WholeGame;

namespace {

// Layering a screen asks for: two elements (by the ends of their paths under
// their screens) that lie over one another by design.
struct Layered {
    const char* view;
    const char* a;
    const char* b;
    const char* reason;
};

const Layered kLayered[] = {
    {"*", "DesktopBanner", "*",
     "the ad banner lies over the foot of every screen, as the SDK's does"},
    {"GameRankTipsLayer", "Info", "BottleList",
     "the event's three steps lie on the dim over the board, which takes no tap while they show"},
    {"SpinLayer", "CoverPrizes", "RunoutChanceSpin",
     "a spent wheel shows its countdown plate over its dimmed prizes until the next spin"},
};

struct Element : engine::render::ShownElement {
    std::string path;
};

using engine::render::Holds;
using engine::render::Intersect;
using engine::render::Tappable;

// Whether the path ends with `part` (whole names), or passes through it.
bool Matches(const std::string& path, const std::string& part) {
    if (part == "*") return true;
    const std::string end = "/" + part;
    return path.find(end + "/") != std::string::npos ||
           (path.size() >= end.size() &&
            path.compare(path.size() - end.size(), end.size(), end) == 0);
}

bool Allowed(const std::string& view, const Element& a, const Element& b) {
    for (const Layered& l : kLayered) {
        if (std::string(l.view) != "*" && l.view != view) continue;
        if ((Matches(a.path, l.a) && Matches(b.path, l.b)) ||
            (Matches(b.path, l.a) && Matches(a.path, l.b)))
            return true;
    }
    return false;
}

std::string PathUnder(const engine::SceneObject* o, const engine::SceneObject* root) {
    std::string path;
    for (; o && o != root; o = o->Parent()) path = "/" + o->Name() + path;
    return (root ? root->Name() : std::string()) + path;
}

// The tappable and text elements the frame shows, in drawing order.
std::vector<Element> Shown(engine::Runtime& runtime) {
    engine::sdl::TtfFontMetrics metrics(engine::sdl::kDefaultFont);
    metrics.SetPixelsPerUnit(0.5f);  // the half-size pictures of docs/screens
    engine::ui::SetFontMetrics(&metrics);
    engine::render::DrawList list;
    engine::render::DrawListBuilder().Build(runtime, list);
    std::vector<Element> out;
    for (const engine::render::ShownElement& shown : engine::render::ShownElements(list))
        out.push_back({shown, PathUnder(shown.object, nullptr)});
    engine::ui::SetFontMetrics(nullptr);
    return out;
}

// Whether an opaque panel of `screen` (a picture that takes no tap itself), drawn
// after `e`, covers e's middle.
bool Covered(const Element& e, engine::SceneObject* screen, engine::Runtime& runtime) {
    engine::render::DrawList list;
    engine::render::DrawListBuilder().Build(runtime, list);
    const engine::Vector2 mid{e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2};
    for (size_t i = e.drawn + 1; i < list.items.size(); ++i) {
        const engine::render::DrawItem& item = list.items[i];
        if (item.kind != engine::render::DrawKind::Image || item.color.a < 0.9f ||
            !Holds(screen, item.object) || Tappable(*item.object))
            continue;
        if (item.bounds.Contains(mid)) return true;
    }
    return false;
}

std::string Describe(const engine::Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return s.str();
}

// Looks at the open screen `view` until its entry animations end, as the
// pictures are taken (15 s on): no two of its tappable or text elements overlap,
// nor one of them a visible one of the screen below. A waiting screen that
// closes itself before is looked at as it last showed.
void ExpectElementsApart(WholeGame& game, const std::string& view, const std::string& picture) {
    std::vector<Element> shown;
    engine::SceneObject* top = nullptr;
    std::vector<const Element*> mine, seen;
    for (double t = 0; t <= 15; t += 0.5) {
        if (t > 0) game.RunFor(0.5);
        const auto open = OpenViewManager::GetView(view);
        if (!open || !open->ViewRoot.Get()) break;
        top = open->ViewRoot.Get();
        shown = Shown(game.rt->Rt());
        // The screen's own elements, and the ones of the screens below it that
        // show through; a screen a step of it opens over it is left out.
        mine.clear();
        seen.clear();
        bool below = true;
        for (const Element& e : shown) {
            if (Holds(top, e.object)) {
                below = false;
                mine.push_back(&e);
                seen.push_back(&e);
            } else if (below && !Covered(e, top, game.rt->Rt())) {
                seen.push_back(&e);
            }
        }
        game.KeepPicture(picture);
    }
    ASSERT_TRUE(top) << view << " closed at once";
    for (size_t i = 0; i < mine.size(); ++i)
        for (const Element* b : seen) {
            const Element& a = *mine[i];
            if (&a == b || Holds(a.object, b->object) || Holds(b->object, a.object)) continue;
            // Each pair of the screen's own once.
            if (Holds(top, b->object) &&
                std::find(mine.begin(), mine.end(), b) - mine.begin() < static_cast<long>(i))
                continue;
            const engine::Rect overlap = Intersect(a.rect, b->rect);
            if (overlap.width <= 6 || overlap.height <= 6) continue;
            if (Allowed(view, a, *b)) continue;
            ADD_FAILURE() << view << ": " << a.path << " " << Describe(a.rect) << " overlaps "
                          << b->path << " " << Describe(b->rect);
        }
}

class ScreenOverlap : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(ScreenOverlap, NoTwoTappableOrTextElementsOverlap) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::string view = GetParam();
    testsupport::TempDir data;
    WholeGame game(data.Path());
    engine::CreateObject("OpenOnFirstScreen")->AddComponent<OpenOnFirstScreen>()->view = view;
    ASSERT_TRUE(game.RunUntil([&] { return OpenViewManager::IsExist(view); }, 60))
        << view << " did not open";
    ExpectElementsApart(game, view, "overlap-" + view + ".png");
}

// The festival's card and the step list its "..." opens, with a festival in
// focus: its bundle downloaded on an earlier run, a player past its level, on a
// day it runs, and home showing its card at the start.
TEST(ScreenOverlapWithAFestival, TheCardAndItsStepListLayTheirElementsApart) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    testsupport::TempDir data;
    WholeGame::MakeReturning(data.Path(), 25);
    if (::testing::Test::HasFatalFailure()) return;
    const std::filesystem::path downloaded = data.Path() + "/Use_FestivalDownload";
    std::filesystem::create_directories(downloaded);
    std::filesystem::copy_file(testsupport::BundleFolder() + FestivalTestToolLayer::BuiltInBundle,
                               downloaded / "myfestivalres.ab");
    WholeGame game(data.Path());
    game.rt->Clock().SetUtcTicks(engine::DateTime(2027, 1, 15, 12, 0, 0).Ticks());
    ASSERT_TRUE(game.RunUntil(
        [&] {
            game.CloseReview();
            return OpenViewManager::IsExist("FestivalGen2Layer");
        },
        60))
        << "home did not show the festival's card";
    ExpectElementsApart(game, "FestivalGen2Layer", "overlap-FestivalGen2Layer.png");
    engine::SceneObject* more = game.TappablePart("FestivalGen2Layer", "OpenSecondPanelBtn");
    ASSERT_NE(more, nullptr) << "the card's \"...\" takes no tap";
    game.PressOnScreen(more);
    const auto festival = WholeGame::Screen<FestivalGen2Layer>();
    ASSERT_TRUE(festival && festival->_LayerCtrl->SecPanel->ActiveInHierarchy())
        << "\"...\" did not open the step list";
    ExpectElementsApart(game, "FestivalGen2Layer", "overlap-FestivalGen2Layer-steps.png");
    // At rest the list shows whole rows, and each count lies beside its reward's
    // tile, not on it.
    engine::SceneObject* scroll = festival->_LayerCtrl->SecScrollRect.Get();
    const engine::Rect view = engine::ui::WorldRect(*scroll);
    const std::vector<Element> shown = Shown(game.rt->Rt());
    int counts = 0;
    for (const auto& bound : scroll->GetComponent<engine::ui::RecycleList>()->Cells()) {
        engine::SceneObject* cell = bound.object.Get();
        const engine::Rect row = engine::ui::WorldRect(*cell);
        EXPECT_NEAR(Intersect(row, view).height, row.height, 1)
            << "row " << cell->Name() << " " << Describe(row) << " is cut by the list's edge "
            << Describe(view);
        const engine::Rect tile = engine::ui::WorldRect(
            *GameFrameWork::SceneObjectHelper::FindTheChildNode(cell, "StateRewardBg"));
        for (const Element& e : shown) {
            if (!e.text || e.object->Name() != "CountText" || !Holds(cell, e.object)) continue;
            ++counts;
            const engine::Rect on = Intersect(e.rect, tile);
            EXPECT_TRUE(on.width <= 1 || on.height <= 1)
                << "row " << cell->Name() << ": its count " << Describe(e.rect)
                << " lies on its reward " << Describe(tile);
        }
    }
    EXPECT_GT(counts, 0) << "no row in view shows a count";
}

INSTANTIATE_TEST_SUITE_P(EveryOpenedScreen, ScreenOverlap,
                         ::testing::ValuesIn(gametest::kOpenedViews),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });
