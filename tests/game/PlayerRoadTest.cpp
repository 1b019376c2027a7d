// A new player's road on the real screens, from a fresh data folder and level 1:
// what the player meets there must answer the player's taps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "WholeGame.h"
#include "cloudsave/CloudSyncManager.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/PlayerTexts.h"
#include "engine/SceneObject.h"
#include "engine/render/DrawList.h"
#include "engine/render/ShownElements.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "framework/Messenger.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/FallLoop.h"
#include "framework/ui/SceneObjectHelper.h"
#include "home/HomeGuideBarLayer.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "native/DesktopDocuments.h"
#include "native/DesktopSdk.h"
#include "native/DesktopSupport.h"
#include "play/GameLayerCtrl.h"
#include "puzzle/GameMode.h"
#include "puzzle/Level.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/PlayerSavedSetManager.h"
#include "settings/screens/SetLanguageLayer.h"
#include "settlement/ProgressRewardManager.h"
#include "settlement/SettlementBetaLayer.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/screens/BroadcastLayer.h"
#include "shell/screens/MessageLayer.h"
#include "support/TestRuntime.h"

namespace {

using gametest::WholeGame;

// A fresh data folder whose first level was won by taps: its level end is on screen.
class PlayerRoadFromTheFirstLevelEnd : public ::testing::Test {
  protected:
    void SetUp() override { game.ReachFirstLevelEnd(); }
    testsupport::TempDir data;
    WholeGame game{data.Path()};
};

// A fresh data folder played up to level 2, whose pause button was pressed.
class PlayerRoadOnThePauseMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
        game.PlayUpTo(2);
        if (::testing::Test::HasFatalFailure()) return;
        game.PressOnScreen(game.Play()->_LayerCtrl->PauseBtn.Get());
    }
    testsupport::TempDir data;
    WholeGame game{data.Path()};
};

// The level end's settings button, pressed once it takes taps.
void OpenSettings(WholeGame& game) {
    engine::SceneObject* set = game.Settlement()->_LayerCtrl->GotoSetBt.Get();
    ASSERT_TRUE(game.RunUntil([&] { return game.TopAt(set) == set; }, 10));
    game.PressOnScreen(set);
}

// The settings opened from the level end, and their level map: its close button
// once a tap reaches it (null when the map did not come to the front).
engine::SceneObject* OpenSettingsMap(WholeGame& game) {
    OpenSettings(game);
    engine::SceneObject* map = game.TappablePart("SetReleaseLayer", "MapLayer");
    if (!map) return nullptr;
    game.RunFor(1);
    game.PressOnScreen(map);
    return game.TappablePart("MapSnakeLayer", "CloseBt");
}

// The stage gift won at level 10 (a prop card) is collected by its button: the
// card goes, the props grow once, and the next-level button leads on.
TEST(PlayerRoad, TheFirstStageGiftCardIsCollectedAndPlayGoesOn) {
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    LevelManager* lm = LevelManager::Instance();
    game.PlayUpTo(10);
    if (::testing::Test::HasFatalFailure()) return;
    game.WinOnScreen(10);
    if (::testing::Test::HasFatalFailure()) return;
    SettlementBetaLayer* end = nullptr;
    SettlementBetaLayerCtrl* c = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            end = game.Settlement();
            c = end ? end->_LayerCtrl : nullptr;
            return c && c->Box_3_CollectBt.Get() && c->Box_3_CollectBt->ActiveInHierarchy();
        },
        30))
        << "level 10's stage gift showed no card to collect";
    const auto reward = ProgressRewardManager::GetInstance()->GetRewardDate();
    ASSERT_EQ(reward[0], "undo");
    const int before = PropManager::GetInstance()->GetCount(puzzle::PropType::Undo);
    // The level end takes no back key: Escape and Backspace leave the card, and
    // the reward, to its collect button.
    for (const engine::ui::Key key : {engine::ui::Key::Escape, engine::ui::Key::Backspace}) {
        engine::ui::UiSystem::Get().KeyDown(key);
        game.RunFor(1);
        ASSERT_EQ(game.Settlement(), end) << "the back key closed the level end";
        EXPECT_TRUE(c->Box_3_CollectBt->ActiveInHierarchy()) << "the back key took the card away";
        EXPECT_EQ(PropManager::GetInstance()->GetCount(puzzle::PropType::Undo), before);
    }
    game.PressOnScreen(c->Box_3_CollectBt.Get());
    ASSERT_TRUE(game.RunUntil([&] { return game.SettlementReady(); }, 30));
    EXPECT_FALSE(c->Box_3->ActiveInHierarchy()) << "the collected card still covers the screen";
    EXPECT_EQ(PropManager::GetInstance()->GetCount(puzzle::PropType::Undo),
              before + std::stoi(reward[1]));
    EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward), "0");
    game.PressOnScreen(c->NormalLevelBtRoot->Child(1));
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady() && lm->CurLevelSerial == 11; }, 30))
        << "the next-level button did not lead to level 11";
    // The next level end's stage-gift bar counts toward its next goal, not past it.
    game.WinOnScreen(11);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(game.RunUntil([&] { return game.SettlementReady(); }, 30));
    const auto* bar = game.Settlement()->_LayerCtrl->PrgText_vice->GetComponent<engine::ui::Text>();
    ASSERT_TRUE(bar);
    const size_t slash = bar->text.find('/');
    ASSERT_NE(slash, std::string::npos) << bar->text;
    EXPECT_LE(std::stoi(bar->text.substr(0, slash)), std::stoi(bar->text.substr(slash + 1)))
        << "the stage-gift bar reads " << bar->text;
}

