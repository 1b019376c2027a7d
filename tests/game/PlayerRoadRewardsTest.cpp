// A new player's rewards on the real screens, from a fresh data folder: every
// stage gift and card reward of the tables is drawn with its picture, granted
// once by its collect, and the level end goes on to the next board.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "WholeGame.h"
#include "economy/CoinManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "puzzle/GameMode.h"
#include "remote/MonetizeManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/ProgressRewardBetaManager.h"
#include "settlement/ProgressRewardManager.h"
#include "settlement/SpinDataManager.h"
#include "shell/openview/OpenViewManager.h"
#include "support/TestRuntime.h"

namespace {

using gametest::WholeGame;

// What the player holds of a stage gift's kind (`n` names a skin's index).
int Held(const std::string& kind, int n) {
    static const std::pair<const char*, puzzle::PropType> props[] = {
        {"add", puzzle::PropType::Add},
        {"undo", puzzle::PropType::Undo},
        {"hint", puzzle::PropType::Hint},
        {"shuffle", puzzle::PropType::Shuffle},
        {"faucet", puzzle::PropType::Faucet}};
    for (const auto& [name, type] : props)
        if (kind == name) return PropManager::GetInstance()->GetCount(type);
    if (kind == "coins") return CoinManager::GetInstance()->CoinCount();
    const auto* saved = PlayerSavedSetManager::GetInstance();
    const auto owned = [n](const std::vector<std::string>& states) {
        return n >= 0 && static_cast<size_t>(n) < states.size() && states[n] != "0";
    };
    if (kind == "bottle") return owned(saved->DefaultTubeSkinState);
    if (kind == "background") return owned(saved->DefaultBgSkinState);
    if (kind == "spin") return SpinDataManager::WonSpins();
    ADD_FAILURE() << "a stage gift of unknown kind " << kind;
    return 0;
}

// The screens open and the level end's step, for a message when it stops.
std::string Stopped(WholeGame& game) {
    std::string open;
    for (const auto& [type, view] :
         GameFrameWork::UIHelper::GameUIManager::Instance()->GetAllViewDic())
        if (view) open += view->ViewName() + " ";
    if (const SpinLayer* wheel = WholeGame::Screen<SpinLayer>()) {
        engine::SceneObject* close = wheel->Ctrl->CloseBt.Get();
        engine::SceneObject* top = close ? game.TopAt(close) : nullptr;
        open += "(wheel roll " + std::to_string(static_cast<int>(wheel->CurRollState)) + " type " +
                std::to_string(static_cast<int>(wheel->CurSpinType)) + " still " +
                std::to_string(wheel->IsAnimeDone) + " left " +
                std::to_string(SpinDataManager::GetInstance()->SpinsLeft()) + " close under " +
                (top ? top->Name() : "-") + ") ";
    }
    const SettlementBetaLayer* end = game.Settlement();
    return open + "step " + (end ? std::to_string(static_cast<int>(end->CurAnimeState)) : "-");
}

// The stage gift owed at the level end on screen, collected as a player does;
// the level end then reaches its next-level button with the gift granted once.
void CollectsTheGift(WholeGame& game, const std::array<std::string, 2>& owed) {
    const std::string& kind = owed[0];
    const int n = std::stoi(owed[1]);
    const int before = Held(kind, n);
    const bool skinOwned = (kind == "bottle" || kind == "background") && before;
    game.CollectLevelEnd();
    ASSERT_TRUE(game.SettlementReady())
        << "the level end stopped with a " << kind << " gift: " << Stopped(game);
    ASSERT_TRUE(game.lastCard) << "no " << kind << " card to collect";
    EXPECT_TRUE(game.lastCard->iconDrawn) << kind << ": no picture " << game.lastCard->icon;
    SettlementBetaLayerCtrl* c = game.Settlement()->_LayerCtrl;
    EXPECT_FALSE(c->Box_3->ActiveInHierarchy()) << "the collected " << kind << " card stays";
    if (kind == "spin") {
        ASSERT_TRUE(game.lastWheel) << "the won spin opened no wheel";
        EXPECT_GE(game.lastWheel->offered, n);
        EXPECT_EQ(game.lastWheel->badge, std::to_string(game.lastWheel->offered))
            << "the badge and the wheel disagree";
        EXPECT_GE(game.lastWheel->spun, n) << "the wheel refused the won spin";
        EXPECT_EQ(SpinDataManager::WonSpins(), 0);
    } else if (kind == "bottle" || kind == "background") {
        EXPECT_TRUE(Held(kind, n)) << kind << " " << n << " is not owned";
        (void)skinOwned;
    } else {
        EXPECT_EQ(Held(kind, n), before + n) << kind;
    }
    EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward), "0");
}

