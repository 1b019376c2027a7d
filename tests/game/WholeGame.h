#pragma once
// The whole game headless on a data folder, on the real screens and the desktop
// stand-ins: start-up as the game's binary makes it, frames on the hand clock,
// and a player's taps (bottles by the solver's moves, buttons by their triggers).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "arena/leaderboard/LeaderboardHead.h"
#include "arena/leaderboard/LeaderboardSDK.h"
#include "arena/screens/ArenaEntryButtons.h"
#include "engine/NativeBridge.h"
#include "engine/SceneObject.h"
#include "engine/render/SpriteSource.h"
#include "engine/sdl/Window.h"
#include "engine/ui/Events.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/UiSystem.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/BundleSpriteSource.h"
#include "framework/store/MMKVWrapper.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "home/HomeGuideBarLayer.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "native/DesktopAnalytics.h"
#include "native/DesktopNatives.h"
#include "native/DesktopSdk.h"
#include "play/GameLayer.h"
#include "play/GameLayerCtrl.h"
#include "play/PlayNeighbours.h"
#include "puzzle/Level.h"
#include "puzzle/view/BottleCtrl.h"
#include "settlement/GameSleltcedGiftLayer.h"
#include "settlement/SettlementBetaLayer.h"
#include "settlement/SpinDataManager.h"
#include "settlement/SpinLayer.h"
#include "shell/GameRun.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/screens/BroadcastLayer.h"
#include "support/TestRuntime.h"

