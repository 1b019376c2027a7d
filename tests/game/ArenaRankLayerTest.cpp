// The arena rank screen on its packed layout with a board handed to the arena
// manager (no shipped road makes one): the entry timing, the wait for rank
// data, the rows' sprites, the chest panels, the claim, and a look at it drawn
// offscreen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "ScreenPicture.h"
#include "SharedLooks.h"
#include "arena/ArenaManager.h"
#include "arena/screens/ArenaRankLayer.h"
#include "arena/screens/ArenaRankRows.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/GameUIManager.h"
#include "settings/LocalizationManager.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/openview/ScreenRegistry.h"
#include "support/LogLines.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;

namespace gametest {
namespace {

// Builds one board row, with a single Undo as the reward unless told otherwise. The name is "P"
// plus the id, so the player's own row is called "Pme" on the board while the record says "Ann",
// and a test can tell which of the two is shown.
MyRankItem Row(const std::string& uid, int score, int level,
               std::map<std::string, int> reward = {{"Undo", 1}}) {
    MyRankItem r;
    r.UID = uid;
    r.Name = "P" + uid;
    r.Head = "1";
    r.Score = score;
    r.RewardLevel = level;
    r.Reward = std::move(reward);
    return r;
}

// Sets up a player "me" with a rank and two hours left on the clock, but no board; each test
// supplies its own before opening the screen.
class ArenaRankTest : public GameStoreTest {
  protected:
    ArenaRankTest() {
        ScreenRegistry::RegisterBuiltScreens();
        OpenViewManager::Reset();
        auto* texts = LocalizationManager::GetInstance();
        for (int i = 0; i < 10 && !texts->LanguageConfig; ++i) rt->Step();
        ArenaManager* arena = ArenaManager::GetInstance();
        arena->Player = std::make_unique<PlayerInfo>();
        arena->Player->UID = "me";
        arena->Player->Name = "Ann";
        arena->Player->Rank = 2;
        arena->InCurLeaderBoard = true;
        arena->TimeLeft = 7200;
    }
    // Boards, time and flags live on the shared manager and in GameDef, so each is put back here
    // to keep one test's board out of the next.
    ~ArenaRankTest() override {
        ArenaManager* arena = ArenaManager::GetInstance();
        arena->Player.reset();
        arena->CurLeaderboard.reset();
        arena->RewardLeaderboard.reset();
        arena->UseLeaderboard.reset();
        arena->TimeLeft = 0;
        arena->InCurLeaderBoard = false;
        GameDef::CurPlayerData.reset();
        OpenViewManager::Reset();
    }
    // Makes the rows the current board, marked as in progress. Call it before Open.
    void Running(std::vector<MyRankItem> rows) {
        auto board = std::make_shared<ArenaLeaderboard>();
        board->Status = ArenaLeaderboard::InProgress;
        board->Rank = std::move(rows);
        ArenaManager::GetInstance()->CurLeaderboard = board;
    }
    // Steps until the screen exists, 30 times at most, and gives null if it has not come up by
    // then, so callers assert on the result.
    ArenaRankLayer* Open() {
        OpenViewManager::OpenArenaRankLayer();
        for (int i = 0; i < 30 && !View(); ++i) rt->Step();
        return View();
    }
    ArenaRankLayer* View() {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<ArenaRankLayer>()
            .get();
    }
    // Reads the list's cells afresh on each call, in the order the list keeps them. It is empty
    // until the rows have been made, so call it after the entry has started.
    std::vector<ScrollItemCallback_Arena*> Rows(ArenaRankLayer* rank) {
        std::vector<ScrollItemCallback_Arena*> out;
        for (const auto& cell : rank->_LayerCtrl->Source->List()->Cells())
            out.push_back(cell.object->GetComponent<ScrollItemCallback_Arena>());
        return out;
    }
    static std::string Sprite(const engine::Handle<engine::SceneObject>& o) {
        return o->GetComponent<engine::ui::Image>()->sprite;
    }
    // Lets a test name only the last part of a sprite. The length is compared first because the
    // subtraction is unsigned and would wrap for a text shorter than its tail.
    static bool Ends(const std::string& text, const std::string& tail) {
        return text.size() >= tail.size() &&
               text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
    }
    // As a member it is built before the fixture's constructor body runs, so it is in place for
    // the set-up as well as the test.
    testsupport::LogLines log;
};

// Row n enters at n times 0.05 s, the pinned row together with the last row, the bottom 0.05 s
// later, and the unlock comes 0.5 s after that. Three rows give 0.15, 0.20 and 0.70. Twenty rows
// are cut to the page of 8, so the last enters at 0.40, the bottom at 0.45 and the unlock falls at
// 0.95.
TEST(ArenaRankEntryPlan, RowsOfAPageEnterOneAfterTheOtherThenThePinnedRowAndTheBottom) {
    const auto three = ArenaRankLayer::PlanEntry(3, 8);
    ASSERT_EQ(three.rowDelays.size(), 3u);
    EXPECT_FLOAT_EQ(three.rowDelays[0], 0.05f);
    EXPECT_FLOAT_EQ(three.rowDelays[1], 0.10f);
    EXPECT_FLOAT_EQ(three.rowDelays[2], 0.15f);
    EXPECT_FLOAT_EQ(three.pinnedDelay, 0.15f);
    EXPECT_FLOAT_EQ(three.bottomDelay, 0.20f);
    EXPECT_FLOAT_EQ(three.unlockAt, 0.70f);
    const auto full = ArenaRankLayer::PlanEntry(20, 8);
    EXPECT_EQ(full.rowDelays.size(), 8u) << "only the rows of one page";
    EXPECT_FLOAT_EQ(full.unlockAt, 0.95f);
}

TEST_F(ArenaRankTest, ARunningBoardOfThreeRowsEntersAndTheBlockerGoesAfter070Seconds) {
    // Reward levels 1, 4 and 5 cover the three looks tested below: medal and chest, chest alone,
    // and neither.
    Running({Row("a", 30, 1), Row("me", 20, 4), Row("c", 10, 5)});
    ArenaRankLayer* rank = Open();
    ASSERT_TRUE(rank && rank->_LayerCtrl);
    EXPECT_FALSE(rank->_LayerCtrl->ScrollArea->ActiveSelf()) << "hidden until the data arrive";
    Messenger::Broadcast(GameDef::MSG_ARENA_GET_TIME_AND_RANK);  // the manager's answer
    // Frames until the entry starts, then the blocker stays for 0.70 s.
    for (int i = 0; i < 60 && rank->EntryRuns == 0; ++i) rt->Step();
    ASSERT_EQ(rank->EntryRuns, 1);
    ASSERT_EQ(Rows(rank).size(), 3u);
    EXPECT_TRUE(rank->_LayerCtrl->LockObj->ActiveSelf());
    EXPECT_EQ(log.Containing("目前一页的cell有： 3").size(), 1u);
    // The blocker is sampled on both sides of 0.70 s: still there after 0.66, gone after 0.66 +
    // 0.08 = 0.74.
    rt->RunFor(0.66);
    EXPECT_TRUE(rank->_LayerCtrl->LockObj->ActiveSelf());
    rt->RunFor(0.08);
    EXPECT_FALSE(rank->_LayerCtrl->LockObj->ActiveSelf());
    // The blocker goes before the slides are sure to have ended, so half a second more passes
    // before the positions are read.
    rt->RunFor(0.5);
    for (ScrollItemCallback_Arena* row : Rows(rank))
        EXPECT_NEAR(row->Owner()->Transform().anchoredPosition.x, 0, 0.5) << "slid in from 2000";

    // Each row's sprites follow its reward level.
    const struct {
        int absolute;
        bool medal;
        const char* medalSprite;
        bool chest;
        const char* chestSprite;
    } expect[] = {
        {1, true, "1", true, "libao1"}, {2, false, "", true, "libao4"}, {3, false, "", false, ""}};
    for (ScrollItemCallback_Arena* row : Rows(rank)) {
        // AbsoluteIndex counts from 1 and the table from 0. Looking up by index, not by loop
        // order, keeps the check right whatever order the cells come in.
        const auto& e = expect[row->AbsoluteIndex - 1];
        SCOPED_TRACE(row->AbsoluteIndex);
        EXPECT_EQ(row->RankBgImg->ActiveSelf(), e.medal);
        // A sprite is compared only where its object is shown; a hidden one may hold anything.
        if (e.medal) {
            EXPECT_TRUE(Ends(Sprite(row->RankBgImg), e.medalSprite)) << Sprite(row->RankBgImg);
        }
        EXPECT_EQ(row->RewardBoxBg->ActiveSelf(), e.chest);
        if (e.chest) {
            EXPECT_TRUE(Ends(Sprite(row->RewardBoxBg), e.chestSprite)) << Sprite(row->RewardBoxBg);
        }
    }
    // The second row carries the same id as the player record, so it takes its own background and
    // the record's name, while the row above it keeps the other background.
    ScrollItemCallback_Arena* mine = Rows(rank)[1];
    EXPECT_TRUE(Ends(Sprite(mine->CellBgImg), "paiminglv"));
    EXPECT_EQ(mine->CurRankTxt->GetComponent<engine::ui::Text>()->text, "2") << "the record's rank";
    EXPECT_EQ(mine->PlayerNameTxt->GetComponent<engine::ui::Text>()->text,
              "<color=#000000>Ann</color>");
    EXPECT_TRUE(Ends(Sprite(Rows(rank)[0]->CellBgImg), "paiminghuang"));

    ASSERT_TRUE(LoadSharedLooks([&] { rt->Step(); }));
    EXPECT_TRUE(gametest::DrawScreen(rt->Rt(), data.Path(), "ArenaRankLayer.png"));
}

TEST_F(ArenaRankTest, WithNoRowsTheListStaysHiddenAndB235RepeatsEvery10Seconds) {
    // A board exists but has no rows, so the answer broadcast below brings nothing to show and the
    // screen goes on waiting.
    Running({});
    ArenaRankLayer* rank = Open();
    ASSERT_TRUE(rank && rank->_LayerCtrl);
    std::vector<std::string> notices;
    MsgCallback<std::string> notice([&](std::string t) { notices.push_back(t); });
    // Listening starts before the answer is broadcast, so a notice sent at once would be counted
    // and fail the first check.
    Messenger::AddListener(GameDef::MGS_BROADCAST_MESSAGE, notice);
    Messenger::Broadcast(GameDef::MSG_ARENA_GET_TIME_AND_RANK);
    rt->RunFor(9.8);
    EXPECT_TRUE(notices.empty());
    // 9.8 + 0.4 passes the first ten seconds and gives one notice; ten more reach 20.2 s and give
    // the second.
    rt->RunFor(0.4);
    EXPECT_EQ(notices.size(), 1u);
    rt->RunFor(10.0);
    Messenger::RemoveListener(GameDef::MGS_BROADCAST_MESSAGE, notice);
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0], LocalizationManager::GetInstance()->GetText("b235"));
    EXPECT_FALSE(rank->_LayerCtrl->ScrollArea->ActiveSelf());
    // Only a lower bound, because how often the wait logs this line is not part of the check.
    EXPECT_GE(log.Containing("UseLeaderboard error null 重新拉取").size(), 1u);
}

