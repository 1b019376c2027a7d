#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenTestViews.h"
#include "engine/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "framework/AssetTestSupport.h"
#include "framework/ui/UICtrlBase.h"
#include "support/TestRuntime.h"

using namespace screentest;
using GameFrameWork::UIHelper::LayerState;
using GameFrameWork::UIHelper::UICtrlBase;
using GameFrameWork::UIHelper::UICtrlBaseParam;
using GameFrameWork::UIHelper::UICtrlRegistry;

namespace {

class StackTest : public ::testing::Test {
  protected:
    StackTest() {
        Layouts().clear();
        Journal().clear();
        stack = GameUIManager::GetInstance();
    }
    void Define(const std::string& name, const std::string& settings) {
        Layouts()[name] = ScreenLayout(name, settings);
    }
    static LayerState State(const std::shared_ptr<UIViewBase>& v) {
        return v->CtrlBase()->LayerState;
    }
    static bool Visible(const std::shared_ptr<UIViewBase>& v) {
        return v->ViewRoot && v->ViewRoot->ActiveSelf();
    }
    bool Journaled(const std::string& entry) const {
        return std::find(Journal().begin(), Journal().end(), entry) != Journal().end();
    }

    testsupport::TestRuntime rt;
    GameUIManager* stack = nullptr;
};

}  // namespace

TEST_F(StackTest, OpenRegistersAfterLoadAndAReopenOfAVisibleViewChangesNothing) {
    Define("ALayer", R"("CLayerPriority": "PriorityMain_10")");
    auto a = stack->OpenView<ViewA>();
    ASSERT_TRUE(a);
    // Inside LoadSuccess the stack did not know the view and its canvas had order 0.
    EXPECT_FALSE(a->probe.existedDuringLoad);
    EXPECT_EQ(a->probe.canvasOrderDuringLoad, 0);
    EXPECT_TRUE(stack->IsExist<ViewA>());
    EXPECT_EQ(a->OrderInLayer, 2);
    EXPECT_EQ(a->SortingLayer, 10);
    EXPECT_EQ(a->CtrlBase()->CtrlCanvas->sortingLayer, 10);
    EXPECT_EQ(a->CtrlBase()->CtrlCanvas->sortingOrder, 2);
    EXPECT_TRUE(a->CtrlBase()->CtrlCanvas->overrideSorting);
    EXPECT_EQ(a->ViewRoot->Name(), "ALayer") << "the copy's suffix is stripped";
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ALayer:load", "ALayer:show"}));

    auto param = std::make_shared<UIOpenViewParamsBase>();
    auto again = stack->OpenView<ViewA>(param);
    EXPECT_EQ(again, a);
    EXPECT_EQ(a->OrderInLayer, 2) << "order unchanged";
    EXPECT_NE(a->OpenParam(), param.get()) << "parameter unchanged";
    EXPECT_EQ(stack->UIOpenOrder, 3) << "the counter still advances";
    EXPECT_EQ(stack->GetUIView<ViewB>(), nullptr);
    EXPECT_EQ(stack->GetUIView(typeid(int)), nullptr) << "not a view type";
}

TEST_F(StackTest, ReopeningAHiddenViewRaisesItAndReplacesTheParameterOnlyWhenGiven) {
    Define("ALayer", "");
    Define("BLayer", "");
    auto first = std::make_shared<UIOpenViewParamsBase>();
    auto a = stack->OpenView<ViewA>(first);
    auto b = stack->OpenView<ViewB>();
    stack->HideView(typeid(ViewA));
    EXPECT_EQ(State(a), LayerState::Hide);
    EXPECT_FALSE(Visible(a));

    EXPECT_EQ(stack->OpenView<ViewA>(), a);
    EXPECT_EQ(a->OpenParam(), first.get()) << "kept without a new parameter";
    EXPECT_EQ(a->OrderInLayer, 4);
    EXPECT_EQ(State(a), LayerState::Show);
    EXPECT_TRUE(Visible(a));
    EXPECT_EQ(stack->GetSortViewBaseBack().front(), a.get()) << "raised above B";

    stack->HideViewAndCache(a.get());
    EXPECT_EQ(State(a), LayerState::HideAndCache);
    auto second = std::make_shared<UIOpenViewParamsBase>();
    stack->OpenView<ViewA>(second);
    EXPECT_EQ(a->OpenParam(), second.get());
    EXPECT_EQ(a->OrderInLayer, 5);
}