// The coin shop opened from the level end's coin bar and closed by its X leaves
// nothing behind: the next board takes taps and its pause button opens the pause.
// The bar shows only with monetisation on, which start-up removes: it is turned
// on where a remote answer would turn it.
TEST(PlayerRoad, TheCoinShopOfTheLevelEndClosesWithoutATrace) {
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil(
        [] {
            return MonetizeManager::HasInstance() && MonetizeManager::Instance()->IsRemoveMonetiza;
        },
        30));
    MonetizeManager::Instance()->SetMonetize(false);
    MonetizeManager::Instance()->CoinToItemNotic = false;
    game.ReachFirstLevelEnd();
    if (::testing::Test::HasFatalFailure()) return;
    std::vector<std::string> errors;
    const int listening = engine::Log::Subscribe(
        [&](std::string_view message, std::string_view, engine::LogType type) {
            if (type == engine::LogType::Error) errors.emplace_back(message);
        });
    LevelManager* lm = LevelManager::Instance();
    SettlementBetaLayerCtrl* c = game.Settlement()->_LayerCtrl;
    game.PressOnScreen(c->CoinBoardBtn.Get());
    engine::SceneObject* close = nullptr;
    ASSERT_TRUE(game.RunUntil(
        [&] {
            const auto shop = OpenViewManager::GetView("GameShopLayer");
            close = shop ? GameFrameWork::SceneObjectHelper::FindTheChildNode(shop->ViewRoot.Get(),
                                                                              "Button_Close")
                         : nullptr;
            auto* press =
                close ? close->GetComponent<GameFrameWork::EventTriggerListener>() : nullptr;
            return press && press->onClick && game.TopAt(close) == close;
        },
        10))
        << "the coin bar's + did not show the shop";
    game.PressOnScreen(close);
    ASSERT_TRUE(game.RunUntil([] { return !OpenViewManager::IsExist("GameShopLayer"); }, 10));
    engine::SceneObject* next = c->NormalLevelBtRoot->Child(1);
    // The level end's parts come back before its buttons take presses again.
    ASSERT_TRUE(game.RunUntil(
        [&] { return game.Settlement()->IsAnimeDone && game.TopAt(next) == next; }, 10));
    game.PressOnScreen(next);
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady() && lm->CurLevelSerial == 2; }, 30));
    game.PressOnScreen(game.Play()->BottleList.at(0).Get());
    EXPECT_TRUE(game.Play()->FirstBottle) << "a tap on the next board lifted no bottle";
    game.PressOnScreen(game.Play()->BottleList.at(0).Get());  // put it down again
    game.RunUntil([&] { return game.Play()->CanClick(); }, 5);
    game.PressOnScreen(game.Play()->_LayerCtrl->PauseBtn.Get());
    EXPECT_TRUE(game.RunUntil([] { return OpenViewManager::IsExist("PauseLayer"); }, 5))
        << "the pause button did nothing";
    engine::Log::Unsubscribe(listening);
    for (const auto& e : errors) EXPECT_EQ(e.find("打开商店界面错误"), std::string::npos) << e;
}

// The level end's side buttons open their screens over it.
TEST_F(PlayerRoadFromTheFirstLevelEnd, TheLevelEndsSideButtonsOpenTheirScreens) {
    SettlementBetaLayerCtrl* c = game.Settlement()->_LayerCtrl;
    const struct {
        engine::SceneObject* button;
        const char* screen;
    } cases[] = {{c->GotoSetBt.Get(), "SetReleaseLayer"}, {c->GotoShopBt.Get(), "ShopLayer"}};
    for (const auto& [button, screen] : cases) {
        SCOPED_TRACE(screen);
        ASSERT_TRUE(game.RunUntil(
            [&] { return game.Settlement()->IsAnimeDone && game.TopAt(button) == button; }, 10));
        game.PressOnScreen(button);
        engine::SceneObject* close = game.TappablePart(screen, "CloseBt");
        ASSERT_TRUE(close) << "the button opened nothing";
        EXPECT_GT(button->Transform().localScale.x, 0.5f) << "the pressed button shrank away";
        game.RunFor(1);
        game.PressOnScreen(close);
        ASSERT_TRUE(game.RunUntil([&] { return !OpenViewManager::IsExist(screen); }, 10));
    }
}

// The level end shows no "Rank" button: it has no screen to lead to.
TEST_F(PlayerRoadFromTheFirstLevelEnd, TheLevelEndShowsNoRankButtonThatLeadsNowhere) {
    engine::SceneObject* rank = game.Settlement()->_LayerCtrl->GotoRankBt.Get();
    ASSERT_TRUE(rank);
    EXPECT_FALSE(rank->ActiveInHierarchy());
}

// The settings' level map opens in front of the settings, where its close button
// takes taps, and gives the settings back when it closes.
TEST_F(PlayerRoadFromTheFirstLevelEnd, TheSettingsLevelMapOpensInFront) {
    engine::SceneObject* close = OpenSettingsMap(game);
    ASSERT_TRUE(close) << "the level map did not come to the front";
    EXPECT_TRUE(OpenViewManager::IsExist("SetReleaseLayer")) << "the settings gave way to the map";
    // Its path scrolls below its title bar, never through it.
    engine::SceneObject* root = OpenViewManager::GetView("MapSnakeLayer")->ViewRoot.Get();
    const engine::Rect path = engine::ui::WorldRect(
        *GameFrameWork::SceneObjectHelper::FindTheChildNode(root, "Viewport"));
    const engine::Rect title =
        engine::ui::WorldRect(*GameFrameWork::SceneObjectHelper::FindTheChildNode(root, "TopArea"));
    EXPECT_LE(path.y + path.height, title.y + 0.5f) << "the path runs under the title";
    // Closed, the map leaves the settings in front again.
    game.RunFor(1);
    game.PressOnScreen(close);
    EXPECT_TRUE(game.TappablePart("SetReleaseLayer", "MapLayer")) << "the settings are not back";
}

