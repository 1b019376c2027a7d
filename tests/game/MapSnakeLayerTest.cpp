// The level map on a running engine with its packed layout: where it opens in
// a long level list, the snake path's places and connectors, locked taps, the
// scroll back to the player's level, a level started from it, and the road to
// it from the home screen's settings page.

#include <gtest/gtest.h>

#include <string>

#include "GameStoreFixture.h"
#include "arena/ArenaManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "framework/GameDef.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "home/HomeGuideBarLayer.h"
#include "home/HomeSetCtrl.h"
#include "home/MapSnakeLayer.h"
#include "levels/LevelManager.h"
#include "native/DesktopSdk.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "shell/openview/OpenViewManager.h"
#include "support/LogLines.h"

namespace gametest {
namespace {

class MapTest : public GameStoreTest {
  protected:
    MapTest() {
        OpenViewManager::Reset();
        LevelManager::Instance();
        rt->Run(10);  // the built-in level table has loaded; the tests set their own
    }
    ~MapTest() override {
        OpenViewManager::Reset();
        DailyChallengeManager::IsPopWindowMode = true;
    }

    MapSnakeLayer* Open(int levels, int maxLevel) {
        LevelManager* lm = LevelManager::Instance();
        lm->LevelConfigDic.clear();
        for (int i = 1; i <= levels; ++i) lm->LevelConfigDic[i] = "1^1^1^1";
        lm->MaxLevelSerial = lm->CurLevelSerial = maxLevel;
        OpenViewManager::OpenMapSanekLayer();
        for (int i = 0; i < 10 && !Map(); ++i) rt->Run(1);
        rt->Run(2);  // the list's first frame
        return Map();
    }
    MapSnakeLayer* Map() {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<MapSnakeLayer>()
            .get();
    }
    engine::ui::RecycleList& List() { return *Map()->_MapSnakeLayerCtrl->List; }
    // The map opened on a player at `current` of 2000 levels: that level's cell,
    // once its halo shows; null (the failure named) when it does not.
    ScrollSnakeIndexCallback* OpenWithHalo(int current) {
        if (!Open(2000, current)) {
            ADD_FAILURE() << "the map did not open";
            return nullptr;
        }
        rt->Run(1);  // the current-level effect
        ScrollSnakeIndexCallback* cell = Cell(current);
        if (!cell || !cell->CurlevelHalo->ActiveSelf()) {
            ADD_FAILURE() << "no halo rings level " << current;
            return nullptr;
        }
        return cell;
    }
    // A device of `width` x `height` pixels: the game starts again on it.
    void UseScreen(int width, int height) {
        screenWidth = width;
        screenHeight = height;
        Restart();
        OpenViewManager::Reset();
        LevelManager::Instance();
        rt->Run(10);
    }
    // The level's ring stands in the list's view, below the title bar and clear
    // of its buttons.
    void ExpectInClearView(const ScrollSnakeIndexCallback& cell) {
        const MapSnakeLayerCtrl& c = *Map()->_MapSnakeLayerCtrl;
        EXPECT_TRUE(cell.CurlevelHalo->ActiveSelf()) << "no ring";
        const engine::Rect ring = engine::ui::WorldRect(*cell.CurlevelHalo);
        const engine::Rect view = engine::ui::WorldRect(*c._scrollRect);
        EXPECT_GE(ring.y, view.y) << "below the view";
        EXPECT_LE(ring.y + ring.height, view.y + view.height) << "above the view";
        EXPECT_LE(ring.y + ring.height, engine::ui::WorldRect(*c.TopArea).y)
            << "under the title bar";
        for (const engine::SceneObject* button : {c.RelocaBt.Get(), c.CloseBt.Get()}) {
            const engine::Rect b = engine::ui::WorldRect(*button);
            EXPECT_TRUE(b.x >= ring.x + ring.width || b.x + b.width <= ring.x ||
                        b.y >= ring.y + ring.height || b.y + b.height <= ring.y)
                << button->Name() << " lies on the ring";
        }
    }
    // How far down the list the view stands.
    float Offset() {
        auto* view = List().Owner()->GetComponent<engine::ui::ScrollView>();
        return view->content->Transform().anchoredPosition.y;
    }
    void CloseMap() {
        Map()->Close();
        rt->Run(1);
    }
    // The cell showing `level`, among those in view.
    ScrollSnakeIndexCallback* Cell(int level) {
        for (const auto& c : List().Cells())
            if (c.object)
                if (auto* cb = c.object->GetComponent<ScrollSnakeIndexCallback>();
                    cb && cb->index == level)
                    return cb;
        return nullptr;
    }
    // The real home screen of a player on level 3 of 50.
    std::shared_ptr<HomeGuideBarLayer> OpenHome() {
        LevelManager::Instance()->MaxLevelSerial = 3;
        for (int i = 1; i <= 50; ++i) LevelManager::Instance()->LevelConfigDic[i] = "1^1^1^1";
        GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadAssetBundle(
            "homeguidebarlayer", "homeguidebarlayer");
        rt->Run(2);
        OpenViewManager::OpenHomeLayer(true);
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<HomeGuideBarLayer>();
    }
    void Click(engine::SceneObject* o) {
        o->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }
};

TEST_F(MapTest, ItOpensWhereThePlayerIsInALongList) {
    struct Case {
        int max;
        int firstPosition;
    };
    // 37 four cells below the top; 1998 with the list's top end in view.
    for (const Case& c : {Case{37, 1959}, Case{1998, 0}}) {
        SCOPED_TRACE(c.max);
        ASSERT_NE(Open(2000, c.max), nullptr);
        EXPECT_EQ(List().TotalCount(), 2000);
        EXPECT_EQ(List().FirstVisible(), c.firstPosition);
        EXPECT_EQ(List().Cells().front().position, c.firstPosition);
        EXPECT_NE(Cell(c.max), nullptr);
        EXPECT_LT(List().Cells().size(), 12u) << "only the cells in view exist";
        Map()->Close();
        rt->Run(1);
    }
}

TEST_F(MapTest, AnEarlyPlayerSeesTheBottomFilledFromTheEnd) {
    ASSERT_NE(Open(2000, 5), nullptr);
    EXPECT_EQ(List().Cells().back().position, 1999);
    EXPECT_NE(Cell(1), nullptr);
    ScrollSnakeIndexCallback* current = Cell(5);
    ASSERT_NE(current, nullptr);
    EXPECT_FALSE(current->LockOBj->ActiveSelf());
    EXPECT_TRUE(Cell(6)->LockOBj->ActiveSelf());
    EXPECT_FALSE(Cell(4)->LockOBj->ActiveSelf());
}

TEST_F(MapTest, LevelsRunCentreLeftCentreRightWithTheirConnectors) {
    ASSERT_NE(Open(2000, 5), nullptr);
    struct Case {
        int level;
        float x;
        bool leftUp, leftDown, rightUp, rightDown;
    };
    const Case cases[] = {
        {1, 0, false, false, false, false}, {2, -270, true, true, false, false},
        {3, 0, false, false, false, false}, {4, 270, false, false, true, true},
        {5, 0, false, false, false, false}, {6, -270, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ScrollSnakeIndexCallback* cell = Cell(c.level);
        ASSERT_NE(cell, nullptr);
        EXPECT_FLOAT_EQ(cell->LevelBt->Transform().anchoredPosition.x, c.x);
        EXPECT_EQ(cell->Owner()->Name(), std::to_string(c.level));
        EXPECT_EQ(cell->LeftUp->ActiveSelf(), c.leftUp);
        EXPECT_EQ(cell->LeftDown->ActiveSelf(), c.leftDown);
        EXPECT_EQ(cell->RightUp->ActiveSelf(), c.rightUp);
        EXPECT_EQ(cell->RightDown->ActiveSelf(), c.rightDown);
    }
}

TEST_F(MapTest, TheCurrentLevelsHaloRingsItsButtonOnEverySide) {
    for (int current : {2, 3, 4}) {
        SCOPED_TRACE(current);
        ScrollSnakeIndexCallback* cell = OpenWithHalo(current);
        ASSERT_NE(cell, nullptr);
        const engine::Rect halo = engine::ui::WorldRect(*cell->CurlevelHalo);
        const engine::Rect button = engine::ui::WorldRect(*cell->LevelBt);
        EXPECT_NEAR(halo.x + halo.width / 2, button.x + button.width / 2, 0.5f);
        EXPECT_NEAR(halo.y + halo.height / 2, button.y + button.height / 2, 0.5f);
        CloseMap();
    }
}

// Early levels stand over level 1 at the list's end: nine on a screen tall
// enough for them, on a shorter one as many as fit below the title bar. A later
// level opens four cells below the top.
TEST_F(MapTest, TheEarlyLevelsAreThoseThatFitBelowTheTitleBar) {
    struct Case {
        int width, height;  // the device: the game's 540 x 960 window draws 1080 x 1920
        int max;
        int firstPosition;  // -1: the list's end in view
    };
    const Case cases[] = {
        {1080, 1920, 5, -1},
        {1080, 1920, 6, 1990},
        {1080, 3240, 9, -1},
        {1080, 3240, 10, 1986},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " " + std::to_string(c.max));
        UseScreen(c.width, c.height);
        ASSERT_NE(Open(2000, c.max), nullptr);
        if (c.firstPosition < 0) {
            EXPECT_EQ(List().Cells().back().position, 1999);
            EXPECT_NE(Cell(1), nullptr);
        } else {
            EXPECT_EQ(List().FirstVisible(), c.firstPosition);
        }
        CloseMap();
    }
}

// At every stage of the game, early, later and at the table's last levels, on
// the game's window, a long phone and a tall one: the map opens with the
// player's level in clear view, and the locate button brings it back there
// from far away.
TEST_F(MapTest, ThePlayersLevelStandsInClearViewOnOpeningAndOnLocating) {
    const std::pair<int, int> screens[] = {{1080, 1920}, {1000, 2100}, {1080, 3240}};
    const int levels[] = {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 1996, 1998, 2000};
    for (const auto& [width, height] : screens) {
        UseScreen(width, height);
        for (int current : levels) {
            SCOPED_TRACE(std::to_string(height) + " level " + std::to_string(current));
            ScrollSnakeIndexCallback* cell = OpenWithHalo(current);
            if (!cell) {
                if (Map()) CloseMap();
                continue;
            }
            ExpectInClearView(*cell);
            const float opened = Offset();
            List().ScrollToCell(current > 1000 ? 1999 : 0, 0);
            rt->Run(1);
            ASSERT_EQ(Cell(current), nullptr) << "scrolled away";
            Click(Map()->_MapSnakeLayerCtrl->RelocaBt.Get());
            rt->RunFor(0.6);
            EXPECT_FLOAT_EQ(Offset(), opened) << "back where the map opened";
            if ((cell = Cell(current)) != nullptr)
                ExpectInClearView(*cell);
            else
                ADD_FAILURE() << "the locate button did not bring the level back";
            CloseMap();
        }
    }
}

TEST_F(MapTest, TheLastLevelKeepsOnlyItsDownwardConnector) {
    for (int last : {10, 12}) {
        SCOPED_TRACE(last);
        ASSERT_NE(Open(last, 5), nullptr);
        List().ScrollToCell(0, 0);
        ScrollSnakeIndexCallback* cell = Cell(last);
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(cell->LeftUp->ActiveSelf());
        EXPECT_FALSE(cell->RightUp->ActiveSelf());
        EXPECT_EQ(cell->LeftDown->ActiveSelf(), last % 4 == 2);
        EXPECT_EQ(cell->RightDown->ActiveSelf(), last % 4 == 0);
        Map()->Close();
        rt->Run(1);
    }
}

TEST_F(MapTest, ALockedLevelOnlyLogs) {
    ASSERT_NE(Open(2000, 5), nullptr);
    testsupport::LogLines log;
    Click(Cell(6)->LevelBt.Get());
    EXPECT_FALSE(log.Containing("6未解锁").empty());
    EXPECT_EQ(LevelManager::Instance()->CurLevelSerial, 5);
    EXPECT_FALSE(OpenViewManager::IsExist("LoadPercentageLayer"));
}

TEST_F(MapTest, BackToTheLevelJumpsFromFarAndScrollsFromNear) {
    ASSERT_NE(Open(2000, 37), nullptr);
    // From the top of the map (level 2000, 1963 levels away): at once.
    List().ScrollToCell(0, 0);
    Map()->RelocaLevels(37);
    EXPECT_EQ(List().FirstVisible(), 1959);
    // From near (a few hundred levels away): over half a second.
    List().ScrollToCell(1500, 0);
    Map()->RelocaLevels(37);
    rt->Run(1);
    EXPECT_GT(List().FirstVisible(), 1500);
    EXPECT_LT(List().FirstVisible(), 1959);
    rt->RunFor(0.6);
    EXPECT_EQ(List().FirstVisible(), 1959);
}

TEST_F(MapTest, ALevelIsStartedFromTheMapOnce) {
    ASSERT_NE(Open(2000, 5), nullptr);
    engine::SceneObject* third = Cell(3)->LevelBt.Get();
    engine::SceneObject* second = Cell(2)->LevelBt.Get();
    Click(third);
    EXPECT_EQ(LevelManager::Instance()->CurLevelSerial, 3);
    rt->RunFor(0.1);
    Click(second);
    EXPECT_EQ(LevelManager::Instance()->CurLevelSerial, 3)
        << "a second tap while leaving is not taken";
    rt->RunFor(0.4);
    EXPECT_FALSE(OpenViewManager::IsExist("MapSnakeLayer"));
}

TEST_F(MapTest, ALevelFromTheMapLeavesAFestivalOrArenaLevelBehind) {
    CyclicalFestivalManager* cf = CyclicalFestivalManager::GetInstance();
    ArenaManager* arena = ArenaManager::GetInstance();
    cf->IsOpenCyclicalLevel = true;
    arena->IsOpenArenaLevel = true;
    ASSERT_NE(Open(2000, 5), nullptr);
    Click(Cell(4)->LevelBt.Get());
    EXPECT_FALSE(cf->IsOpenCyclicalLevel);
    EXPECT_FALSE(arena->IsOpenArenaLevel);
    EXPECT_EQ(LevelManager::Instance()->CurLevelSerial, 4);
    rt->RunFor(0.4);
    EXPECT_FALSE(OpenViewManager::IsExist("MapSnakeLayer"));
}

TEST_F(MapTest, AfterItsPopInTheButtonsAndBannerDrawAboveTheCells) {
    MapSnakeLayer* map = Open(2000, 37);
    ASSERT_NE(map, nullptr);
    rt->Run(2);
    MapSnakeLayerCtrl* c = map->_MapSnakeLayerCtrl;
    ASSERT_TRUE(c->CtrlCanvas);
    EXPECT_EQ(c->AnimeBox->Transform().localScale.x, map->FullScale.x);
    for (engine::SceneObject* o : {c->CloseBt.Get(), c->RelocaBt.Get(), c->BannerArea.Get()}) {
        SCOPED_TRACE(o->Name());
        auto* canvas = o->GetComponent<engine::ui::Canvas>();
        ASSERT_NE(canvas, nullptr);
        EXPECT_TRUE(canvas->overrideSorting);
        EXPECT_EQ(canvas->sortingOrder, c->CtrlCanvas->sortingOrder + 3);
    }
}

TEST_F(MapTest, TheHomeSettingsPageOpensTheMap) {
    MonetizeManager::GetInstance()->IsRemoveMonetiza = true;
    auto home = OpenHome();
    ASSERT_TRUE(home);
    home->LogicFixedUpdate();
    auto* settings = home->_LayerCtrl->SetObj->GetComponent<HomeSetCtrl>();
    ASSERT_NE(settings, nullptr);
    engine::SceneObject* row = settings->MapBt.Get();
    ASSERT_NE(row, nullptr);
    row->GetComponent<engine::ui::Button>()->onClick.Invoke();
    for (int i = 0; i < 10 && !Map(); ++i) rt->Run(1);
    rt->Run(2);
    ASSERT_NE(Map(), nullptr);
    EXPECT_NE(Cell(3), nullptr);
}

TEST_F(MapTest, WithTheDailyPageAsHomeTheBannerShowsOverTheMapOnly) {
    DailyChallengeManager::IsPopWindowMode = false;
    auto* sdk = MySdkTool::GetInstance();
    sdk->CheckGDPRindex = 0;
    auto& desktop = *native::DesktopSdk::Current();
    auto home = OpenHome();
    ASSERT_TRUE(home);
    rt->Run(3);
    EXPECT_TRUE(GameFrameWork::GameDef::IS_ON_NEW_HOMELAYER());
    sdk->MyShowBanner();
    EXPECT_FALSE(sdk->IsBannerDisplay) << "no banner on the home page";

    const size_t shows = desktop.CallsOf("shB").size();
    OpenViewManager::OpenMapSanekLayer();
    for (int i = 0; i < 10 && !Map(); ++i) rt->Run(1);
    rt->Run(2);
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(desktop.CallsOf("shB").size(), shows + 1) << "the map shows the banner";
    EXPECT_TRUE(sdk->IsBannerDisplay);

    OpenViewManager::CloseMapSnakeLayer();
    rt->Run(3);
    EXPECT_FALSE(sdk->IsBannerDisplay) << "back on the home page";

    // With the daily challenge as a pop-up the home screen keeps its banner.
    DailyChallengeManager::IsPopWindowMode = true;
    EXPECT_FALSE(GameFrameWork::GameDef::IS_ON_NEW_HOMELAYER());
    sdk->MyShowBanner();
    EXPECT_TRUE(sdk->IsBannerDisplay);
}

}  // namespace
}  // namespace gametest