TEST_F(StackTest, OrderingIsByLayerThenOpenOrderTopFirst) {
    Define("ALayer", R"("CLayerPriority": 30)");
    Define("BLayer", R"("CLayerPriority": "PriorityMain_10")");
    Define("CLayer", R"("CLayerPriority": "PriorityMain_10")");
    auto a = stack->OpenView<ViewA>();
    auto b = stack->OpenView<ViewB>();
    auto c = stack->OpenView<ViewC>();
    EXPECT_EQ(stack->GetSortViewBaseBack(), (std::vector<UIViewBase*>{a.get(), c.get(), b.get()}));
    // Raising B by a re-open after a hide puts it above C but still below A.
    stack->HideView(b.get());
    stack->OpenView<ViewB>();
    EXPECT_EQ(stack->GetSortViewBaseBack(), (std::vector<UIViewBase*>{a.get(), b.get(), c.get()}));
}

TEST_F(StackTest, CoverFlagHidesWhatIsBelowButSparesAlwaysShow) {
    Define("ALayer", R"("HideOtherLayerWhenThisOnTop": true)");
    Define("BLayer", R"("AlwaysShow": true)");
    Define("CLayer", "");
    Define("DLayer", R"("HideOtherLayerWhenThisOnTop": true)");
    auto a = stack->OpenView<ViewA>();
    auto b = stack->OpenView<ViewB>();
    auto c = stack->OpenView<ViewC>();
    Journal().clear();
    auto d = stack->OpenView<ViewD>();
    EXPECT_TRUE(Visible(d));
    EXPECT_TRUE(Visible(b)) << "always shown";
    EXPECT_FALSE(Visible(c));
    EXPECT_FALSE(Visible(a));
    EXPECT_EQ(State(a), LayerState::Hide);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"DLayer:load", "DLayer:show", "CLayer:hide",
                                                   "ALayer:hide"}));

    // Closing D: the next cover-flag view (A) comes back; what lies below A is hidden.
    Journal().clear();
    EXPECT_TRUE(stack->CloseView<ViewD>());
    EXPECT_TRUE(Visible(a));
    EXPECT_EQ(State(a), LayerState::Show);
    EXPECT_FALSE(Visible(c)) << "C lies above A and is not a cover view";
    EXPECT_TRUE(Journaled("ALayer:show"));
    EXPECT_FALSE(stack->IsExist<ViewD>());
    EXPECT_FALSE(stack->CloseView<ViewD>()) << "no view any more";
}

TEST_F(StackTest, ClosingTheLastCoverViewHidesWhatLiesBelowTheTopmost) {
    Define("ALayer", "");
    Define("BLayer", R"("AlwaysShow": true)");
    Define("CLayer", "");
    Define("DLayer", R"("HideOtherLayerWhenThisOnTop": true)");
    auto a = stack->OpenView<ViewA>();
    auto b = stack->OpenView<ViewB>();
    auto d = stack->OpenView<ViewD>();
    auto c = stack->OpenView<ViewC>();  // above D, not covered
    EXPECT_FALSE(Visible(a));
    stack->CloseView<ViewD>();
    // No cover view remains: the top (C) stays, every view under it but B is hidden.
    EXPECT_TRUE(Visible(c));
    EXPECT_TRUE(Visible(b));
    EXPECT_FALSE(Visible(a));
}