// The back key (Escape or Backspace) closes the screens over the level end one at
// a time, top first: the settings' language panel before the settings, the level
// map before the settings that opened it, and the skin shop; the level end stays.
TEST_F(PlayerRoadFromTheFirstLevelEnd, TheBackKeyClosesTheScreensOverTheLevelEndTopFirst) {
    using engine::ui::Key;
    const auto settings = [] { return OpenViewManager::IsExist("SetReleaseLayer"); };
    {
        SCOPED_TRACE("the settings' language panel");
        OpenSettings(game);
        if (::testing::Test::HasFatalFailure()) return;
        engine::SceneObject* language = game.TappablePart("SetReleaseLayer", "SetLanguage");
        ASSERT_TRUE(language);
        game.PressOnScreen(language);
        engine::SceneObject* box = GameFrameWork::SceneObjectHelper::FindTheChildNode(
            OpenViewManager::GetView("SetReleaseLayer")->ViewRoot.Get(), "SetLanguageObj");
        ASSERT_TRUE(box && box->ActiveSelf()) << "the language panel did not show";
        game.Back(Key::Escape);
        EXPECT_FALSE(box->ActiveSelf()) << "the back key left the language panel";
        EXPECT_TRUE(settings()) << "the back key closed the settings under the panel";
        game.Back(Key::Backspace);
        EXPECT_TRUE(game.RunUntil([&] { return !settings(); }, 2)) << "the settings stayed";
    }
    {
        SCOPED_TRACE("the level map over the settings");
        game.RunFor(1);
        ASSERT_TRUE(OpenSettingsMap(game)) << "the level map did not come to the front";
        game.Back(Key::Escape);
        EXPECT_TRUE(game.RunUntil([] { return !OpenViewManager::IsExist("MapSnakeLayer"); }, 2))
            << "the map stayed";
        EXPECT_TRUE(settings()) << "one back key closed two screens";
        game.Back(Key::Escape);
        EXPECT_TRUE(game.RunUntil([&] { return !settings(); }, 2)) << "the settings stayed";
    }
    {
        SCOPED_TRACE("the skin shop");
        engine::SceneObject* shop = game.Settlement()->_LayerCtrl->GotoShopBt.Get();
        ASSERT_TRUE(game.RunUntil([&] { return game.TopAt(shop) == shop; }, 10));
        game.PressOnScreen(shop);
        ASSERT_TRUE(game.TappablePart("ShopLayer", "CloseBt"));
        game.Back(Key::Backspace);
        EXPECT_TRUE(game.RunUntil([] { return !OpenViewManager::IsExist("ShopLayer"); }, 2))
            << "the skin shop stayed";
    }
    game.Back(Key::Escape);
    game.RunFor(1);
    EXPECT_TRUE(game.Settlement()) << "the level end took the back key";
}

// The desktop's own pages (the privacy policy, the terms, the help and the
// privacy settings) go back on Esc to the screen they were opened from, one at a
// time: the settings beneath stay, and take the next Esc themselves.
TEST_F(PlayerRoadFromTheFirstLevelEnd, EscClosesEachDesktopPageBackToTheScreenBeneath) {
    using engine::ui::Key;
    OpenSettings(game);
    if (::testing::Test::HasFatalFailure()) return;
    const auto document = [&] {
        return game.rt->Rt().FindObject(native::DesktopDocuments::PanelName);
    };
    const auto privacy = [] { return native::DesktopSupport::Current()->PageOpen(); };
    const auto settingsShown = [&] {
        return game.TappablePart("SetReleaseLayer", "CloseBt", 1) != nullptr;
    };
    for (const char* button : {"PrivacyPolicy", "TermsOfService", "HelpShift"}) {
        SCOPED_TRACE(button);
        engine::SceneObject* opener = game.TappablePart("SetReleaseLayer", button);
        ASSERT_TRUE(opener);
        game.PressOnScreen(opener);
        ASSERT_TRUE(document()) << "no page opened";
        game.Back(Key::Escape);
        EXPECT_FALSE(document()) << "Esc left the page";
        EXPECT_TRUE(settingsShown()) << "Esc did not go back to the settings";
    }
    {
        SCOPED_TRACE("the privacy settings and their policy");
        game.PressOnScreen(game.TappablePart("SetReleaseLayer", "PrivacyWeb"));
        ASSERT_TRUE(privacy());
        engine::SceneObject* card =
            game.rt->Rt().FindObject(native::DesktopSupport::PageName)->FindChild("Card");
        game.PressOnScreen(card->FindChild(native::DesktopSupport::PolicyName));
        ASSERT_TRUE(document());
        game.Back(Key::Escape);
        EXPECT_FALSE(document()) << "Esc left the policy";
        EXPECT_TRUE(privacy()) << "one Esc closed two pages";
        game.Back(Key::Backspace);
        EXPECT_FALSE(privacy()) << "Esc left the privacy settings";
        EXPECT_TRUE(settingsShown());
    }
    game.Back(Key::Escape);
    EXPECT_TRUE(game.RunUntil([] { return !OpenViewManager::IsExist("SetReleaseLayer"); }, 2))
        << "with no page over them the settings took no Esc";
}

// On the board, the back key closes the pause menu's level map, then the pause
// menu, and the board takes taps again.
TEST_F(PlayerRoadOnThePauseMenu, TheBackKeyLeavesThePauseMenuAndItsMapForTheBoard) {
    engine::SceneObject* map = game.TappablePart("PauseLayer", "GotoMap");
    ASSERT_TRUE(map);
    game.RunFor(1);
    game.PressOnScreen(map);
    ASSERT_TRUE(game.TappablePart("MapSnakeLayer", "CloseBt"));
    game.Back(engine::ui::Key::Escape);
    EXPECT_TRUE(game.RunUntil([] { return !OpenViewManager::IsExist("MapSnakeLayer"); }, 2));
    EXPECT_TRUE(game.TappablePart("PauseLayer", "GotoMap")) << "the pause menu is not back";
    game.Back(engine::ui::Key::Escape);
    EXPECT_TRUE(game.RunUntil([&] { return !OpenViewManager::IsExist("PauseLayer"); }, 2));
    EXPECT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 5)) << "the board takes no taps";
}

// On a returning player's home the back key closes the settings that the gear
// opens, and the language screen that the home settings page opens when the tab
// bar shows (it is hidden in a default run, so the test opens it as that page
// does); home stays.
TEST(PlayerRoad, TheBackKeyClosesHomesSettingsAndLanguageScreen) {
    testsupport::TempDir data;
    WholeGame::MakeReturning(data.Path(), 3);
    if (::testing::Test::HasFatalFailure()) return;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.HomeSettled(); }, 60));
    engine::SceneObject* gear = game.TappablePart("HomeGuideBarLayer", "GotoSetBt");
    ASSERT_TRUE(gear);
    game.PressOnScreen(gear);
    ASSERT_TRUE(game.TappablePart("SetReleaseLayer", "CloseBt"));
    game.Back(engine::ui::Key::Escape);
    EXPECT_TRUE(game.RunUntil([] { return !OpenViewManager::IsExist("SetReleaseLayer"); }, 2))
        << "the settings stayed";
    OpenViewManager::OpenLayer<SetLanguageLayer>("setlanguagelayer");
    ASSERT_TRUE(game.TappablePart("SetLanguageLayer", "CloseBt"));
    game.Back(engine::ui::Key::Backspace);
    EXPECT_TRUE(game.RunUntil([] { return !OpenViewManager::IsExist("SetLanguageLayer"); }, 2))
        << "the language screen stayed";
    EXPECT_TRUE(game.Home()) << "the back key closed home";
}