// Presses the level end's next-level button as a player and waits for the board.
void GoOn(WholeGame& game, int won) {
    engine::SceneObject* next = game.Settlement()->_LayerCtrl->NormalLevelBtRoot->Child(1);
    // Pop-ups that come once the chain is over (the log-in recommendation
    // after a premium spin, the rate-us of the day) are declined first.
    ASSERT_TRUE(game.RunUntil([&] { return !game.ClosePopUp() && game.TopAt(next) == next; }, 10))
        << "something lies over level " << won << "'s next-level button: " <<
        [&] {
            std::string path;
            for (engine::SceneObject* o = game.TopAt(next); o; o = o->Parent())
                path = o->Name() + "/" + path;
            return path;
        }()
        << " " << Stopped(game);
    game.PressOnScreen(next);
    LevelManager* lm = LevelManager::Instance();
    ASSERT_TRUE(
        game.RunUntil([&] { return game.BoardReady() && lm->CurLevelSerial == won + 1; }, 30))
        << "the next-level button of level " << won << " did not lead to a board";
}

// The states a player meets a stage gift in.
enum class Met {
    NewPlayer,          // monetisation removed as start-up leaves it: no coin bar; the wheel
                        // locked with no spin today
    Monetised,          // the remote switch turns monetisation on: the coin bar shows
    WheelSpentToday,    // an unlocked wheel whose spins of today are spent
    SkinOwned,          // the gift's skin is owned already
    SkinOwnedMonetised  // the same with monetisation on: the gift turns into coins
};

void Meet(Met state, const std::string& kind) {
    if (state == Met::Monetised || state == Met::SkinOwnedMonetised) {
        MonetizeManager::Instance()->SetMonetize(false);
        MonetizeManager::Instance()->CoinToItemNotic = false;
    }
    if (state == Met::WheelSpentToday) {
        SpinDataManager::GetInstance()->PalyerSpinLockState = 1;
        SpinDataManager::GetInstance()->Spinchance = 0;
    }
    if (state == Met::SkinOwned || state == Met::SkinOwnedMonetised) {
        auto* saved = PlayerSavedSetManager::GetInstance();
        if (kind == "bottle") saved->UnlockTubeSkin(1);
        if (kind == "background") saved->UnlockBgSkin(1);
    }
}

// The start-up's first board, with monetisation as start-up leaves it (removed).
bool StartedUp(WholeGame& game) {
    return game.RunUntil(
        [&] {
            return game.BoardReady() && MonetizeManager::HasInstance() &&
                   MonetizeManager::Instance()->IsRemoveMonetiza;
        },
        60);
}

// What the card bar's pick-a-gift can give, all told.
int CardRewardsHeld() {
    return CoinManager::GetInstance()->CoinCount() +
           PropManager::GetInstance()->GetCount(puzzle::PropType::Undo) +
           PropManager::GetInstance()->GetCount(puzzle::PropType::Faucet);
}

// From level 1 to level 101's board: every stage gift and card reward on the
// way is collected. A new player as start-up leaves monetisation (removed: no
// card bar), and one whom the remote switch gives it (the card bar's
// pick-a-gift every ten levels).
class PlayerRoadToLevelOneHundred : public ::testing::TestWithParam<bool> {};

TEST_P(PlayerRoadToLevelOneHundred, CollectsEveryGiftOnTheWayToLevelOneHundredAndOnesBoard) {
    const bool monetised = GetParam();
    testsupport::TempDir data;
    WholeGame game(data.Path());
    ASSERT_TRUE(StartedUp(game));
    if (monetised) Meet(Met::Monetised, "");
    LevelManager* lm = LevelManager::Instance();
    auto* cards = ProgressRewardBetaManager::GetInstance();
    std::set<std::string> kinds;
    int cardRewards = 0;
    for (int level = 1; level <= 100; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        game.WinOnScreen(level);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(game.RunUntil([&] { return game.Settlement() != nullptr; }, 30));
        const auto owed = ProgressRewardManager::GetInstance()->GetRewardDate();
        const bool cardOwed = cards->IsForgerMainReward != 0;
        const int cardHeld = CardRewardsHeld();
        if (owed[0].empty()) {
            game.CollectLevelEnd();
            ASSERT_TRUE(game.SettlementReady()) << "the level end stopped: " << Stopped(game);
            EXPECT_FALSE(game.lastCard) << "a card without a gift";
        } else {
            kinds.insert(owed[0]);
            CollectsTheGift(game, owed);
        }
        if (::testing::Test::HasFatalFailure()) return;
        if (cardOwed) {
            ++cardRewards;
            EXPECT_EQ(cards->IsForgerMainReward, 0) << "the card reward stayed owed";
            EXPECT_GT(CardRewardsHeld(), cardHeld) << "the pick-a-gift gave nothing";
        }
        GoOn(game, level);
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_EQ(lm->CurLevelSerial, 101);
    EXPECT_EQ(kinds, (std::set<std::string>{"add", "background", "bottle", "coins", "faucet",
                                            "hint", "shuffle", "spin", "undo"}));
    // Every ten levels from level 15 on, while the card bar shows.
    EXPECT_EQ(cardRewards, monetised ? 9 : 0);
}

INSTANTIATE_TEST_SUITE_P(Players, PlayerRoadToLevelOneHundred, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Monetised" : "AsStartUpLeavesIt";
                         });