TEST_F(StackTest, ForceFlagHidesEveryoneAndShowsThemAllWhenItLeavesFromTheTop) {
    Define("ALayer", R"("AlwaysShow": true)");
    Define("BLayer", R"("HideOtherLayerWhenThisOnTopByForce": true)");
    Define("CLayer", R"("HideOtherLayerWhenThisOnTopByForce": true)");
    Define("DLayer", R"("CLayerPriority": 50)");
    auto a = stack->OpenView<ViewA>();
    auto b = stack->OpenView<ViewB>();
    EXPECT_FALSE(Visible(a)) << "the force rule spares nobody";
    auto c = stack->OpenView<ViewC>();
    EXPECT_FALSE(Visible(b));

    // A view opened beneath a force view (on its layer) is hidden at once.
    Define("ALayer", "");
    auto d = stack->OpenView<ViewD>();
    EXPECT_TRUE(Visible(d)) << "D is on a higher layer, above C";
    EXPECT_TRUE(Visible(c));

    // Closing C while D lies above it changes nothing.
    stack->CloseView<ViewC>();
    EXPECT_FALSE(Visible(a));
    EXPECT_FALSE(Visible(b));

    // B leaving from the top (after D is hidden away) shows every remaining view.
    stack->CloseView<ViewD>();
    stack->OpenView<ViewC>();
    stack->CloseView<ViewC>();
    EXPECT_TRUE(Visible(a)) << "including what another force view had covered";
    EXPECT_TRUE(Visible(b));
}

TEST_F(StackTest, StylesLimitTheCoverRulesAndFixedViewsStayOut) {
    Define("ALayer", R"("LayerStyle": "Main")");
    Define("BLayer", R"("LayerStyle": "PopUp")");
    Define("CLayer", R"("IsFixed": true, "IsCanKeyBack": true, "CLayerPriority": 100)");
    Define("DLayer", R"("LayerStyle": "PopUp", "HideOtherLayerWhenThisOnTop": true)");
    auto a = stack->OpenView<ViewA>();
    auto b = stack->OpenView<ViewB>();
    auto c = stack->OpenView<ViewC>();
    auto d = stack->OpenView<ViewD>();
    EXPECT_TRUE(Visible(a)) << "another style";
    EXPECT_FALSE(Visible(b));
    EXPECT_TRUE(Visible(c)) << "fixed: out of every ordering";
    auto order = stack->GetSortViewBase(d.get());
    EXPECT_EQ(order, (std::vector<UIViewBase*>{d.get(), b.get()}));
    auto back = stack->GetSortViewBaseBack();
    EXPECT_EQ(std::count(back.begin(), back.end(), c.get()), 0);

    // The fixed view is on the highest layer and allows the key, yet never takes it.
    engine::ui::UiSystem::Get().KeyDown(engine::ui::Key::Escape);
    rt.Step();
    EXPECT_TRUE(stack->IsExist<ViewC>());
}

TEST_F(StackTest, BackKeyGoesToTheTopmostShownViewOnlyWhenItAllows) {
    auto& ui = engine::ui::UiSystem::Get();
    ui.KeyDown(engine::ui::Key::Escape);
    rt.Step();  // nothing open: nothing happens

    Define("ALayer", R"("IsCanKeyBack": true)");
    Define("BLayer", "");
    auto a = stack->OpenView<ViewA>();
    auto b = stack->OpenView<ViewB>();
    ui.KeyDown(engine::ui::Key::Escape);
    rt.Step();
    EXPECT_TRUE(stack->IsExist<ViewA>()) << "the top view refuses; lower views never get it";
    EXPECT_TRUE(stack->IsExist<ViewB>());

    stack->HideView(b.get());
    ui.KeyDown(engine::ui::Key::Escape);
    rt.Step();
    EXPECT_FALSE(stack->IsExist<ViewA>());
    EXPECT_TRUE(Journaled("ALayer:back"));
    EXPECT_FALSE(a->ViewRoot) << "its layout is destroyed";
    EXPECT_EQ(a->CtrlBase(), nullptr) << "and its controller with it";
}