// Over the settings, which take the back key, the top-most panel answers it: a
// panel that takes every tap but names no back action holds it, as the game's
// message box does, and the settings stay until it goes; the banner and the
// notice of a kept mail, which leave the settings beneath them tappable, let it
// through.
TEST(PlayerRoad, APanelOverTheSettingsHoldsTheBackKeyAndTheBannerLetsItThrough) {
    testsupport::TempDir data;
    WholeGame::MakeReturning(data.Path(), 3);
    if (::testing::Test::HasFatalFailure()) return;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.HomeSettled(); }, 60));
    engine::Handle<engine::SceneObject> shade;
    const struct {
        const char* over;
        std::function<void()> open, close;
        bool passes;  // the back key reaches the settings
    } cases[] = {
        {"a panel over every screen without a back action",
         [&] {
             shade = engine::CreateObject("PanelWithoutBackAction");
             shade->Transform().anchorMin = {0, 0};
             shade->Transform().anchorMax = {1, 1};
             shade->AddComponent<engine::ui::Canvas>()->sortingLayer = 1100;
             shade->AddComponent<engine::ui::Image>();
         },
         [&] { engine::Destroy(shade.Get()); }, false},
        {"the game's message box",
         [&] {
             auto param = std::make_shared<MessageLayerParam>();
             param->languageKey = "b48";
             OpenViewManager::OpenMessageLayer(param);
             ASSERT_TRUE(game.TappablePart("MessageLayer", "AccpetBtn"));
         },
         [] { OpenViewManager::CloseMessageLayer(); }, false},
        {"the banner",
         [&] {
             MySdkTool::GetInstance()->MyShowBanner();
             engine::SceneObject* banner = game.rt->Rt().FindObject(native::DesktopSdk::BannerName);
             ASSERT_TRUE(banner && banner->ActiveInHierarchy()) << "no banner over the settings";
             ASSERT_NE(game.TopAt(banner), nullptr);
             EXPECT_EQ(game.TopAt(banner)->Name(), native::DesktopSdk::BannerName)
                 << "the banner lies under the settings";
         },
         [] {}, true},
        {"the notice of a mail kept",
         [&] {
             MySdkTool::GetInstance()->OpenEmail();
             ASSERT_TRUE(game.rt->Rt().FindObject(native::DesktopSdk::NoticeName));
         },
         [] {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.over);
        engine::SceneObject* gear = game.TappablePart("HomeGuideBarLayer", "GotoSetBt");
        ASSERT_TRUE(gear);
        game.PressOnScreen(gear);
        engine::SceneObject* close = game.TappablePart("SetReleaseLayer", "CloseBt");
        ASSERT_TRUE(close);
        c.open();
        if (::testing::Test::HasFatalFailure()) return;
        game.RunFor(0.5);
        EXPECT_EQ(game.TopAt(close) == close, c.passes) << "what lies over the settings' close";
        game.Back();
        game.RunFor(1);
        const bool settings = OpenViewManager::IsExist("SetReleaseLayer");
        EXPECT_EQ(!settings, c.passes) << (settings ? "the back key did not reach the settings"
                                                    : "the back key went past the panel");
        c.close();
        game.RunFor(0.5);
        if (settings) {
            game.Back();
            EXPECT_TRUE(
                game.RunUntil([] { return !OpenViewManager::IsExist("SetReleaseLayer"); }, 2))
                << "with the panel gone the settings took no Esc";
        }
        ASSERT_TRUE(game.RunUntil([&] { return game.HomeSettled(); }, 5));
    }
}

