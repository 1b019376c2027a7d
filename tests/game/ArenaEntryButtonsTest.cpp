// The arena's entry button and rank icon on live scene objects: the time texts,
// what a click does with and without a board, and the add-score animation's end.

#include <gtest/gtest.h>

#include <string>

#include "GameStoreFixture.h"
#include "arena/ArenaManager.h"
#include "arena/screens/ArenaEntryButtons.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "settings/LocalizationCtrl.h"
#include "settings/LocalizationManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;

namespace gametest {
namespace {

// Resets the arena and view state around each test, since both live in singletons or statics that
// outlast it, and offers helpers to build a button and a running board.
class ArenaEntryButtonsTest : public GameStoreTest {
  protected:
    ArenaEntryButtonsTest() {
        OpenViewManager::Reset();
        auto* texts = LocalizationManager::GetInstance();
        // Waits at most 10 frames for the language table, because the "Ended" text is looked up in
        // it.
        for (int i = 0; i < 10 && !texts->LanguageConfig; ++i) rt->Step();
    }
    ~ArenaEntryButtonsTest() override {
        // Everything a test may have put on the manager goes back to empty, zero or false, so the
        // next test starts with no player and no board.
        ArenaManager* arena = ArenaManager::GetInstance();
        arena->Player.reset();
        arena->CurLeaderboard.reset();
        arena->RewardLeaderboard.reset();
        arena->TimeLeft = 0;
        arena->CanShowLBEntrance = false;
        arena->InCurLeaderBoard = false;
        OpenViewManager::Reset();
    }
    // The button's parts as its layout gives them; the component comes last.
    engine::SceneObject* Parts(const char* name) {
        // Builds a fresh root on every call, so one test can compare several buttons set up under
        // different arena states.
        engine::SceneObject* root = engine::CreateObject(name);
        root->AddComponent<engine::ui::Button>();
        for (const char* text : {"Time_Text", "Time_Day_Text", "PlayerRank_Text"})
            engine::CreateObject(text, root)->AddComponent<engine::ui::Text>();
        auto* skeleton =
            engine::CreateObject("Icon", root)->AddComponent<engine::anim::SkeletonAnimation>();
        for (const char* animation : {"jian_idle", "daiji", "wancheng"})
            skeleton->DefineAnimation({animation, 0.5f, {}});
        return root;
    }
    static std::string TextOf(const engine::Handle<engine::SceneObject>& o) {
        return o->GetComponent<engine::ui::Text>()->text;
    }
    void Running() {
        // Replaces the current board; a pointer to the earlier one is dangling afterwards.
        auto& board = ArenaManager::GetInstance()->CurLeaderboard;
        board = std::make_unique<ArenaLeaderboard>();
        board->Status = ArenaLeaderboard::InProgress;
    }
};

TEST_F(ArenaEntryButtonsTest, TheTimeLeftShowsAsDaysFromOneDayAndAsAClockBelow) {
    GotoArenaRankBt* icon = Parts("GotoArenaRankBt")->AddComponent<GotoArenaRankBt>();
    ArenaManager* arena = ArenaManager::GetInstance();
    const struct {
        std::int64_t seconds;
        bool dayForm;
        const char* text;
    } cases[] = {{90000, true, "1D1H"},
                 {86400, true, "1D0H"},
                 {86399, false, "23:59:59"},
                 {0, false, "--:--:--"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        arena->TimeLeft = c.seconds;
        // The icon rewrites its texts as frames pass, so the new time needs one step before it can
        // be read.
        rt->Step();
        EXPECT_EQ(icon->Time_Day_Text->ActiveSelf(), c.dayForm);
        EXPECT_EQ(icon->Time_Text->ActiveSelf(), !c.dayForm);
        EXPECT_EQ(TextOf(c.dayForm ? icon->Time_Day_Text : icon->Time_Text), c.text);
    }
    // A finished event shows "Ended" in place of the clock.
    arena->RewardLeaderboard = std::make_unique<ArenaLeaderboard>();
    // 100 s would make a valid clock text, so "Ended" can only come from the reward board that
    // stands without a current one.
    arena->TimeLeft = 100;
    rt->Step();
    EXPECT_EQ(TextOf(icon->Time_Text), LocalizationManager::GetInstance()->GetText("b35"));
    EXPECT_EQ(TextOf(icon->Time_Text), "Ended");
}

// A clock that keeps a key (as a layout may give it) says "Ended" by that key;
// the next event's time is then its own text, which a language switch leaves.
TEST_F(ArenaEntryButtonsTest, AClockThatSaidEndedByItsKeyKeepsTheNextEventsTimeAcrossASwitch) {
    engine::SceneObject* root = Parts("GotoArenaRankBt");
    root->FindChild("Time_Text")->AddComponent<LocalizationCtrl>();
    GotoArenaRankBt* icon = root->AddComponent<GotoArenaRankBt>();
    ArenaManager* arena = ArenaManager::GetInstance();
    arena->RewardLeaderboard = std::make_unique<ArenaLeaderboard>();
    arena->TimeLeft = 100;
    rt->Step();
    EXPECT_EQ(TextOf(icon->Time_Text), "Ended");
    // The finished board goes and a running one comes before the new time is read; 3600 s then
    // gives "01:00:00".
    arena->RewardLeaderboard.reset();
    Running();
    arena->TimeLeft = 3600;
    rt->Step();
    EXPECT_EQ(TextOf(icon->Time_Text), "01:00:00");
    auto* texts = LocalizationManager::GetInstance();
    texts->SwitchLanguage("DE");
    // No frame runs between the switch and this check, so a text rewritten by the switch would
    // show here and could not be covered up by the icon's next update.
    EXPECT_EQ(TextOf(icon->Time_Text), "01:00:00");
    // The language manager is shared between tests, and others compare with English texts such as
    // "Ended".
    texts->SwitchLanguage("EN");
}

TEST_F(ArenaEntryButtonsTest, TheEntryButtonShowsOnlyWhileABoardIsOpenAndHidesOnAClickWithout) {
    ArenaManager* arena = ArenaManager::GetInstance();
    // Visibility is read straight after the component is added, with no frame in between, so each
    // condition gets its own button.
    EXPECT_FALSE(Parts("A")->AddComponent<GotoArenaHomeBt>()->OpenArenaHomeLayerBt->ActiveSelf())
        << "the shipped manager: no board, no button";
    Running();
    EXPECT_FALSE(Parts("B")->AddComponent<GotoArenaHomeBt>()->OpenArenaHomeLayerBt->ActiveSelf())
        << "a running board whose entrance may not show";
    arena->CanShowLBEntrance = true;
    GotoArenaHomeBt* entry = Parts("C")->AddComponent<GotoArenaHomeBt>();
    EXPECT_TRUE(entry->OpenArenaHomeLayerBt->ActiveSelf());
    // The board disappears while the button is still showing. The click is then what notices it:
    // it hides the button and opens no loading layer.
    arena->CurLeaderboard.reset();
    entry->Owner()->GetComponent<engine::ui::Button>()->OnPointerClick({});
    EXPECT_FALSE(entry->OpenArenaHomeLayerBt->ActiveSelf());
    EXPECT_FALSE(OpenViewManager::IsExist("LoadPercentageLayer"));
}

TEST_F(ArenaEntryButtonsTest, TheRankIconWithNoBoardSendsTheTimeOutAndOpensNothing) {
    GotoArenaRankBt* icon = Parts("GotoArenaRankBt")->AddComponent<GotoArenaRankBt>();
    int timeouts = 0;
    MsgCallback<> count([&] { ++timeouts; });
    Messenger::AddListener(GameDef::MSG_ARENA_CLICK_RANKICON_TIMEOUT, count);
    // The click goes through the Button component, so the listener registered by the icon's set-up
    // is tested along with its handler.
    icon->Owner()->GetComponent<engine::ui::Button>()->OnPointerClick({});
    icon->Init();  // a second set-up adds no second listener
    icon->Owner()->GetComponent<engine::ui::Button>()->OnPointerClick({});
    Messenger::RemoveListener(GameDef::MSG_ARENA_CLICK_RANKICON_TIMEOUT, count);
    // Two clicks give two messages; a listener doubled by the second Init would make it three.
    EXPECT_EQ(timeouts, 2);
    // A few frames give a deferred opening time to happen before its absence is checked.
    rt->Run(3);
    EXPECT_FALSE(OpenViewManager::IsExist("ArenaRankLayer"));
}

TEST_F(ArenaEntryButtonsTest, TheEndOfTheAddScoreAnimationEndsTheRankStepOnceAndShowsTheRank) {
    ArenaManager* arena = ArenaManager::GetInstance();
    // Player, rank, time and board are all in place before the icon is added, so its set-up
    // already sees an entered, running event.
    arena->Player = std::make_unique<PlayerInfo>();
    arena->Player->Rank = 12;
    arena->InCurLeaderBoard = true;
    arena->TimeLeft = 3600;
    Running();
    GotoArenaRankBt* icon = Parts("GotoArenaRankBt")->AddComponent<GotoArenaRankBt>();
    int ends = 0;
    MsgCallback<> count([&] { ++ends; });
    Messenger::AddListener(GameDef::MSG_ARENA_RANK_FSM_END, count);
    icon->AddScore();
    EXPECT_FALSE(icon->IsCanShakeSpin) << "no idle animation while adding";
    EXPECT_FALSE(icon->PlayerRank_Text->ActiveSelf());
    // After 0.3 s the animation is still going and nothing may be sent. The further 3 s run well
    // past its end, so a message repeated on a later loop would be counted too.
    rt->RunFor(0.3);
    EXPECT_EQ(ends, 0);
    rt->RunFor(3.0);
    Messenger::RemoveListener(GameDef::MSG_ARENA_RANK_FSM_END, count);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(icon->PlayerRank_Text->ActiveSelf());
    EXPECT_EQ(TextOf(icon->PlayerRank_Text), "12");
}

}  // namespace
}  // namespace gametest