TEST_F(StackTest, TicksDriveActiveViewsFromTheNextTickAndNeverAfterTheirClose) {
    Define("ALayer", "");
    Define("BLayer", "");
    Define("CLayer", "");
    auto a = stack->OpenView<ViewA>();
    auto b = stack->OpenView<ViewB>();
    EXPECT_EQ(a->probe.updates, 0);
    rt.Step(0.02);
    EXPECT_EQ(a->probe.updates, 1);
    EXPECT_EQ(a->probe.fixedUpdates, 1);

    // A closes B and opens C from its own update: B is skipped in this very pass,
    // C starts with the next tick.
    std::shared_ptr<ViewC> c;
    a->probe.onUpdate = [&] {
        stack->CloseView<ViewB>();
        c = stack->OpenView<ViewC>();
        a->probe.onUpdate = nullptr;
    };
    const int bBefore = b->probe.updates;
    // The fixed step runs before the frame tick; step once without a fixed step.
    rt.Step(0.001);
    EXPECT_EQ(b->probe.updates, bBefore) << "closed earlier in the same pass";
    ASSERT_TRUE(c);
    EXPECT_EQ(c->probe.updates, 0);
    rt.Step(0.02);
    EXPECT_EQ(c->probe.updates, 1);
    EXPECT_EQ(b->probe.updates, bBefore);

    // A shown view whose root its own code switched off is no longer driven.
    a->ViewRoot->SetActive(false);
    const int aBefore = a->probe.updates;
    rt.Step(0.02);
    EXPECT_EQ(a->probe.updates, aBefore);
    EXPECT_EQ(State(a), LayerState::Show);
}

TEST_F(StackTest, AViewClosedAndReopenedBetweenTwoTicksIsDriven) {
    Define("ALayer", "");
    stack->OpenView<ViewA>();
    rt.Step(0.02);
    stack->CloseView<ViewA>();
    auto fresh = stack->OpenView<ViewA>();
    rt.Step(0.02);
    rt.Step(0.02);
    EXPECT_EQ(fresh->probe.updates, 2);
    EXPECT_EQ(fresh->probe.fixedUpdates, 2);
}

TEST_F(StackTest, HideRulesOnHiddenAndCachedViews) {
    Define("ALayer", "");
    Define("BLayer", R"("HideOtherLayerWhenThisOnTopByForce": true)");
    auto a = stack->OpenView<ViewA>();
    stack->HideView(a.get());
    Journal().clear();
    stack->HideView(a.get());
    EXPECT_TRUE(Journal().empty()) << "already hidden: nothing, no callback";
    stack->HideViewAndCache(a.get());
    EXPECT_EQ(State(a), LayerState::HideAndCache);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ALayer:hide"}));
    stack->HideView(a.get());
    EXPECT_EQ(State(a), LayerState::Hide);

    // Redisplay of a shown view runs again (state, activation, rule).
    stack->ReDisplay(a.get());
    stack->ReDisplay(a.get());
    EXPECT_EQ(State(a), LayerState::Show);

    // Closing a hidden force view runs no rule: A stays as it is.
    auto b = stack->OpenView<ViewB>();
    EXPECT_FALSE(Visible(a));
    stack->HideView(b.get());
    EXPECT_TRUE(Visible(a)) << "hiding the top force view shows the rest";
    stack->HideView(a.get());
    stack->CloseView<ViewB>();
    EXPECT_FALSE(Visible(a));
}

TEST_F(StackTest, ALayoutConfiguredHiddenStartsInactive) {
    Define("ALayer", R"("LayerState": "Hide")");
    auto a = stack->OpenView<ViewA>();
    EXPECT_FALSE(Visible(a));
    EXPECT_EQ(State(a), LayerState::Hide);
    EXPECT_FALSE(a->ActiveSelf());
    rt.Step(0.02);
    EXPECT_EQ(a->probe.updates, 0);
}

TEST_F(StackTest, AMissingLayoutStaysRegisteredWithoutSceneObject) {
    assettest::LogCapture log;
    auto a = stack->OpenView<ViewA>();  // no layout defined
    ASSERT_TRUE(a);
    EXPECT_TRUE(log.HasError("vBase = ALayer"));
    EXPECT_FALSE(a->ViewRoot);
    EXPECT_FALSE(a->IfLoadSuccess);
    EXPECT_EQ(stack->OpenView<ViewA>(), a);
    rt.Step(0.02);
    EXPECT_EQ(a->probe.updates, 0);
    EXPECT_TRUE(stack->GetSortViewBaseBack().empty());
    EXPECT_TRUE(stack->CloseView<ViewA>());
    EXPECT_FALSE(stack->IsExist<ViewA>());
}