// Each kind of the stage-gift table, in the states a player meets it: its card
// shows its picture, its collect grants it once and the level end goes on.
TEST(PlayerRoadRewards, EveryKindOfStageGiftIsCollectedInEachStateAPlayerMeets) {
    const struct {
        const char* kind;
        int level;  // the level whose win brings it (the start-up table)
        Met state;
        const char* shown;  // the kind the card shows
    } cases[] = {
        {"undo", 10, Met::NewPlayer, "undo"},
        {"undo", 10, Met::Monetised, "undo"},
        {"spin", 20, Met::NewPlayer, "spin"},
        {"spin", 20, Met::Monetised, "spin"},
        {"spin", 20, Met::WheelSpentToday, "spin"},
        {"hint", 30, Met::NewPlayer, "hint"},
        {"hint", 30, Met::Monetised, "hint"},
        {"background", 40, Met::NewPlayer, "background"},
        {"background", 40, Met::Monetised, "background"},
        {"background", 40, Met::SkinOwned, "background"},
        {"background", 40, Met::SkinOwnedMonetised, "coins"},
        {"shuffle", 50, Met::NewPlayer, "shuffle"},
        {"shuffle", 50, Met::Monetised, "shuffle"},
        {"faucet", 60, Met::NewPlayer, "faucet"},
        {"faucet", 60, Met::Monetised, "faucet"},
        {"bottle", 70, Met::NewPlayer, "bottle"},
        {"bottle", 70, Met::Monetised, "bottle"},
        {"bottle", 70, Met::SkinOwned, "bottle"},
        {"bottle", 70, Met::SkinOwnedMonetised, "coins"},
        {"coins", 80, Met::NewPlayer, "coins"},
        {"coins", 80, Met::Monetised, "coins"},
        {"add", 90, Met::NewPlayer, "add"},
        {"add", 90, Met::Monetised, "add"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " in state " +
                     std::to_string(static_cast<int>(c.state)));
        testsupport::TempDir data;
        WholeGame game(data.Path());
        ASSERT_TRUE(StartedUp(game));
        Meet(c.state, c.kind);
        game.PlayLevel(c.level);
        game.WinOnScreen(c.level);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(game.RunUntil([&] { return game.Settlement() != nullptr; }, 30));
        const auto owed = ProgressRewardManager::GetInstance()->GetRewardDate();
        ASSERT_EQ(owed[0], c.shown);
        CollectsTheGift(game, owed);
        if (::testing::Test::HasFatalFailure()) return;
        GoOn(game, c.level);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// A player who quits while a stage gift's card waits for its collect finds the
// gift granted by home at the next start, whatever its kind.
TEST(PlayerRoadRewards, AGiftLeftOnTheLevelEndIsGrantedByHomeAtTheNextStart) {
    const struct {
        const char* kind;
        int level;
    } cases[] = {{"undo", 10},   {"spin", 20},   {"hint", 30},  {"background", 40}, {"shuffle", 50},
                 {"faucet", 60}, {"bottle", 70}, {"coins", 80}, {"add", 90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        testsupport::TempDir data;
        int before = 0, n = 0;
        {
            WholeGame game(data.Path());
            ASSERT_TRUE(game.RunUntil([&] { return game.BoardReady(); }, 60));
            game.PlayLevel(c.level);
            game.WinOnScreen(c.level);
            if (::testing::Test::HasFatalFailure()) return;
            engine::SceneObject* collect = nullptr;
            ASSERT_TRUE(game.RunUntil(
                [&] {
                    const SettlementBetaLayer* end = game.Settlement();
                    collect = end ? end->_LayerCtrl->Box_3_CollectBt.Get() : nullptr;
                    return collect && collect->ActiveInHierarchy();
                },
                30));
            const auto owed = ProgressRewardManager::GetInstance()->GetRewardDate();
            ASSERT_EQ(owed[0], c.kind);
            n = std::stoi(owed[1]);
            before = Held(c.kind, n);
        }  // the player quits here
        WholeGame game(data.Path());
        ASSERT_TRUE(game.RunUntil(
            [&] {
                return game.Home() && game.Home()->ActiveSelf() &&
                       PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward) == "0";
            },
            60))
            << Stopped(game);
        EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward), "0");
        if (std::string_view(c.kind) == "bottle" || std::string_view(c.kind) == "background")
            EXPECT_TRUE(Held(c.kind, n));
        else
            EXPECT_EQ(Held(c.kind, n), before + n);
    }
}

}  // namespace