// The settings' "Privacy policy", "Terms of service" and "Support chat", the
// privacy page's policy, and home's "?" open the stand-in's readable pages;
// "Contact us" of the settings and the pause menu, and the privacy page's
// "Write to us", hand a mail to the desktop's mail program, or say where the
// message was kept when there is none. The outbox keeps every one of them.
TEST_F(PlayerRoadFromTheFirstLevelEnd, TheContactAndPageButtonsOpenAPageOrAMail) {
    OpenSettings(game);
    if (::testing::Test::HasFatalFailure()) return;
    auto sdk = native::DesktopSdk::Current();
    std::vector<std::string> opened;  // what reached the desktop's opener
    bool openerWorks = true;
    sdk->SetDesktopOpener([&](const std::string& url) {
        opened.push_back(url);
        return openerWorks;
    });
    const auto outbox = [&] {
        return engine::Files::ReadText(
                   engine::Files::Combine(data.Path(), native::DesktopSdk::OutboxFile))
            .value_or("");
    };
    using Docs = native::DesktopDocuments;
    const auto document = [&] { return game.rt->Rt().FindObject(Docs::PanelName); };
    const auto part = [&](const char* name) {
        engine::SceneObject* doc = document();
        return doc ? GameFrameWork::SceneObjectHelper::FindTheChildNode(doc, name) : nullptr;
    };
    const auto words = [&](const char* name) {
        engine::SceneObject* node = part(name);
        auto* text = node ? node->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
        return text ? text->text : std::string("(none)");
    };
    const auto notice = [&] {
        engine::SceneObject* n = game.rt->Rt().FindObject(native::DesktopSdk::NoticeName);
        auto* text =
            n && n->ActiveInHierarchy() ? n->GetComponentInChildren<engine::ui::Text>() : nullptr;
        return text ? text->text : std::string();
    };
    // The notice, up over a settled screen, lies over none of the screen's
    // tappable or text elements, and holds its words whole on the canvas.
    const auto noticeClear = [&](engine::SceneObject* screen, const std::string& where) {
        ASSERT_TRUE(screen) << where;
        game.RunFor(1);
        engine::SceneObject* n = game.rt->Rt().FindObject(native::DesktopSdk::NoticeName);
        ASSERT_TRUE(n && n->ActiveInHierarchy()) << where << ": no notice";
        game.KeepPicture("DesktopNotice-" + where + ".png");
        engine::render::DrawList list;
        engine::render::DrawListBuilder().Build(game.rt->Rt(), list);
        const engine::Rect strip = engine::ui::WorldRect(*n);
        EXPECT_GE(strip.y, 0) << where;
        EXPECT_LE(strip.y + strip.height, list.canvasHeight) << where;
        size_t kept = 0;
        for (const auto& e : engine::render::ShownElements(list)) {
            if (engine::render::Holds(n, e.object)) {
                EXPECT_TRUE(e.text) << where;
                EXPECT_GE(e.rect.y, strip.y) << where << ": the words spill below the notice";
                EXPECT_LE(e.rect.y + e.rect.height, strip.y + strip.height)
                    << where << ": the words spill above the notice";
                continue;
            }
            if (!engine::render::Holds(screen, e.object)) continue;
            ++kept;
            const engine::Rect o = engine::render::Intersect(strip, e.rect);
            EXPECT_FALSE(o.width > 0 && o.height > 0)
                << where << ": the notice (" << strip.y << " to " << strip.y + strip.height
                << ") lies over " << e.object->Name() << " (" << e.rect.y << " to "
                << e.rect.y + e.rect.height << ")";
        }
        EXPECT_GE(kept, 3u) << where << ": no elements of the screen to keep clear of";
    };
    const auto view = [](const char* name) {
        const auto open = OpenViewManager::GetView(name);
        return open ? open->ViewRoot.Get() : nullptr;
    };
    // A page: readable from its first page to its last by Next, back by Back,
    // gone by Close, and nothing started on the desktop.
    const auto readPage = [&](const native::DesktopDocument& expected) {
        ASSERT_TRUE(document()) << "no page opened";
        game.KeepPicture("DesktopDocument-" + expected.title + ".png");
        EXPECT_EQ(words(Docs::TitleName), engine::PlayerTexts::Get(expected.title));
        const size_t count = expected.pages.size();
        ASSERT_GE(count, 2u);
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(words(Docs::TextName), Docs::PageText(expected, i));
            EXPECT_EQ(words(Docs::PageNumberName),
                      "Page " + std::to_string(i + 1) + " of " + std::to_string(count));
            EXPECT_EQ(part(Docs::BackName)->ActiveSelf(), i > 0);
            EXPECT_EQ(part(Docs::NextName)->ActiveSelf(), i + 1 < count);
            if (i + 1 < count) game.PressOnScreen(part(Docs::NextName));
        }
        game.PressOnScreen(part(Docs::BackName));
        EXPECT_EQ(words(Docs::TextName), Docs::PageText(expected, count - 2));
        game.PressOnScreen(part(Docs::CloseName));
        game.RunFor(0.1);
        EXPECT_FALSE(document()) << "Close left the page";
        EXPECT_TRUE(opened.empty()) << "a page started a program: " << opened.front();
    };
    const auto press = [&](const char* screen, const char* name) {
        engine::SceneObject* button = game.TappablePart(screen, name);
        ASSERT_TRUE(button) << name;
        game.RunFor(1);
        game.PressOnScreen(button);
    };
    const std::string supportMail = "mailto:" + MySdkTool::GetInstance()->VelunorEmailAddress;
    const std::string privacyMail = "mailto:" + MySdkTool::GetInstance()->PrivacyEmailAddress;

    const struct {
        const char* button;
        const native::DesktopDocument& page;
        const char* recorded;
    } pages[] = {{"PrivacyPolicy", Docs::Privacy(), R"({"kind":"page","what":"https://)"},
                 {"TermsOfService", Docs::Terms(), R"({"kind":"page","what":"https://)"},
                 {"HelpShift", Docs::Help(), R"({"kind":"support","what":"ShowFAQs)"}};
    for (const auto& [button, page, recorded] : pages) {
        SCOPED_TRACE(button);
        const size_t before = outbox().size();
        press("SetReleaseLayer", button);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_NE(outbox().substr(before).find(recorded), std::string::npos) << outbox();
        engine::SceneObject* pressed =
            GameFrameWork::SceneObjectHelper::FindTheChildNode(view("SetReleaseLayer"), button);
        if (std::string_view(button) != "HelpShift") {  // "Support chat" opens the help
            EXPECT_EQ(words(Docs::TitleName),
                      pressed->GetComponentInChildren<engine::ui::Text>()->text)
                << "the page is not named as its button";
        }
        readPage(page);
        if (::testing::Test::HasFatalFailure()) return;
    }

    {
        SCOPED_TRACE("Contact us, with a mail program");
        press("SetReleaseLayer", "Help");
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_TRUE(opened[0].starts_with(supportMail + "?subject=")) << opened[0];
        EXPECT_EQ(notice(), "Your mail program opens a message to " +
                                MySdkTool::GetInstance()->VelunorEmailAddress + ".");
        EXPECT_NE(outbox().find(R"({"kind":"mail","what":")" + supportMail), std::string::npos);
        EXPECT_FALSE(document());
        noticeClear(view("SetReleaseLayer"), "settings");
    }
    {
        SCOPED_TRACE("Contact us, without one");
        openerWorks = false;
        game.RunFor(native::DesktopSdk::kNoticeSeconds + 0.5);
        EXPECT_EQ(notice(), "") << "the notice stayed";
        press("SetReleaseLayer", "Help");
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(opened.size(), 2u);
        game.KeepPicture("DesktopNotice-kept.png");
        EXPECT_EQ(notice(), "No mail program could be opened. Your message to " +
                                MySdkTool::GetInstance()->VelunorEmailAddress +
                                " is kept in desktop_outbox.jsonl in " + data.Path() + ".");
        noticeClear(view("SetReleaseLayer"), "settings, kept");
        openerWorks = true;
    }
    {
        SCOPED_TRACE("the privacy page");
        press("SetReleaseLayer", "PrivacyWeb");
        if (::testing::Test::HasFatalFailure()) return;
        engine::SceneObject* privacy = game.rt->Rt().FindObject(native::DesktopSupport::PageName);
        ASSERT_TRUE(privacy);
        engine::SceneObject* card = privacy->FindChild("Card");
        game.PressOnScreen(card->FindChild(native::DesktopSupport::PolicyName));
        opened.clear();
        readPage(Docs::Privacy());
        if (::testing::Test::HasFatalFailure()) return;
        game.PressOnScreen(card->FindChild(native::DesktopSupport::WriteName));
        game.RunFor(0.2);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_TRUE(opened[0].starts_with(privacyMail + "?subject=")) << opened[0];
        noticeClear(privacy, "privacy page");
        game.PressOnScreen(card->FindChild(native::DesktopSupport::CloseName));
    }

    // Home is reached by closing the settings, going on to the next board and
    // leaving it through the pause menu, whose "Contact us" is pressed on the way.
    game.PressOnScreen(game.TappablePart("SetReleaseLayer", "CloseBt"));
    ASSERT_TRUE(game.RunUntil([] { return !OpenViewManager::IsExist("SetReleaseLayer"); }, 10));
    engine::SceneObject* next = game.Settlement()->_LayerCtrl->NormalLevelBtRoot->Child(1);
    ASSERT_TRUE(game.RunUntil([&] { return game.TopAt(next) == next; }, 10));
    game.PressOnScreen(next);
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 30));
    game.PressOnScreen(game.Play()->_LayerCtrl->PauseBtn.Get());
    opened.clear();
    press("PauseLayer", "Help");
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(opened.size(), 1u) << "the pause menu's Contact us";
    EXPECT_TRUE(opened[0].starts_with(supportMail + "?subject=")) << opened[0];
    noticeClear(view("PauseLayer"), "pause menu");
    engine::SceneObject* home = game.TappablePart("PauseLayer", "GotoHome");
    ASSERT_TRUE(home);
    game.PressOnScreen(home);
    ASSERT_TRUE(game.RunUntil([&] { return game.HomeSettled(); }, 30)) << "no way home";
    opened.clear();
    press("HomeGuideBarLayer", "HelpBt");
    if (::testing::Test::HasFatalFailure()) return;
    readPage(Docs::Help());
    // A notice outlasts the screen it was raised on (the pause menu's, on the
    // way home): one raised on home keeps off home's buttons too.
    MySdkTool::GetInstance()->OpenEmail();
    noticeClear(view("HomeGuideBarLayer"), "home");
}

// Home's "?" opens the help; Esc closes it, back to home, which takes taps again.
TEST(PlayerRoad, EscClosesHomesHelpBackToHome) {
    testsupport::TempDir data;
    WholeGame::MakeReturning(data.Path(), 3);
    if (::testing::Test::HasFatalFailure()) return;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.HomeSettled(); }, 60));
    engine::SceneObject* help = game.TappablePart("HomeGuideBarLayer", "HelpBt");
    ASSERT_TRUE(help);
    game.PressOnScreen(help);
    const auto page = [&] { return game.rt->Rt().FindObject(native::DesktopDocuments::PanelName); };
    ASSERT_TRUE(page());
    game.Back(engine::ui::Key::Escape);
    EXPECT_FALSE(page()) << "Esc left the help";
    EXPECT_TRUE(game.TappablePart("HomeGuideBarLayer", "HelpBt", 1)) << "home is not back";
}

