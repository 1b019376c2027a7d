/*
 * Taps at screen positions are sent through the UI system to see which screen's button receives
 * them. One fixture packs layouts into bundles in a temporary folder, starts the runtime on it and
 * loads them before a view is opened. The other builds two screens from layout text with their
 * buttons in the same place, so that layer, visibility and group settings decide the outcome. In
 * both, click callbacks write names into a list that is compared at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScreenTestViews.h"
#include "engine/BundlePacker.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "framework/AssetTestSupport.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "support/TestRuntime.h"

using namespace screentest;
using GameFrameWork::EventTriggerListener;
using GameFrameWork::SceneObjectHelper;
using GameFrameWork::AssetHelper::AssetManager;

namespace {

// A view loaded the ordinary way: from the bundle named after it.
class MenuLayer : public UIViewBase {
  public:
    explicit MenuLayer(std::shared_ptr<UIOpenViewParamsBase> p)
        : UIViewBase("MenuLayer", std::move(p)) {}
    std::vector<std::string> clicks;
    void LoadSuccess() override {
        // The nodes exist by the time LoadSuccess is called, so they can be looked up here. The
        // second entry is a path, but the callback records the node's own name, "CloseBtn".
        for (const char* name : {"PlayBtn", "Frame/CloseBtn"})
            EventTriggerListener::RigisterButtonEvent(
                SceneObjectHelper::FindTheChildNode(ViewRoot.Get(), name),
                [this](engine::SceneObject* o) { clicks.push_back(o->Name()); }, 1, false);
    }
};

// The folders are made first because an ofstream does not create them. The stream is a temporary,
// so the file is closed and complete when the call returns.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

class BundledScreenTest : public ::testing::Test {
  protected:
    BundledScreenTest() {
        const std::filesystem::path src = sources.Path();
        Write(src / "frameworkdependencies/frameworkdependencies/UIRoot.json", R"({
            "name": "UIRoot", "components": [{"type": "Canvas"}],
            "children": [{"name": "ViewRoot", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                        "size": [0, 0]}}]})");
        // The buttons lie 300 below and 300 above the centre of a root stretched over its parent.
        // The test taps at those offsets, so the two have to be changed together.
        Write(src / "menulayer/menulayer/MenuLayer.json", R"({
            "name": "MenuLayer",
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            "components": [{"type": "UICtrlBase", "CLayerPriority": "PriorityMain_10"},
                           {"type": "Canvas"}],
            "children": [
              {"name": "PlayBtn", "rect": {"position": [0, -300], "size": [300, 120]},
               "components": [{"type": "Image"}]},
              {"name": "Frame", "children": [
                {"name": "CloseBtn", "rect": {"position": [0, 300], "size": [120, 120]},
                 "components": [{"type": "Image"}]}]}]})");
        std::string error;
        EXPECT_TRUE(
            engine::BundlePacker::Pack({src.string(), bundles.Path(), assettest::kTestKey}, error))
            << error;
        engine::RuntimeDef def;
        def.bundlePath = bundles.Path();
        // Made only now, since the bundles it is pointed at have to be packed first. That is why
        // rt is a pointer and not a plain member.
        rt = std::make_unique<testsupport::TestRuntime>(def);
        for (const char* name : {"frameworkdependencies", "menulayer"}) {
            bool done = false;
            AssetManager::GetInstance()->LoadAssetBundle(name, name,
                                                         [&](const std::string&) { done = true; });
            // Loading finishes in a later frame, through the callback. The limit of 50 frames
            // turns a load that never ends into a failed expectation instead of a hang.
            for (int i = 0; i < 50 && !done; ++i) rt->Step();
            EXPECT_TRUE(done) << name;
        }
    }

    // Members are destroyed in reverse order, so the folders are still there while the runtime
    // shuts down.
    testsupport::TempDir sources, bundles;
    std::unique_ptr<testsupport::TestRuntime> rt;
};

// The middle of a screen of 1080 x 1920.
const engine::Vector2 kCentre{540, 960};

}  // namespace

TEST_F(BundledScreenTest, ScreenLoadsFromItsBundleUnderTheViewRootAndBindsClicks) {
    GameUIManager* stack = GameUIManager::GetInstance();
    ASSERT_NE(stack->GetUIViewRoot(), nullptr);
    // The parent is the UIRoot object from the first bundle, which has to outlive a change of
    // scene.
    EXPECT_TRUE(stack->GetUIViewRoot()->Parent()->DontDestroyOnLoad());

    auto menu = stack->OpenView<MenuLayer>();
    ASSERT_TRUE(menu && menu->IfLoadSuccess);
    EXPECT_EQ(menu->ViewRoot->Parent(), stack->GetUIViewRoot());
    EXPECT_EQ(menu->ViewRoot->Name(), "MenuLayer");

    auto& ui = engine::ui::UiSystem::Get();
    // World y points up, so -300 is PlayBtn. Both buttons are 120 high: PlayBtn reaches from -360
    // to -240 and CloseBtn from 240 to 360, which leaves the centre free for the third tap.
    ui.Tap(kCentre + engine::Vector2{0, -300});
    ui.Tap(kCentre + engine::Vector2{0, 300});
    ui.Tap(kCentre);  // nothing there
    rt->Step();
    EXPECT_EQ(menu->clicks, (std::vector<std::string>{"PlayBtn", "CloseBtn"}));
}

namespace {

// Two screens with a button each at the same place; which one the pointer
// reaches depends on their layers, their visibility and their groups.
class HitTest : public ::testing::Test {
  protected:
    HitTest() {
        // The table is a static shared by all tests in the program, so entries of an earlier test
        // are dropped first.
        Layouts().clear();
        // The group argument goes between the brackets of a component array, so an empty string
        // gives a node without components.
        auto layout = [](const char* name, int layer, const char* group) {
            return std::string(R"({"name": ")") + name +
                   R"(", "components": [{"type": "UICtrlBase", "CLayerPriority": )" +
                   std::to_string(layer) + R"(}, {"type": "Canvas"}],
                   "children": [{"name": "Group", "components": [)" +
                   group + R"(], "children": [{"name": "Btn", "rect": {"size": [200, 200]},
                       "components": [{"type": "Image"}]}]}]})";
        };
        Layouts()["ALayer"] = layout("ALayer", 10, "");
        Layouts()["BLayer"] = layout("BLayer", 50, R"({"type": "CanvasGroup"})");
        stack = GameUIManager::GetInstance();
        a = stack->OpenView<ViewA>();
        b = stack->OpenView<ViewB>();
        // The two views have different types, so both are cast to their common base for the list.
        // The callbacks keep the plain pointer, which stays valid because a and b hold the views.
        for (auto* v : {static_cast<UIViewBase*>(a.get()), static_cast<UIViewBase*>(b.get())})
            EventTriggerListener::RigisterButtonEvent(
                SceneObjectHelper::FindTheChildNode(v->ViewRoot.Get(), "Btn"),
                [this, v](engine::SceneObject*) { hits.push_back(v->ViewName()); });
    }
    void Tap() {
        engine::ui::UiSystem::Get().Tap(kCentre);
        rt.Step();
    }

    // Comes first so that it is running when the constructor opens the views, and still there when
    // a and b are released.
    testsupport::TestRuntime rt;
    GameUIManager* stack = nullptr;
    std::shared_ptr<ViewA> a;
    std::shared_ptr<ViewB> b;
    std::vector<std::string> hits;
};

}  // namespace

TEST_F(HitTest, TheHigherScreenTakesThePointerUntilItStepsAsideOrLetsItThrough) {
    Tap();
    EXPECT_EQ(hits, (std::vector<std::string>{"BLayer"}));

    // A group that does not block lets the pointer through to the screen below.
    auto* group = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::CanvasGroup>(
        b->ViewRoot.Get(), "Group");
    ASSERT_NE(group, nullptr);
    group->blocksRaycasts = false;
    Tap();
    // Set back at once, so that the next result comes from hiding the screen alone.
    group->blocksRaycasts = true;

    // A hidden screen takes nothing.
    stack->HideView(b.get());
    Tap();
    stack->ReDisplay(b.get());
    Tap();

    // Raising A above B: the sorting layer decides, not the open order.
    a->SetSortingLayer(60);
    Tap();
    // In order: B on layer 50 is over A on 10; A while B's group lets the pointer through; A while
    // B is hidden; B once shown again; A after its rise to 60.
    EXPECT_EQ(hits, (std::vector<std::string>{"BLayer", "ALayer", "ALayer", "BLayer", "ALayer"}));
}
