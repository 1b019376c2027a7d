// The extra level reward from a won level to the level-complete screen's next
// step: the remote row pays at the win, the level-complete screen's entry
// fills and opens the reward box from its animation, the coins fly onto the
// bars, and the screen goes on when the box says so. Real screens and
// managers throughout, under the hand-driven clock.

#include <algorithm>
#include <string>
#include <vector>

#include "GameLayerTestSupport.h"
#include "economy/CoinManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "framework/CSVTable.h"
#include "framework/GameDef.h"
#include "framework/MsgBaseComponent.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/PropManager.h"
#include "remote/CloudCtrlManager.h"
#include "rewardbox/GeneralRewardBoxLayer.h"
#include "settlement/GotoExtraRewardBt.h"
#include "settlement/SettlementBetaLayer.h"
#include "settlement/SettlementNeighbours.h"
#include "support/LogLines.h"

namespace playtest {
namespace {

using GameFrameWork::GameDef;
using State = SettlementBetaLayer::AnimeState;

// The play screen's neighbours, but the won level asks the real remote control.
struct ExtraRewardNeighbours : RecordingNeighbours {
    // Notes the call like the other recorded ones, then names the base PlayNeighbours explicitly
    // so that the win reaches the real reward code and pays out.
    void TryGetExtraReward() override {
        Note("TryGetExtraReward");
        play::PlayNeighbours::TryGetExtraReward();
    }
};

// Fixture for the whole road from win to level-complete screen. Much of the state it touches sits
// in singletons and GameDef statics, so the constructor sets known values and the destructor puts
// the reward flags back for the next test.
class ExtraRewardRoadTest : public GameLayerTest {
  protected:
    ExtraRewardRoadTest() {
        auto rec = std::make_unique<ExtraRewardNeighbours>();
        // The raw pointer is taken before the move below hands ownership to Install; afterwards
        // rec is empty.
        neighbours = rec.get();
        neighbours->forwardSettlement = true;
        play::PlayNeighbours::Install(std::move(rec));
        settlement::SettlementNeighbours::Install(nullptr);
        ScreenRegistry::RegisterBuiltScreens();
        for (const char* bundle : {"general", "frameworkdependencies"}) Load(bundle);
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->Init();
        PropManager::GetInstance()->Init();
        RunUntil([] { return !PropManager::GetInstance()->PropCountDic.empty(); }, 600);
        cc = CloudCtrlManager::GetInstance();
        // The shipped rows arrive a few frames in; the tests' rows replace them.
        RunUntil([&] { return !cc->ExtraRewardDic_CC.empty(); }, 600);
        GameDef::MyRewardBoxType = ReawrdBoxType::None;
        GameDef::SmallRewardBoxScale_Extra = {};
        CoinManager::GetInstance()->CoinsOffest = 0;
        // Every coin check counts from these 500: a paid reward of 100 gives 600, an unpaid one
        // leaves 500.
        CoinManager::GetInstance()->SetCoinCount(500);
        Levels(std::vector<std::string>(30, kOneMove));
        auto* ear = engine::CreateObject("Ear")->AddComponent<GameFrameWork::MsgBaseComponent>();
        // Counts the messages instead of setting a flag, so a test can tell one finish from two.
        ear->AddListener(GameDef::MSG_EXTRAREWARD_FINISHED,
                         GameFrameWork::MsgCallback<>([this] { ++finished; }));
    }
    ~ExtraRewardRoadTest() override {
        cc->SetExtraReward(false);
        cc->IsShowExtraReward = cc->IsPlayExtraRewardAni = false;
        GameDef::MyRewardBoxType = ReawrdBoxType::None;
    }