// From the first two-row board on, every bottle's base stays clear of the prop
// buttons below the board, so a tap on it reaches the bottle.
TEST(PlayerRoad, TwoRowBoardsKeepTheBottomRowClearOfThePropButtons) {
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    LevelManager* lm = LevelManager::Instance();
    while (lm->CurLevel->BottleList.size() < 7 && lm->CurLevelSerial < 12) {
        game.PlayUpTo(lm->CurLevelSerial + 1);
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_GE(lm->CurLevel->BottleList.size(), 7u) << "no two-row board by level 12";
    game.RunFor(1);
    engine::SceneObject* props = game.Play()->_LayerCtrl->BottomButtons.Get();
    ASSERT_TRUE(props);
    for (const auto& bottle : game.Play()->BottleList) {
        const engine::Rect b = engine::ui::WorldRect(*bottle.Get());
        for (size_t i = 0; i < props->ChildCount(); ++i) {
            engine::SceneObject* button = props->Child(i);
            if (!button->ActiveInHierarchy()) continue;
            const engine::Rect p = engine::ui::WorldRect(*button);
            const bool overlap = b.x < p.x + p.width && p.x < b.x + b.width &&
                                 b.y < p.y + p.height && p.y < b.y + b.height;
            EXPECT_FALSE(overlap) << "level " << lm->CurLevelSerial << ": bottle " << bottle->Name()
                                  << " lies under " << button->Name();
        }
    }
}

// Every button of the pause menu lies clear of the ad banner at the bottom.
TEST(PlayerRoad, ThePauseMenuKeepsItsButtonsAboveTheBanner) {
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    game.PlayUpTo(2);
    if (::testing::Test::HasFatalFailure()) return;
    game.PressOnScreen(game.Play()->_LayerCtrl->PauseBtn.Get());
    ASSERT_TRUE(game.RunUntil([] { return OpenViewManager::IsExist("PauseLayer"); }, 5));
    game.RunFor(1);
    engine::SceneObject* banner = game.rt->Rt().FindObject(native::DesktopSdk::BannerName);
    ASSERT_TRUE(banner && banner->ActiveInHierarchy()) << "no banner to keep clear of";
    const engine::Rect strip = engine::ui::WorldRect(*banner);
    engine::SceneObject* buttons = GameFrameWork::SceneObjectHelper::FindTheChildNode(
        OpenViewManager::GetView("PauseLayer")->ViewRoot.Get(), "DownArea");
    ASSERT_TRUE(buttons);
    for (size_t i = 0; i < buttons->ChildCount(); ++i) {
        engine::SceneObject* button = buttons->Child(i);
        if (!button->ActiveInHierarchy()) continue;
        EXPECT_GE(engine::ui::WorldRect(*button).y, strip.y + strip.height)
            << button->Name() << " lies under the banner";
        EXPECT_EQ(game.TopAt(button), button) << button->Name() << " does not take a tap";
    }
}

// The pause menu's level map and shop open in front of it, and the pressed
// button is back at its full size when the player comes back to the menu.
TEST_F(PlayerRoadOnThePauseMenu, ThePauseMenusMapAndShopOpenInFrontAndItsButtonsComeBackWhole) {
    const struct {
        const char* button;
        const char* screen;
    } cases[] = {{"GotoMap", "MapSnakeLayer"}, {"GotoShopBt", "ShopLayer"}};
    for (const auto& [name, screen] : cases) {
        SCOPED_TRACE(screen);
        engine::SceneObject* button = game.TappablePart("PauseLayer", name);
        ASSERT_TRUE(button) << "the pause menu's button takes no tap";
        game.RunFor(1);  // the menu's buttons have grown in
        game.PressOnScreen(button);
        engine::SceneObject* close = game.TappablePart(screen, "CloseBt");
        ASSERT_TRUE(close) << "the screen did not open in front of the pause menu";
        EXPECT_TRUE(OpenViewManager::IsExist("PauseLayer")) << "the pause menu went";
        game.RunFor(1);
        game.PressOnScreen(close);
        ASSERT_TRUE(game.RunUntil([&] { return !OpenViewManager::IsExist(screen); }, 10));
        game.RunFor(1);
        EXPECT_EQ(game.TopAt(button), button) << "the pause menu is not back on top";
        EXPECT_NEAR(button->Transform().localScale.x, 1.0f, 0.01f) << "the button stayed shrunk";
    }
}

// Level 1's finger points at its bottle, and gives way to a screen that opens
// over the board (the spin wheel, the consent dialog) until it has closed.
TEST(PlayerRoad, TheFirstLevelsFingerIsNotDrawnOverScreensAboveTheBoard) {
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    const auto finger = [] {
        const BroadcastLayer* layer = WholeGame::Screen<BroadcastLayer>();
        engine::SceneObject* f =
            layer && layer->_LayerCtrl ? layer->_LayerCtrl->Finger.Get() : nullptr;
        return f && f->ActiveInHierarchy();
    };
    ASSERT_TRUE(game.RunUntil(finger, 5)) << "level 1 showed no finger";
    const struct {
        const char* view;
        void (*open)();
        void (*close)();
    } cases[] = {{"SpinLayer", OpenViewManager::OpenSpinLayer, OpenViewManager::CloseSpinLayer},
                 {"GDPRLayer", OpenViewManager::OpenGDPRLayer, OpenViewManager::CloseGDPRLayer}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        c.open();
        ASSERT_TRUE(game.RunUntil([&] { return OpenViewManager::IsExist(c.view); }, 10));
        game.RunFor(1);
        EXPECT_FALSE(finger()) << "the finger is drawn over " << c.view;
        c.close();
        EXPECT_TRUE(game.RunUntil(finger, 5)) << "the finger did not come back";
    }
}

// From level 31 the board's "∞" button shows; it lies clear of "Daily" and of
// the pause button.
TEST(PlayerRoad, TheBoardsEndlessButtonLiesClearOfItsNeighbours) {
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    LevelManager* lm = LevelManager::Instance();
    lm->MaxLevelSerial = lm->CurLevelSerial = 31;  // the progress of a player at level 31
    GameFrameWork::Messenger::Broadcast("MSG_GAMELAYER_INITGAMELAYER");
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady() && lm->CurLevelSerial == 31; }, 10));
    game.RunFor(1);
    GameLayerCtrl* c = game.Play()->_LayerCtrl.Get();
    engine::SceneObject* endless = c->GotoInfiniteModeHomeBt.Get();
    ASSERT_TRUE(endless && endless->ActiveInHierarchy());
    const engine::Rect e = engine::ui::WorldRect(*endless);
    for (engine::SceneObject* other : {c->GuideToDaily.Get(), c->PauseBtn.Get()}) {
        ASSERT_TRUE(other);
        const engine::Rect o = engine::ui::WorldRect(*other);
        const bool overlap = e.x < o.x + o.width && o.x < e.x + e.width && e.y < o.y + o.height &&
                             o.y < e.y + e.height;
        EXPECT_FALSE(overlap) << "the endless button overlaps " << other->Name();
    }
}