TEST_F(StackTest, ALayoutWithoutControllerIsRefusedAndNothingRegistered) {
    assettest::LogCapture log;
    Layouts()["ALayer"] = R"({"name": "ALayer", "components": [{"type": "Canvas"}]})";
    EXPECT_EQ(stack->OpenView<ViewA>(), nullptr);
    EXPECT_FALSE(stack->IsExist<ViewA>());
    EXPECT_TRUE(log.HasError("carries no controller"));
    rt.Step();
    EXPECT_EQ(rt.Rt().FindObject("ALayer"), nullptr) << "the copy is gone";
}

namespace {
class DLayerCtrl : public UICtrlBase {};
struct SettingsView : ViewD {
    explicit SettingsView(std::shared_ptr<UIOpenViewParamsBase> p)
        : ViewD(std::move(p), Settings()) {}
    static void RegisterTypes() { UICtrlRegistry::Register<DLayerCtrl>("DLayerCtrl"); }
    static UICtrlBaseParam Settings() {
        UICtrlBaseParam s;
        s.CLayerPriority = GameFrameWork::UIHelper::LayerPriority::PriorityShop_30;
        s.IsCanKeyBack = true;
        return s;
    }
};
}  // namespace

TEST_F(StackTest, SettingsAddTheControllerNamedAfterTheLayout) {
    Layouts()["DLayer"] = R"({"name": "DLayer", "children": [{"name": "Panel"}]})";
    auto d = stack->OpenView<SettingsView>();
    ASSERT_TRUE(d);
    EXPECT_NE(d->CtrlAs<DLayerCtrl>(), nullptr);
    EXPECT_EQ(d->SortingLayer, 30);
    EXPECT_TRUE(d->CtrlBase()->IsCanKeyBack);
    EXPECT_TRUE(d->CtrlBase()->CtrlCanvas) << "a canvas was added";

    // A layout that carries its own controller, of the screen's class, keeps its settings.
    stack->CloseView(d.get());
    Layouts()["DLayer"] = ScreenLayout("DLayer", R"("CLayerPriority": 20)", "DLayerCtrl");
    auto own = stack->OpenView<SettingsView>();
    EXPECT_EQ(own->SortingLayer, 20);
    EXPECT_FALSE(own->CtrlBase()->IsCanKeyBack);
    EXPECT_NE(own->CtrlAs<DLayerCtrl>(), nullptr);
}

TEST_F(StackTest, HideAndCacheAllSparesTheListedTypesAndRedisplayBringsThemBack) {
    Define("ALayer", "");
    Define("BLayer", "");
    Define("CLayer", "");
    auto a = stack->OpenView<ViewA>();
    auto b = stack->OpenView<ViewB>();
    auto c = stack->OpenView<ViewC>();
    stack->HideView(c.get());
    std::vector<GameUIManager::ViewType> spare{typeid(ViewB)};
    stack->HideAndCacheAllView(&spare);
    EXPECT_EQ(State(a), LayerState::HideAndCache);
    EXPECT_EQ(State(b), LayerState::Show);
    EXPECT_EQ(State(c), LayerState::Hide) << "not active: untouched";
    stack->RedisplayAllView();
    EXPECT_EQ(State(a), LayerState::Show);
    EXPECT_TRUE(Visible(a));
    EXPECT_FALSE(Visible(c));
}

TEST_F(StackTest, OpenAndHideCacheRegistersWithoutShowing) {
    Define("ALayer", "");
    auto a = stack->OpenViewAndHideCache<ViewA>();
    EXPECT_EQ(State(a), LayerState::HideAndCache);
    EXPECT_FALSE(Visible(a));
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ALayer:load"}));
    stack->OpenView<ViewA>();
    EXPECT_TRUE(Visible(a));
}