namespace gametest {

class WholeGame {
  public:
    // `bundles`: the packed bundle folder; empty for the build's own. `sdk`: the
    // desktop stand-in's set-up (the link the game is opened with).
    explicit WholeGame(const std::string& data, const std::string& bundles = {},
                       native::DesktopSdkDef sdk = {}) {
        native::RegisterDesktopNatives(std::move(sdk));
        OpenViewManager::Reset();
        // A new process: the home screen's start-up pop-ups have not run.
        GameFrameWork::GameDef::isHomeAniDone = false;
        engine::RuntimeDef def;
        def.persistentDataPath = data;
        def.bundlePath = bundles;
        rt.emplace(def);
        engine::CreateObject("GameRun")->AddComponent<GameRun>();
        // The leaderboard event's parts of the start-up scene, as the game makes them.
        engine::CreateObject("LeaderboardSDK")->AddComponent<MyLeaderboard::LeaderboardSDK>();
        engine::CreateObject("LeaderboardHead")->AddComponent<MyLeaderboard::LeaderboardHead>();
    }
    // The event is switched off: nothing of it reaches the SDK stand-in.
    static void ExpectNoLeaderboardCalls() {
        auto sdk = native::DesktopSdk::Current();
        for (const char* m : {"JAc", "GATAR", "AUdSc", "CmRd", "AMdPy", "gFbFdIg"})
            EXPECT_TRUE(sdk->CallsOf(m).empty()) << m;
    }
    // Makes `data` the folder of a returning player who has reached `level`: a
    // first start-up up to its board, then that progress stored.
    static void MakeReturning(const std::string& data, int level) {
        WholeGame game(data);
        ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60))
            << "start-up reached no board";
        LevelManager::Instance()->MaxLevelSerial = level;
        GameFrameWork::UserFileData::Instance()->SetIntForKey("MaxLevelSerial", level, true);
    }
    ~WholeGame() {
        rt->Rt().Quit();
        rt.reset();
        VNGameFrameworkHelper::MMKV::MMKVWrapper::Close();
    }
    template <class F>
    bool RunUntil(F condition, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30) {
            if (condition()) return true;
            rt->Step(1.0 / 30);
            WatchArena();
            std::this_thread::yield();
        }
        return condition();
    }
    // The arena is off: none of its screens opens and its entry buttons stay hidden.
    void WatchArena() {
        for (const char* view :
             {"ArenaHomeLayer", "ArenaGuideLayer", "ArenaRankLayer", "ArenaSetNameLayer"})
            if (OpenViewManager::IsExist(view)) arenaSeen = true;
        for (engine::SceneObject* screen : {Home() ? Home()->ViewRoot.Get() : nullptr,
                                            Settlement() ? Settlement()->ViewRoot.Get() : nullptr})
            if (screen)
                if (auto* entry = screen->GetComponentInChildren<GotoArenaHomeBt>(true)) {
                    entryButtons = true;
                    if (entry->Owner()->ActiveInHierarchy()) arenaSeen = true;
                }
    }
    bool arenaSeen = false;
    bool entryButtons = false;  // an entry button was there to watch
    // The open screen of type T, or null.
    template <class T>
    static T* Screen() {
        return GameFrameWork::UIHelper::GameUIManager::HasInstance()
                   ? GameFrameWork::UIHelper::GameUIManager::Instance()->GetUIView<T>().get()
                   : nullptr;
    }
    GameLayer* Play() const { return Screen<GameLayer>(); }
    bool BoardReady() const {
        GameLayer* view = Play();
        const auto* lm = LevelManager::HasInstance() ? LevelManager::Instance() : nullptr;
        return view && lm && lm->CurLevel && !view->CurLevelCompleted &&
               view->BottleList.size() == lm->CurLevel->BottleList.size() && view->CanClick();
    }
    SettlementBetaLayer* Settlement() const { return Screen<SettlementBetaLayer>(); }
    // The settlement's chain has run and its next-level button takes a press.
    bool SettlementReady() const {
        SettlementBetaLayer* s = Settlement();
        return s && s->CurAnimeState == SettlementBetaLayer::AnimeState::Done;
    }
    void PressNextLevel() {
        engine::SceneObject* root = Settlement()->_LayerCtrl->NormalLevelBtRoot.Get();
        root->Child(1)->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }
    HomeGuideBarLayer* Home() const { return Screen<HomeGuideBarLayer>(); }
    // A tap on every click handler of the element, as the pointer gives it.
    void Click(engine::SceneObject* element) {
        ASSERT_NE(element, nullptr);
        bool taken = false;
        for (size_t i = 0; i < element->ComponentCount(); ++i)
            if (auto* h = dynamic_cast<engine::ui::PointerClickHandler*>(element->ComponentAt(i))) {
                h->OnPointerClick({});
                taken = true;
            }
        EXPECT_TRUE(taken) << element->Name() << " takes no tap";
    }
    // A press on the play screen's element of that name.
    void Press(const std::string& name) {
        engine::SceneObject* element =
            GameFrameWork::SceneObjectHelper::FindTheChildNode(Play()->_LayerCtrl->Owner(), name);
        ASSERT_NE(element, nullptr) << name;
        Click(element);
    }
    void Tap(int index) {
        engine::SceneObject* bottle = Play()->BottleList.at(static_cast<size_t>(index)).Get();
        bottle->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }
    // Wins the board of `level` on screen by tapping the solver's moves.
    void WinByTaps(int level) {
        LevelManager* lm = LevelManager::Instance();
        ASSERT_TRUE(RunUntil([&] { return BoardReady() && lm->CurLevelSerial == level; }, 10))
            << "level " << level << " was not set up";
        SCOPED_TRACE("level " + std::to_string(level));
        Solve();
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(lm->CurLevel->IsCompleted()) << "level " << level;
    }

    // Home is up and the loading screen gone (its start-up pop-ups may still come).
    bool HomeShown() const {
        HomeGuideBarLayer* home = Home();
        return home && home->ActiveSelf() && !OpenViewManager::IsExist("LoadPercentageLayer");
    }
    // Home is up and its start-up pop-ups have run (nothing was left waiting).
    bool HomeSettled() const { return HomeShown() && Home()->isBackHomeAniDone; }
    // Wins `level` by taps and goes on through the level end's next-level button.
    void WinAndGoOn(int level) {
        WinByTaps(level);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([&] { return SettlementReady(); }, 10))
            << "level " << level << " did not reach the settlement's next-level button";
        PressNextLevel();
        ASSERT_TRUE(RunUntil([&] { return Settlement() == nullptr; }, 5));
    }
    // Sets the board of `level` up as the player's newest level, as a player who
    // came this far (and had the faucet's lesson on the way) would find it.
    void PlayLevel(int level) {
        LevelManager* lm = LevelManager::Instance();
        lm->MaxLevelSerial = lm->CurLevelSerial = level;
        lm->StorageLevel();
        GameFrameWork::UserFileData::Instance()->SetBoolForKey("FaucetTutorialFinished", true,
                                                               true);
        PropManager::Instance()->FaucetTutorialFinished = true;
        StartLevel(level);
    }
    // Sets the board of `level` up on the open play screen, as a next level does
    // (its lessons included).
    void StartLevel(int level) {
        LevelManager* lm = LevelManager::Instance();
        lm->MaxLevelSerial = lm->CurLevelSerial = level;
        GameFrameWork::Messenger::Broadcast("MSG_GAMELAYER_INITGAMELAYER");
        ASSERT_TRUE(RunUntil([&] { return BoardReady() && lm->CurLevelSerial == level; }, 10))
            << "level " << level << " was not set up";
    }

    // A player's tap on the middle of `element`: through the hit test, so
    // whatever lies over it takes the tap instead. Runs the frame that handles it.
    void PressOnScreen(engine::SceneObject* element) {
        const engine::Rect r = engine::ui::WorldRect(*element);
        engine::ui::UiSystem::Get().Tap({r.x + r.width / 2, r.y + r.height / 2});
        rt->Step(1.0 / 30);
    }
    // The phone's back key, as the desktop gives it (Esc, or Backspace outside a
    // text field), and the frame that handles it.
    void Back(engine::ui::Key key = engine::ui::Key::Escape) {
        engine::ui::UiSystem::Get().KeyDown(key);
        rt->Step(1.0 / 30);
    }
    // From the start-up's first board: level 1 won by taps, its level end run to its end.
    void ReachFirstLevelEnd() {
        ASSERT_TRUE(RunUntil([&] { return BoardReady(); }, 60)) << "start-up reached no board";
        WinOnScreen(1);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(RunUntil([&] { return SettlementReady(); }, 30));
    }
    // The part `name` of the open screen `view`, once a tap on it reaches it
    // (null when that does not happen within `seconds`).
    engine::SceneObject* TappablePart(const char* view, const char* name, double seconds = 10) {
        engine::SceneObject* part = nullptr;
        RunUntil(
            [&] {
                const auto open = OpenViewManager::GetView(view);
                part = open ? GameFrameWork::SceneObjectHelper::FindTheChildNode(
                                  open->ViewRoot.Get(), name)
                            : nullptr;
                return part && TopAt(part) == part;
            },
            seconds);
        return part && TopAt(part) == part ? part : nullptr;
    }
    // Lets `seconds` of play pass, frame by frame.
    void RunFor(double seconds) {
        RunUntil([] { return false; }, seconds);
    }
    // What a tap on the middle of `element` reaches first.
    engine::SceneObject* TopAt(engine::SceneObject* element) {
        const engine::Rect r = engine::ui::WorldRect(*element);
        return engine::ui::UiSystem::Get().Raycast({r.x + r.width / 2, r.y + r.height / 2});
    }
    // Draws the frame on screen into a PNG at `path`, as the window would.
    bool Picture(const std::string& path) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine::sdl::OffscreenDef def;
        def.sprites = &sprites;
        return engine::sdl::RenderToPng(rt->Rt(), path, 0, def);
    }
    // Keeps a picture of the frame as `name` in the folder FLASKWISE_KEEP_SHOT
    // names, to be looked at; nothing without it.
    void KeepPicture(const std::string& name) {
        if (const char* keep = std::getenv("FLASKWISE_KEEP_SHOT"))
            Picture(std::string(keep) + "/" + name);
    }
    // Wins the board on screen with taps through the hit test, as a player:
    // a prop lesson's guide mask is answered by tapping its button first.
    void WinOnScreen(int level) {
        LevelManager* lm = LevelManager::Instance();
        ASSERT_TRUE(RunUntil([&] { return BoardReady() && lm->CurLevelSerial == level; }, 10))
            << "level " << level << " was not set up";
        rt->RunFor(0.5, 1.0 / 30);  // a lesson's mask comes a moment after the board
        for (int step = 0; step < 120 && !lm->CurLevel->IsCompleted(); ++step) {
            CloseReview();
            if (engine::SceneObject* lesson = GuideMaskButton()) {
                PressOnScreen(lesson);
                ASSERT_TRUE(RunUntil([&] { return Play()->CanClick(); }, 10));
                continue;
            }
            if (engine::SceneObject* shown = FingerBottle()) {
                PressOnScreen(shown);
                ASSERT_TRUE(
                    RunUntil([&] { return Play()->CanClick() || lm->CurLevel->IsCompleted(); }, 5));
                continue;
            }
            const puzzle::PlayPath path = lm->GetResolvePlayPath(*lm->CurLevel);
            ASSERT_FALSE(path.IsEmpty) << "the solver found no move on level " << level;
            PressOnScreen(Play()->BottleList.at(static_cast<size_t>(path.OutIndex)).Get());
            if (!Play()->FirstBottle) {
                // The bottle did not lift: a lesson wants another first; try each in turn.
                for (const auto& bottle : Play()->BottleList) {
                    PressOnScreen(bottle.Get());
                    if (Play()->FirstBottle) break;
                }
                continue;
            }
            PressOnScreen(Play()->BottleList.at(static_cast<size_t>(path.IntoIndex)).Get());
            ASSERT_TRUE(
                RunUntil([&] { return Play()->CanClick() || lm->CurLevel->IsCompleted(); }, 5));
        }
        ASSERT_TRUE(lm->CurLevel->IsCompleted()) << "level " << level << " was not won by taps";
    }
    // The rate-us pop-up of the day, when it shows, is closed by its own button.
    void CloseReview() {
        const auto review = OpenViewManager::GetView("ReviewLayer");
        if (!review) return;
        PressOnScreen(
            GameFrameWork::SceneObjectHelper::FindTheChildNode(review->ViewRoot.Get(), "NextBtn"));
        RunUntil([] { return !OpenViewManager::IsExist("ReviewLayer"); }, 5);
    }
    // The bottle a lesson's finger points at (it sits below and right of it), if one shows.
    engine::SceneObject* FingerBottle() const {
        const BroadcastLayer* broadcast = Screen<BroadcastLayer>();
        engine::SceneObject* finger =
            broadcast && broadcast->_LayerCtrl ? broadcast->_LayerCtrl->Finger.Get() : nullptr;
        if (!finger || !finger->ActiveInHierarchy() || !Play()) return nullptr;
        const engine::Rect f = engine::ui::WorldRect(*finger);
        engine::SceneObject* nearest = nullptr;
        float best = 0;
        for (const auto& handle : Play()->BottleList) {
            engine::SceneObject* b = handle.Get();
            if (!b) continue;
            const engine::Rect r = engine::ui::WorldRect(*b);
            const float dx = r.x + r.width / 2 - f.x, dy = r.y + r.height / 2 - f.y - f.height;
            if (!nearest || dx * dx + dy * dy < best) {
                nearest = b;
                best = dx * dx + dy * dy;
            }
        }
        return nearest;
    }
    // The pulsing copy of the button a lesson's guide mask asks for, if one shows.
    static engine::SceneObject* GuideMaskButton() {
        const BroadcastLayer* broadcast = Screen<BroadcastLayer>();
        engine::SceneObject* copy = broadcast ? broadcast->BtnClone.Get() : nullptr;
        return copy && copy->ActiveInHierarchy() ? copy : nullptr;
    }

    // Plays from the board on screen up to the board of `level`: each level won
    // by taps, its level end run to its end and left by its next-level button.
    void PlayUpTo(int level) {
        LevelManager* lm = LevelManager::Instance();
        while (lm->CurLevelSerial < level) {
            const int won = lm->CurLevelSerial;
            WinOnScreen(won);
            if (::testing::Test::HasFatalFailure()) return;
            ASSERT_TRUE(RunUntil([&] { return SettlementReady(); }, 30))
                << "level " << won << " did not reach the level end's next-level button";
            rt->Step(1.0 / 30);
            CloseReview();
            engine::SceneObject* next = Settlement()->_LayerCtrl->NormalLevelBtRoot->Child(1);
            RunUntil([&] { return TopAt(next) == next; }, 10);
            PressOnScreen(next);
            ASSERT_TRUE(RunUntil([&] { return BoardReady() && lm->CurLevelSerial == won + 1; }, 30))
                << "the next-level button of level " << won << " did not lead to a board";
        }
    }

    // Whether a renderer finds a picture for the sprite name, as the window draws it.
    bool Drawable(const std::string& sprite) {
        engine::render::SpriteImage image;
        return !sprite.empty() && (engine::render::RuntimeSprite::Registry().Find(sprite, image) ||
                                   sprites.Find(sprite, image));
    }
    // What the level end's stage-gift card showed when its collect was pressed.
    struct Card {
        std::string icon, count;
        bool iconDrawn = false;
    };
    std::optional<Card> lastCard;
    // What the wheel said when it offered its spins: its count and the badge's.
    struct Wheel {
        int offered = 0;
        std::string badge;
        int spun = 0;
        bool premiumSpun = false;  // the premium wheel gives one spin, then is closed
    };
    std::optional<Wheel> lastWheel;

    // Plays the level end on screen up to its next-level button, as a player
    // does: the stage-gift card's collect, the wheel's free spins and its
    // close, a box of the pick-a-gift and its get-all, all through the hit test.
    void CollectLevelEnd(double seconds = 60) {
        lastCard.reset();
        lastWheel.reset();
        for (double t = 0; t < seconds && !SettlementReady(); t += 1.0 / 30) {
            if (SpinLayer* wheel = Screen<SpinLayer>()) {
                SpinOut(*wheel);
                continue;
            }
            if (auto* gift = Screen<GameSleltcedGiftLayer>()) {
                PickAGift(*gift);
                continue;
            }
            SettlementBetaLayer* end = Settlement();
            engine::SceneObject* collect = end ? end->_LayerCtrl->Box_3_CollectBt.Get() : nullptr;
            if (!lastCard && collect && collect->ActiveInHierarchy() && TopAt(collect) == collect) {
                const auto* icon = end->_LayerCtrl->Box_3_Icon->GetComponent<engine::ui::Image>();
                const auto* count = end->_LayerCtrl->Box_3_Text->GetComponent<engine::ui::Text>();
                lastCard = Card{icon ? icon->sprite : "", count ? count->text : "",
                                icon && Drawable(icon->sprite)};
                PressOnScreen(collect);
                continue;
            }
            if (!ClosePopUp()) rt->Step(1.0 / 30);
        }
    }
    // Declines a pop-up the level end's hand-offs bring, by its own close
    // button: the rate-us, the follow-the-page and the log-in recommendation.
    // False when none is there to close.
    bool ClosePopUp() {
        if (OpenViewManager::GetView("ReviewLayer")) {
            CloseReview();
            return true;
        }
        for (const char* view : {"FollowFBLayer", "SyncRecommendLoginLayer"})
            if (engine::SceneObject* close = TappablePart(view, "CloseBtn", 0)) {
                PressOnScreen(close);
                return true;
            }
        return false;
    }
    // The wheel over the level end: each spin it offers free is taken by its
    // start button, then its close button.
    void SpinOut(SpinLayer& wheel) {
        SpinDataManager* data = SpinDataManager::GetInstance();
        if (!lastWheel) {
            ASSERT_TRUE(RunUntil(
                [&] {
                    return !Screen<SpinLayer>() ||
                           (wheel.IsAnimeDone &&
                            wheel.CurRollState == SpinLayer::RollState::SpinStop);
                },
                10));
            if (!Screen<SpinLayer>()) return;
            const SettlementBetaLayer* end = Settlement();
            engine::SceneObject* table = end ? end->_LayerCtrl->GotoTurntableBt.Get() : nullptr;
            const auto* badge =
                table && table->ChildCount() > 1 && table->Child(1)->ActiveSelf()
                    ? table->Child(1)->GetComponentInChildren<engine::ui::Text>(true)
                    : nullptr;
            lastWheel = Wheel{data->SpinsLeft(), badge ? badge->text : "", 0};
        }
        const bool still =
            wheel.IsAnimeDone && wheel.CurRollState == SpinLayer::RollState::SpinStop;
        engine::SceneObject* start = wheel.CurSpinType == SpinLayer::SpinType::PaySpin
                                         ? wheel.Ctrl->StartBtPay.Get()
                                         : wheel.Ctrl->StartBtFree.Get();
        const bool premium = wheel.CurSpinType == SpinLayer::SpinType::PaySpin;
        const bool offered = premium ? !lastWheel->premiumSpun
                                     : wheel.CurSpinType == SpinLayer::SpinType::FreeSpin &&
                                           data->SpinsLeft() > 0 && data->NextSpinFree();
        engine::SceneObject* press = offered ? start : wheel.Ctrl->CloseBt.Get();
        if (still && press && TopAt(press) == press) {
            if (offered) ++lastWheel->spun;
            if (offered && premium) lastWheel->premiumSpun = true;
            ASSERT_LT(lastWheel->spun, 20) << "the wheel keeps offering spins";
            PressOnScreen(press);
            return;
        }
        rt->Step(1.0 / 30);
    }
    // The pick-a-gift over the level end: one box, then get-all.
    void PickAGift(GameSleltcedGiftLayer& gift) {
        for (GiftPackage& box : gift.packages)
            if (engine::SceneObject* b = box.Btn.Get();
                !box.isOpen && b && TopAt(b) == b && gift.isShuffle) {
                const bool first = std::none_of(gift.packages.begin(), gift.packages.end(),
                                                [](const GiftPackage& p) { return p.isOpen; });
                if (first) {
                    PressOnScreen(b);
                    return;
                }
            }
        if (engine::SceneObject* all = gift.Button_GetAll.Get();
            all && TopAt(all) == all && all->Transform().localScale.x > 0.99f) {
            PressOnScreen(all);
            return;
        }
        rt->Step(1.0 / 30);
    }

    // Plays the current level out with the solver's moves.
    void Solve() {
        LevelManager* lm = LevelManager::Instance();
        for (int move = 0; move < 60 && !lm->CurLevel->IsCompleted(); ++move) {
            const puzzle::PlayPath path = lm->GetResolvePlayPath(*lm->CurLevel);
            ASSERT_FALSE(path.IsEmpty) << "the solver found no move";
            Tap(path.OutIndex);
            Tap(path.IntoIndex);
            ASSERT_TRUE(
                RunUntil([&] { return Play()->CanClick() || lm->CurLevel->IsCompleted(); }, 5));
        }
    }

    std::optional<testsupport::TestRuntime> rt;
    GameFrameWork::AssetHelper::BundleSpriteSource sprites;
};

}  // namespace gametest