// A returning player past level 31 finds home's "∞" button whole, above the banner.
TEST(PlayerRoad, HomesEndlessButtonLiesAboveTheBanner) {
    testsupport::TempDir data;
    WholeGame::MakeReturning(data.Path(), 31);
    if (::testing::Test::HasFatalFailure()) return;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.HomeShown(); }, 60));
    game.RunFor(3);
    engine::SceneObject* endless = game.Home()->_LayerCtrl->GotoInfinitModeHomeBt.Get();
    ASSERT_TRUE(endless && endless->ActiveInHierarchy());
    engine::SceneObject* banner = game.rt->Rt().FindObject(native::DesktopSdk::BannerName);
    ASSERT_TRUE(banner && banner->ActiveInHierarchy());
    const engine::Rect strip = engine::ui::WorldRect(*banner);
    EXPECT_GE(engine::ui::WorldRect(*endless).y, strip.y + strip.height)
        << "the banner cuts the endless button";
}

// The level end's "Level complete" banner lies clear of its coin bar.
TEST_F(PlayerRoadFromTheFirstLevelEnd, TheLevelCompleteBannerLiesClearOfTheCoinBar) {
    SettlementBetaLayerCtrl* c = game.Settlement()->_LayerCtrl;
    const engine::Rect banner = engine::ui::WorldRect(*c->CongratulationObj.Get());
    const engine::Rect coins = engine::ui::WorldRect(*c->CoinsRoot.Get());
    EXPECT_TRUE(banner.y + banner.height <= coins.y || coins.y + coins.height <= banner.y ||
                banner.x + banner.width <= coins.x || coins.x + coins.width <= banner.x)
        << "the coin bar covers the banner";
    game.KeepPicture("SettlementBetaLayer.png");
}

// The won level's confetti falls: the picture under the banner changes from
// frame to frame, the strip going down at its steady speed and starting over.
TEST_F(PlayerRoadFromTheFirstLevelEnd, TheConfettiFalls) {
    engine::SceneObject* confetti = GameFrameWork::SceneObjectHelper::FindTheChildNode(
        game.Settlement()->ViewRoot.Get(), "Confetti");
    ASSERT_TRUE(confetti && confetti->ActiveInHierarchy());
    auto* fall = confetti->GetComponent<GameFrameWork::FallLoop>();
    ASSERT_TRUE(fall);
    EXPECT_TRUE(game.Drawable(confetti->GetComponent<engine::ui::Image>()->sprite));
    const float before = confetti->Transform().anchoredPosition.y;
    game.RunFor(0.5);
    const float after = confetti->Transform().anchoredPosition.y;
    const float moved = std::fmod(before - after + fall->span, fall->span);
    EXPECT_NEAR(moved, fall->speed * 0.5f, fall->speed * 0.1f) << "the confetti stands still";
    game.RunFor(fall->span / fall->speed);  // past a whole span: it went round
    EXPECT_GT(confetti->Transform().anchoredPosition.y, -fall->span - 1);
    EXPECT_LE(confetti->Transform().anchoredPosition.y, 0.5f);
}