    void Load(const std::string& bundle) {
        using GameFrameWork::AssetHelper::AssetManager;
        bool loaded = false;
        const std::string key = AssetManager::BundleKey(bundle, bundle);
        // The callback reports bundle names, so it is matched against the wanted key; |= keeps a
        // match once seen, even when another name is reported later.
        AssetManager::GetInstance()->LoadAssetBundle(
            bundle, bundle, [&](const std::string& name) { loaded |= name == key; });
        // ASSERT leaves only this helper, but the fatal failure it records in the constructor
        // keeps gtest from running the test body.
        ASSERT_TRUE(RunUntil([&] { return loaded; }, 600)) << bundle;
    }
    // The remote row: from level `start`, every `loop` levels, paid `target` levels in.
    void Row(int start, int loop, int target, const std::string& kind, int num) {
        // Builds a table of one header and one row: Row(10, 10, 3, "coins", 100) gives
        // "1,10,10,3,coins,100".
        cc->LoadExtarRewardConfig(*GameFrameWork::CSVTable::CreateTable(
            "t", "ID,StartLevel,Loop,TargetLevel,type,num\n1," + std::to_string(start) + "," +
                     std::to_string(loop) + "," + std::to_string(target) + "," + kind + "," +
                     std::to_string(num) + "\n"));
        // Row always switches the feature on, so a test that wants it off must call
        // SetExtraReward(false) after Row.
        cc->SetExtraReward(true);
    }
    // Plays the one move of the level; runs until the level-complete screen is up.
    void Win() {
        ASSERT_NE(Open(), nullptr);
        TapBottle(0);
        TapBottle(1);
        ASSERT_TRUE(RunUntil([&] { return Settlement() != nullptr; }, 600))
            << "the won level did not open the level-complete screen";
    }
    // Looked up afresh on each call, and null while the screen is not up. Tests wait on that
    // change, so don't keep the pointer across steps.
    SettlementBetaLayer* Settlement() const {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<SettlementBetaLayer>()
            .get();
    }
    GeneralRewardBoxLayer* Box() const {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<GeneralRewardBoxLayer>()
            .get();
    }
    // Goes through Settlement() without a null check: call it only after Win() has brought the
    // screen up.
    engine::SceneObject* Entry() const { return Settlement()->_LayerCtrl->GotoExtraReward.Get(); }
    bool Fixed(int steps) {
        for (int i = 0; i < steps; ++i) rt.Step(0.02);
        return true;
    }
    template <class F>
    bool FixedUntil(F condition, int steps) {
        // The condition is tested before each step, so nothing advances when it already holds, and
        // once more after the last step. 600 steps are 12 s of game time.
        for (int i = 0; i < steps && !condition(); ++i) rt.Step(0.02);
        return condition();
    }
    std::vector<std::string> Steps() const {
        std::vector<std::string> out;
        // Cuts off the prefix, so "SettlementBetaLayer step ExtraReward" becomes "ExtraReward".
        // The list holds all steps logged so far, in log order, not just the current one.
        for (const auto& l : log.Containing("SettlementBetaLayer step "))
            out.push_back(l.substr(std::string("SettlementBetaLayer step ").size()));
        return out;
    }
    static bool Has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }

    CloudCtrlManager* cc = nullptr;
    int finished = 0;
    testsupport::LogLines log;
};

TEST_F(ExtraRewardRoadTest, AnEarnedRewardFillsTheEntryOpensTheBoxFliesAndTheScreenGoesOn) {
    Row(10, 10, 3, "coins", 100);
    AtLevel(13);  // level 13 is three levels into the cycle from 10: the reward's level
    auto* coins = CoinManager::GetInstance();
    Win();
    EXPECT_EQ(coins->CoinCount(), 600) << "the reward is paid at the win";
    EXPECT_EQ(coins->CoinsOffest, 100) << "and held off the bars until its flight";
    EXPECT_TRUE(cc->IsPlayExtraRewardAni);

    ASSERT_NE(Entry(), nullptr);
    auto* entry = Entry()->GetComponent<GotoExtraRewardBt>();
    ASSERT_NE(entry, nullptr) << "the level-complete screen carries the entry";
    EXPECT_TRUE(Entry()->ActiveSelf()) << "the entry shows after the earning level";

    // Stops on the first step that has a box, so the checks below see the state at its opening.
    ASSERT_TRUE(FixedUntil([&] { return Box() != nullptr; }, 600)) << "no reward box opened";
    EXPECT_EQ(GameFrameWork::SceneObjectHelper::FindTheChildNode(Entry(), "ValueTxt")
                  ->GetComponent<engine::ui::Text>()
                  ->text,
              "3/3");
    EXPECT_NEAR(entry->Rate.Get()->Value(), 1, 1e-4) << "the bar filled before the box";
    EXPECT_EQ(Steps().back(), "ExtraReward") << "the screen waits at its extra-reward step";
    EXPECT_FALSE(Entry()->ActiveSelf()) << "the entry hides once the box opens";
    EXPECT_FALSE(cc->IsPlayExtraRewardAni || cc->IsShowExtraReward);
    EXPECT_EQ(GameDef::SmallRewardBoxScale_Extra, (engine::Vector3{0.48f, 0.48f, 0.48f}));
    EXPECT_EQ(Box()->Source, ReawrdBoxType::ExtraReward);
    // Must be an ASSERT, as the next lines index element 0.
    ASSERT_EQ(Box()->Rewards.size(), 1u);
    EXPECT_EQ(Box()->Rewards[0].name, "coins");
    EXPECT_EQ(Box()->Rewards[0].count, "100");
    // 600 owned less the 100 held back leaves 500 on the bars.
    EXPECT_EQ(coins->ShownCoins(), 500) << "the bars leave the reward out while it is shown";

    ASSERT_TRUE(FixedUntil([&] { return Box()->CanCollect; }, 300));
    Tap(Box()->_LayerCtrl->CollectBt.Get());
    EXPECT_EQ(coins->ShownCoins(), 600) << "the collect lets the coins onto the bars";
    // The collect alone does not send the finished message; it comes with the box's close.
    EXPECT_EQ(finished, 0);
    ASSERT_TRUE(FixedUntil([&] { return Box() == nullptr; }, 300)) << "the box stays open";
    EXPECT_EQ(finished, 1) << "the box's close says the extra reward is done";
    EXPECT_EQ(coins->CoinCount(), 600) << "nothing is paid twice";

    ASSERT_TRUE(FixedUntil([&] { return Settlement()->CurAnimeState == State::Done; }, 500));
    // Kept in one local, because each Steps() call returns a new vector and the iterators below
    // must belong to the same one.
    const auto steps = Steps();
    const auto at = std::find(steps.begin(), steps.end(), "ExtraReward");
    ASSERT_NE(at, steps.end());
    // Guards the dereference of at + 1, which would be the end if the screen had stopped at its
    // extra-reward step.
    ASSERT_NE(at + 1, steps.end());
    EXPECT_EQ(*(at + 1), "CollectSpin") << "the screen goes on after the box";
}

TEST_F(ExtraRewardRoadTest, AnEarningLevelWhoseRecordNamesTheNextCycleShowsNoNegativeCount) {
    // Earned at 15 of the cycle from 10: the record moves on to the cycle from 20.
    Row(10, 10, 5, "coins", 100);
    AtLevel(15);
    Win();
    EXPECT_EQ(cc->CurExtraReward.startLevel, 20);
    ASSERT_TRUE(FixedUntil([&] { return Box() != nullptr; }, 600));
    // Level 15 measured from the new start would be 15 - 20 = -5; the label is expected to hold at
    // 0.
    EXPECT_EQ(GameFrameWork::SceneObjectHelper::FindTheChildNode(Entry(), "ValueTxt")
                  ->GetComponent<engine::ui::Text>()
                  ->text,
              "0/5");
    ASSERT_TRUE(FixedUntil([&] { return Box()->CanCollect; }, 300));
    Tap(Box()->_LayerCtrl->CollectBt.Get());
    ASSERT_TRUE(FixedUntil([&] { return Box() == nullptr; }, 300));
    // The moved record must not disturb the rest: one finish, and 500 + 100 coins.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), 600);
}

TEST_F(ExtraRewardRoadTest, ALevelOnTheWayFillsTheBarAndGoesOnWithoutABox) {
    // The cycle from 10 pays at 15: level 12 is two levels along the bar.
    Row(10, 10, 5, "faucet", 1);
    AtLevel(12);
    // Read before the win, so that a faucet paid out too early would show up in the comparison at
    // the end.
    const int faucets = PropManager::GetInstance()->GetCount(puzzle::PropType::Faucet);
    Win();
    EXPECT_TRUE(cc->IsShowExtraReward);
    EXPECT_FALSE(cc->IsPlayExtraRewardAni);
    auto* entry = Entry()->GetComponent<GotoExtraRewardBt>();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(Entry()->ActiveSelf());
    auto text = [&] {
        return GameFrameWork::SceneObjectHelper::FindTheChildNode(Entry(), "ValueTxt")
            ->GetComponent<engine::ui::Text>()
            ->text;
    };
    // Level 12 is 12 - 10 = 2 along, so the entry starts at 1 and moves to 2 when its step runs.
    EXPECT_EQ(text(), "1/5") << "set up one level short of the win";
    ASSERT_TRUE(FixedUntil([&] { return Has(Steps(), "ExtraReward"); }, 600));
    EXPECT_EQ(text(), "2/5");
    // 10 steps are 0.2 s, well inside the fill; the 40 steps allowed next bring the total to 1 s,
    // past its end.
    Fixed(10);
    EXPECT_EQ(finished, 0) << "the bar fills over 0.6 s before the step ends";
    EXPECT_TRUE(FixedUntil([&] { return finished == 1; }, 40));
    // 2 of 5 levels is 0.4 of the bar.
    EXPECT_NEAR(entry->Rate.Get()->Value(), 0.4f, 1e-4);
    ASSERT_TRUE(FixedUntil([&] { return Settlement()->CurAnimeState == State::Done; }, 500));
    EXPECT_EQ(Box(), nullptr) << "no box on the way";
    EXPECT_TRUE(Has(Steps(), "CollectSpin"));
    EXPECT_EQ(PropManager::GetInstance()->GetCount(puzzle::PropType::Faucet), faucets);
    EXPECT_FALSE(cc->IsShowExtraReward);
}

TEST_F(ExtraRewardRoadTest, SwitchedOffRemotelyTheStepPassesAtOnce) {
    Row(10, 10, 5, "coins", 100);
    // The row would pay at level 15 (10 + 5), so the unchanged 500 coins come from the switch
    // alone.
    cc->SetExtraReward(false);
    AtLevel(15);
    Win();
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), 500);
    EXPECT_FALSE(Entry()->ActiveSelf());
    ASSERT_TRUE(FixedUntil([&] { return Settlement()->CurAnimeState == State::Done; }, 800));
    EXPECT_EQ(Box(), nullptr);
    // The screen reached Done without this message, so with nothing due it does not wait for one.
    EXPECT_EQ(finished, 0) << "nothing was due, so nothing had to finish";
}

}  // namespace
}  // namespace playtest
