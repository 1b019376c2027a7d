// The opener's operations for the arena, local-rank, name and cloud-save
// screens: which keep their bundle, which touch the leaderboard switch.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "GameStoreFixture.h"
#include "ShellTestViews.h"
#include "arena/ArenaManager.h"
#include "arena/DataController.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::AssetHelper::AssetManager;
using GameFrameWork::UIHelper::GameUIManager;

namespace gametest {
namespace {

SHELL_STAND_IN(ArenaHomeView, "ArenaHomeLayer");
SHELL_STAND_IN(ArenaRankView, "ArenaRankLayer");
SHELL_STAND_IN(ChangeNameView, "GameChangeNameLayer");
SHELL_STAND_IN(LocalRankView, "LocalRankLayer");
SHELL_STAND_IN(LogoutView, "SyncLogoutLayer");

class OpenViewManagerArenaTest : public GameStoreTest {
  protected:
    OpenViewManagerArenaTest() {
        bundlePath = bundles.Path();
        Restart();
        OpenViewManager::Reset();
        views.Use<ArenaHomeView>("ArenaHomeLayer");
        views.Use<ArenaRankView>("ArenaRankLayer");
        views.Use<ChangeNameView>("GameChangeNameLayer");
        views.Use<LocalRankView>("LocalRankLayer");
        views.Use<LogoutView>("SyncLogoutLayer");
    }
    ~OpenViewManagerArenaTest() override { OpenViewManager::Reset(); }
    void Settle() { rt->Run(3); }
    bool Marked(const char* bundle) { return OpenViewManager::ViewDic().count(bundle) != 0; }
    // The loader knows a bundle by two names, and for these screens both are the same. This asks
    // about the bundle itself, which may be absent while Marked says true.
    bool Loaded(const char* bundle) {
        return AssetManager::GetInstance()->AssetBundleLoaded(bundle, bundle);
    }
    bool CanDoProcess() { return MyLeaderboard::DataController::GetInstance()->IsCanDoProcess; }

    PackedBundles bundles{{"arenahomelayer", "arenaranklayer", "gamechangenamelayer",
                           "localranklayer", "synclogoutlayer"}};
    StandIns views;
};

TEST_F(OpenViewManagerArenaTest, ThePreloadedArenaHomeOpensWithoutALoadAndAPlainOneReusesIt) {
    OpenViewManager::OpenArenaHomeLayer(true);
    EXPECT_TRUE(Marked("arenahomelayer"));
    EXPECT_TRUE(OpenViewManager::IsExist("ArenaHomeLayer")) << "opened at once, no load asked";
    // Marked but not loaded: the preloaded way enters the screen in ViewDic without asking the
    // AssetManager for its bundle.
    EXPECT_FALSE(Loaded("arenahomelayer"));
    // The plain open finds the mark left by the preloaded one and reuses the view, so the count
    // stays at 1 although the argument differs.
    OpenViewManager::OpenArenaHomeLayer(false);
    EXPECT_EQ(ArenaHomeView::Loads(), 1);
    // Without an arena player nothing is broadcast; the view and its bundle go.
    int music = 0;
    // The callback holds a reference to the local counter, so it is removed below before the
    // counter goes out of scope.
    GameFrameWork::MsgCallback<> count([&] { ++music; });
    GameFrameWork::Messenger::AddListener(GameFrameWork::GameDef::MSG_BROLAYER_PLAYBGM, count);
    // With no player the close takes its silent way; the count of 0 further down depends on this
    // reset.
    ArenaManager::GetInstance()->Player.reset();
    OpenViewManager::CloseArenaHomeLayer();
    GameFrameWork::Messenger::RemoveListener(GameFrameWork::GameDef::MSG_BROLAYER_PLAYBGM, count);
    EXPECT_EQ(music, 0);
    EXPECT_FALSE(OpenViewManager::IsExist("ArenaHomeLayer"));
    EXPECT_FALSE(Marked("arenahomelayer"));
}

TEST_F(OpenViewManagerArenaTest, WhatEachCloseLeavesBehind) {
    struct Case {
        const char* name;
        std::function<void()> open, close;
        const char* view;
        const char* bundle;
        bool keptAfterClose;  // bundle loaded and marked
        // The value of IsCanDoProcess once the screen is closed; as it is set to false before the
        // open, true means that the open or the close turned it on.
        bool switchAfterClose;
    };
    const Case cases[] = {
        {"arena rank: the view only", [] { OpenViewManager::OpenArenaRankLayer(); },
         [] { OpenViewManager::CloseArenaRankLayer(); }, "ArenaRankLayer", "arenaranklayer", true,
         false},
        {"name screen by the generic open, named close",
         [] {
             // The view is named by a string here, which goes through the generic open; its bundle
             // is then released by the screen's own close, so nothing is kept.
             OpenViewManager::OpenLayer(std::string_view("GameChangeNameLayer"),
                                        "gamechangenamelayer");
         },
         [] { OpenViewManager::CloseGameChangeNameLayer(); }, "GameChangeNameLayer",
         "gamechangenamelayer", false, false},
        {"local rank: generic both ways",
         [] { OpenViewManager::OpenLayer(std::string_view("LocalRankLayer"), "localranklayer"); },
         [] { OpenViewManager::CloseLayer(std::string_view("LocalRankLayer"), "localranklayer"); },
         "LocalRankLayer", "localranklayer", true, true},
        {"logout: plain", [] { OpenViewManager::OpenSyncLogoutLayer(); },
         [] { OpenViewManager::CloseSyncLogoutLayer(); }, "SyncLogoutLayer", "synclogoutlayer",
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The switch belongs to a singleton and carries over from the case before. Without this
        // line the true left by the local rank case would still stand when the logout case expects
        // false.
        MyLeaderboard::DataController::GetInstance()->IsCanDoProcess = false;
        c.open();
        Settle();
        ASSERT_TRUE(OpenViewManager::IsExist(c.view));
        c.close();
        rt->Run(1);
        EXPECT_FALSE(OpenViewManager::IsExist(c.view));
        EXPECT_EQ(Marked(c.bundle), c.keptAfterClose);
        EXPECT_EQ(Loaded(c.bundle), c.keptAfterClose);
        EXPECT_EQ(CanDoProcess(), c.switchAfterClose);
        // A kept bundle is proved by use: there is no Settle between this open and its check, so a
        // screen that had to wait for the loader would fail. The second close takes the view away
        // again before the next case.
        if (c.keptAfterClose) {
            // The next open shows the view at once, with no load.
            c.open();
            EXPECT_TRUE(OpenViewManager::IsExist(c.view));
            c.close();
            rt->Run(1);
        }
    }
}

}  // namespace
}  // namespace gametest