// The settings' log-in with Google goes through the stand-in's account in a
// moment: the player is logged in and the loading screen, which may finish
// loading after the sync it waits for has ended, is gone within 3 s for good.
TEST_F(PlayerRoadFromTheFirstLevelEnd, AGoogleLogInFromTheSettingsCompletesAtOnce) {
    OpenSettings(game);
    if (::testing::Test::HasFatalFailure()) return;
    engine::SceneObject* login = game.TappablePart("SetReleaseLayer", "Login");
    ASSERT_TRUE(login);
    game.RunFor(1);
    game.PressOnScreen(login);
    engine::SceneObject* google = game.TappablePart("CloudSyncLayer", "GoogleLogin");
    ASSERT_TRUE(google) << "the log-in choice did not open";
    game.PressOnScreen(google);
    bool loadingSeen = false;
    game.RunUntil(
        [&] {
            loadingSeen = loadingSeen || OpenViewManager::IsExist("SyncLoadingLayer");
            return false;
        },
        3);
    game.KeepPicture("google-login.png");
    EXPECT_EQ(MyCloudSync::CloudSyncManager::GetCurLoginType(), MyCloudSync::CSLoginType::Google);
    EXPECT_FALSE(OpenViewManager::IsExist("SyncLoadingLayer"))
        << "still loading after 3 s (loading seen: " << loadingSeen << ")";
    EXPECT_FALSE(GameFrameWork::GameDef::Sync_IsLoading);
}

// A pour on the board, drawn at a slow frame rate: at the end of every frame of
// the source's turn (to the target, the pour and back upright) its liquid bands
// are turned against it, so their surfaces are level where they are drawn.
TEST(PlayerRoad, APouredBottlesLiquidStaysLevelThroughItsTurn) {
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    game.PlayUpTo(3);
    if (::testing::Test::HasFatalFailure()) return;
    LevelManager* lm = LevelManager::Instance();
    const puzzle::PlayPath path = lm->GetResolvePlayPath(*lm->CurLevel);
    engine::SceneObject* source = game.Play()->BottleList.at(path.OutIndex).Get();
    game.PressOnScreen(source);
    game.PressOnScreen(game.Play()->BottleList.at(path.IntoIndex).Get());
    engine::SceneObject* content = source->FindChild("Content");
    ASSERT_TRUE(content);
    int tilted = 0;
    for (int frame = 0; frame < 60; ++frame) {
        game.rt->Step(1.0 / 20);
        const float bottle = source->Transform().localRotation;
        if (std::fabs(bottle) < 1) continue;
        ++tilted;
        for (size_t i = 0; i < content->ChildCount(); ++i) {
            engine::SceneObject* band = content->Child(i);
            if (!band->ActiveSelf() || band->Transform().sizeDelta.y <= 0) continue;
            EXPECT_NEAR(band->Transform().localRotation + bottle, 0, 0.5f)
                << "band " << band->Name() << " at frame " << frame;
        }
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(tilted, 5) << "frames with the bottle tilted";
}

}  // namespace

// A pour from the upper row into the lower one of a two-row board: the tilted
// source's mouth comes to rest over the target's mouth, below the upper row
// (not inside a neighbour there), and the stream falls from that mouth.
TEST(PlayerRoad, APourBetweenTheRowsTiltsTheMouthOverTheTarget) {
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
    LevelManager* lm = LevelManager::Instance();
    for (int level = 2; lm->CurLevel->BottleList.size() < 8 && level < 40; ++level) {
        game.PlayLevel(level);
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_GE(lm->CurLevel->BottleList.size(), 8u) << "no two-row board by level 40";
    game.RunFor(1);
    GameLayer* play = game.Play();
    const size_t n = play->BottleList.size();
    const size_t perRow = (n + 1) / 2;
    int from = -1, into = -1;
    for (size_t i = 0; i < perRow && from < 0; ++i)
        for (size_t j = perRow; j < n; ++j)
            if (lm->CurLevel->CanPour(static_cast<int>(i), static_cast<int>(j), false)) {
                from = static_cast<int>(i);
                into = static_cast<int>(j);
                break;
            }
    ASSERT_GE(from, 0) << "no pour from the upper row into the lower one";
    puzzle::BottleCtrl* source = play->BottleCtrlList[static_cast<size_t>(from)].Get();
    puzzle::BottleCtrl* target = play->BottleCtrlList[static_cast<size_t>(into)].Get();
    float upperFloor = 1e9f;
    for (size_t i = 0; i < perRow; ++i)
        upperFloor = std::min(upperFloor, engine::ui::WorldRect(*play->BottleList[i].Get()).y);
    const engine::Rect aim = engine::ui::WorldRect(*target->Owner());

    game.Tap(from);
    game.Tap(into);
    // The travel takes 0.22 s; a few frames of pouring follow.
    game.rt->RunFor(0.35, 1.0 / 30);
    ASSERT_NE(source->Owner()->Transform().localRotation, 0.0f) << "the source is not tilted";
    game.KeepPicture("pour-between-rows.png");
    const engine::Vector2 mouth = engine::ui::WorldPosition(*source->Owner());
    EXPECT_NEAR(mouth.x, aim.x + aim.width / 2, 1.0f) << "the mouth is not over the target";
    EXPECT_GE(mouth.y, aim.y + aim.height - 1) << "the mouth sits inside the target";
    EXPECT_LE(mouth.y, upperFloor + 1) << "the mouth reaches into the upper row";
    engine::SceneObject* stream = target->Part(puzzle::BottlePart::WaterColumnTop);
    ASSERT_TRUE(stream && stream->ActiveInHierarchy()) << "no stream falls into the target";
    const engine::Rect fall = engine::ui::WorldRect(*stream);
    EXPECT_NEAR(fall.y + fall.height, mouth.y, 1.0f) << "the stream does not start at the mouth";
    EXPECT_NEAR(fall.x + fall.width / 2, mouth.x, 1.0f);
}