TEST_F(ArenaRankTest, AChestPanelIs150WidePerKindAndShowsAtMostItsSlots) {
    // Three kinds take three slots. In the second row "Add" has a count of 0 and takes none,
    // leaving one slot. The third row has five kinds for four slots.
    Running(
        {Row("a", 30, 1, {{"Undo", 2}, {"Faucet", 1}, {"ShopCoin", 50}}),
         Row("me", 20, 2, {{"Undo", 1}, {"Add", 0}}),
         Row("c", 10, 3, {{"Add", 1}, {"Faucet", 1}, {"Hint", 1}, {"ShopCoin", 1}, {"Undo", 1}})});
    ArenaRankLayer* rank = Open();
    Messenger::Broadcast(GameDef::MSG_ARENA_GET_TIME_AND_RANK);
    rt->RunFor(1.5);
    ASSERT_EQ(Rows(rank).size(), 3u);
    // The width is the slots used times 150: 450, 150 and 600. The height stays at 140 throughout.
    const struct {
        int row;
        int slots;
        float width;
    } cases[] = {{0, 3, 450}, {1, 1, 150}, {2, 4, 600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        ScrollItemCallback_Arena* row = Rows(rank)[static_cast<size_t>(c.row)];
        ArenaRewardDetailCtrl* panel = row->RewardDetailUp.Get();
        ASSERT_NE(panel, nullptr);
        // Filled directly, without a tap, so the sizes can be read while the panel is still
        // closed.
        panel->Fill(row->CellData);
        EXPECT_EQ(panel->SlotsUsed(), c.slots);
        EXPECT_FLOAT_EQ(panel->Slot_Bg->Transform().sizeDelta.x, c.width);
        EXPECT_FLOAT_EQ(panel->Slot_Bg->Transform().sizeDelta.y, 140);
    }
    // Exactly one line shows that the overflow is reported for the third row alone, and that no
    // panel was filled before this loop.
    EXPECT_EQ(log.Containing("more reward kinds than slots").size(), 1u) << "the fifth kind";
    // A tap on a chest opens one panel; a second tap closes it.
    ScrollItemCallback_Arena* first = Rows(rank)[0];
    first->ClickRewardBox();
    // Which of the two panels opens is left free; the test asks only that it is one and not both.
    const bool up = first->RewardDetailUp->IsOpen(), down = first->RewardDetailDown->IsOpen();
    EXPECT_NE(up, down);
    first->ClickRewardBox();
    // Closing may take a moment, so the panels are read 0.3 s after the second tap.
    rt->RunFor(0.3);
    EXPECT_FALSE(first->RewardDetailUp->IsOpen() || first->RewardDetailDown->IsOpen());
}

TEST_F(ArenaRankTest, AClaimedLevelOutside1To4LeavesTheArenaAtOnce) {
    // 0 and 5 are the nearest values on either side of the range from 1 to 4.
    for (int level : {0, 5}) {
        SCOPED_TRACE(level);
        auto reward = std::make_shared<ArenaLeaderboard>();
        reward->Status = ArenaLeaderboard::Finish;
        reward->Rank = {Row("me", 20, level)};
        ArenaManager::GetInstance()->RewardLeaderboard = reward;
        // These flags start opposite to what is expected afterwards, so the checks below can only
        // pass if the claim changes them.
        ArenaManager::GetInstance()->Player->InArenaLayer = true;
        ArenaManager::GetInstance()->IsOpenArenaLevel = true;
        GameDef::isClearAniDone = false;
        ArenaRankLayer* rank = Open();
        ASSERT_TRUE(rank);
        ASSERT_TRUE(GameDef::CurPlayerData);
        // The message types are spelled out because a braced list gives template deduction nothing
        // to work from.
        Messenger::Broadcast<int, std::map<std::string, int>>(GameDef::MSG_ARENA_RANK_CLAIM_REWARD,
                                                              level, {{"Undo", 1}});
        rt->Run(3);
        EXPECT_FALSE(OpenViewManager::IsExist("ArenaRankLayer"));
        // No reward box may open for such a level, even though the claim carries an Undo.
        EXPECT_FALSE(OpenViewManager::IsExist("GeneralRewardBoxLayer"));
        EXPECT_FALSE(ArenaManager::GetInstance()->IsOpenArenaLevel);
        EXPECT_FALSE(ArenaManager::GetInstance()->Player->InArenaLayer);
        EXPECT_TRUE(GameDef::isClearAniDone);
        EXPECT_TRUE(GameDef::isHomeAniDone);
        // The loading cover is closed here so that the second round does not start underneath it.
        OpenViewManager::CloseLoadPercentageLayer();
        rt->Run(3);
    }
}

}  // namespace
}  // namespace gametest
