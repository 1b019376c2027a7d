// The spin wheel's screen on the real screen stack with the shipped wheel table:
// the ring's turn, the first-spin and video rules, the face exchange and the
// run-out cover, driven frame by frame.

#include <algorithm>

#include "GameLayerTestSupport.h"
#include "economy/CoinManager.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/SpriteSource.h"
#include "engine/ui/Graphic.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/BundleSpriteSource.h"
#include "native/DesktopSdk.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/SpinDataManager.h"
#include "settlement/SpinLayer.h"
#include "shell/DataManager.h"

using namespace playtest;
using GameFrameWork::Messenger;
using GameFrameWork::MsgCallback;
using Roll = SpinLayer::RollState;
using Type = SpinLayer::SpinType;

namespace {

class SpinLayerTest : public GameLayerTest {
  protected:
    SpinLayerTest() {
        ScreenRegistry::RegisterBuiltScreens();
        // The screens' root (where flies are made) comes from the start-up bundle.
        bool loaded = false;
        GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadAssetBundle(
            "frameworkdependencies", "frameworkdependencies",
            [&](const std::string&) { loaded = true; });
        RunUntil([&] { return loaded; }, 600);
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->Init();
        spin = SpinDataManager::GetInstance();
        RunUntil([&] { return !spin->AssetLoading; }, 600);
        spin->SetSpinDataFromCSV();  // the shipped wheel
        RunUntil([&] { return !spin->AssetLoading && spin->PayName.size() == 6; }, 600);
        spin->PalyerSpinLockState = 1;
        Messenger::AddListener("MSG_CLOSE_TURNTABLE", closedHeard);
        Messenger::AddListener<std::string>("MGS_BROADCAST_MESSAGE", toastHeard);
    }
    ~SpinLayerTest() override {
        Messenger::RemoveListener("MSG_CLOSE_TURNTABLE", closedHeard);
        Messenger::RemoveListener<std::string>("MGS_BROADCAST_MESSAGE", toastHeard);
    }
    SpinLayer* Layer() const {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<SpinLayer>().get();
    }
    // Opens the wheel and lets its entry end.
    SpinLayer* Open(int chances) {
        spin->Spinchance = chances;
        OpenViewManager::OpenSpinLayer();
        RunUntil([&] { return Layer() && Layer()->IsAnimeDone; }, 600);
        return Layer();
    }
    void VideoReady(bool ready) {
        native::DesktopSdk::Current()->Answer("iCSRVG", std::int32_t{ready ? 1 : 0});
    }
    void Press(const engine::Handle<engine::SceneObject>& o) { Tap(o.Get()); }
    // Lets a started roll turn, stop and play its prize.
    bool RunToStand(int frames = 1200) {
        return RunUntil([&] { return !Layer() || Layer()->CurRollState != Roll::SpinRunning; },
                        frames);
    }

    SpinDataManager* spin = nullptr;
    int closed = 0;
    std::vector<std::string> toasts;
    MsgCallback<> closedHeard{[this] { ++closed; }};
    MsgCallback<std::string> toastHeard{[this](std::string t) { toasts.push_back(t); }};
};

TEST_F(SpinLayerTest, RingsTurnSevenToEightTimesOntoTheTargetSlot) {
    for (int t = 0; t < 8; ++t) EXPECT_FLOAT_EQ(SpinLayer::TargetAngle(8, t), -(2520.0f + 45 * t));
    for (int t = 0; t < 6; ++t) EXPECT_FLOAT_EQ(SpinLayer::TargetAngle(6, t), -(2520.0f + 60 * t));

    SpinLayer* layer = Open(6);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->CurRollState, Roll::SpinStop);
    engine::SceneObject* ring = layer->Ctrl->FreeSpinList.Get();
    ring->Transform().localRotation = -2565;  // an earlier spin's rest, 315 degrees
    layer->testRewardId = 0;                  // coins
    const int coins = CoinManager::GetInstance()->CoinCount();
    Press(layer->Ctrl->StartBtFree);
    EXPECT_EQ(layer->CurRollState, Roll::SpinRunning);
    rt.RunFor(5.0);
    const float midway = ring->Transform().localRotation;
    EXPECT_LT(midway, 315.0f);
    EXPECT_GT(midway, -2520.0f);
    rt.RunFor(5.1);
    EXPECT_FLOAT_EQ(ring->Transform().localRotation, SpinLayer::TargetAngle(8, 0));
    ASSERT_TRUE(RunToStand());
    EXPECT_EQ(spin->Spinchance, 5) << "the day's first spin spends its free chance";
    EXPECT_EQ(spin->DailySpinChance, 1);
    EXPECT_GT(CoinManager::GetInstance()->CoinCount(), coins);
    EXPECT_EQ(layer->CurRollState, Roll::SpinStop);
}

TEST_F(SpinLayerTest, AVideoSpinWaitsTenChecksThenGivesUpWithoutSpendingAChance) {
    VideoReady(false);
    SpinLayer* layer = Open(3);
    ASSERT_NE(layer, nullptr);
    Press(layer->Ctrl->StartBtFree);
    EXPECT_EQ(layer->CurRollState, Roll::SpinFreeLoading);
    EXPECT_EQ(layer->CurStartBtnState, SpinLayer::StartBtnState::FreeLoading);
    rt.RunFor(13.0);
    EXPECT_EQ(layer->CurRollState, Roll::SpinFreeLoading) << "still checking after 13 s";
    rt.RunFor(3.0);
    EXPECT_EQ(layer->CurRollState, Roll::SpinStop);
    EXPECT_EQ(layer->CurStartBtnState, SpinLayer::StartBtnState::FreeDefault);
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), LocalizationManager::Instance()->GetText("b26"));
    EXPECT_EQ(spin->Spinchance, 3);

    // A video that turns up during the wait is shown and, watched, rolls the wheel
    // (onto coins: an upgrade slot would keep the chance).
    const auto coins = std::find(spin->FreeName.begin(), spin->FreeName.end(), "coins");
    ASSERT_NE(coins, spin->FreeName.end());
    layer->testRewardId = static_cast<int>(coins - spin->FreeName.begin());
    Press(layer->Ctrl->StartBtFree);
    rt.RunFor(2.0);
    VideoReady(true);
    ASSERT_TRUE(RunUntil([&] { return layer->CurRollState == Roll::SpinRunning; }, 600));
    ASSERT_TRUE(RunToStand());
    EXPECT_EQ(spin->Spinchance, 2);
}

TEST_F(SpinLayerTest, TheUpgradeSpinSwapsToThePremiumWheelAndCloseSwapsBack) {
    SpinLayer* layer = Open(6);
    ASSERT_NE(layer, nullptr);
    const int upgrade = 4;  // "upgradeSpin" in the shipped table
    ASSERT_EQ(spin->FreeName[upgrade], "upgradeSpin");
    layer->testRewardId = upgrade;
    Press(layer->Ctrl->StartBtFree);
    ASSERT_TRUE(RunUntil([&] { return layer->CurSpinType == Type::PaySpin; }, 1500));
    EXPECT_EQ(layer->CurRollState, Roll::SpinStop);
    EXPECT_EQ(spin->Spinchance, 6) << "the upgrade spin spends no chance";
    EXPECT_EQ(spin->IsUsedUpgradeSpin, SpinDataManager::USED);
    EXPECT_TRUE(layer->Ctrl->PaySpinList->ActiveSelf());
    EXPECT_FALSE(layer->Ctrl->FreeSpinList->ActiveSelf());

    // A premium prize, then close: back to the free face, the screen stays.
    const int coins = CoinManager::GetInstance()->CoinCount();
    Press(layer->Ctrl->StartBtPay);
    Press(layer->Ctrl->CloseBt);
    EXPECT_EQ(layer->CurSpinType, Type::PaySpin) << "close is ignored while the wheel turns";
    ASSERT_TRUE(RunToStand());
    EXPECT_TRUE(spin->UnCollectSpinRewardData.empty()) << "seen once its fly starts";
    const bool coinPrize = spin->PayName[static_cast<size_t>(layer->RewardID)] == "coins";
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount() > coins, coinPrize);
    Press(layer->Ctrl->CloseBt);
    ASSERT_TRUE(RunUntil([&] { return layer->CurSpinType == Type::FreeSpin; }, 600));
    EXPECT_EQ(Layer(), layer);
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(layer->Ctrl->FreeSpinList->ActiveSelf());
    EXPECT_FALSE(layer->Ctrl->PaySpinList->ActiveSelf());
}

TEST_F(SpinLayerTest, ASpentDayShowsTheCoverAndAStartThenCloses) {
    SpinLayer* layer = Open(0);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(RunUntil([&] { return layer->CurSpinType == Type::RunOutChanceSpin; }, 300));
    EXPECT_TRUE(layer->Ctrl->RunoutChanceSpin->ActiveSelf());
    EXPECT_FALSE(layer->Ctrl->FreeSpinList->ActiveSelf());
    EXPECT_EQ(layer->CurLedState, SpinLayer::LedState::ChanceRunOut);
    const std::string text = layer->Ctrl->RunoutChanceSpin->GetComponent<engine::ui::Text>()->text;
    EXPECT_EQ(text.size(), 8u) << text;  // hh:mm:ss
    // The cover shows what each segment holds, from the wheel's table.
    engine::SceneObject* prizes =
        layer->Ctrl->RunoutChanceSpin_Bg->FindChild(SpinLayer::CoverPrizesName);
    ASSERT_NE(prizes, nullptr);
    EXPECT_TRUE(prizes->ActiveInHierarchy());
    GameFrameWork::AssetHelper::BundleSpriteSource sprites;
    for (int i = 0; i < SpinDataManager::FreeItemNum; ++i) {
        SCOPED_TRACE(i);
        engine::SceneObject* slot = prizes->FindChild("free" + std::to_string(i));
        ASSERT_NE(slot, nullptr);
        const auto s = static_cast<size_t>(i);
        const std::string& item = spin->FreeName[s];
        const bool top = spin->FreeLevel[s] == SpinDataManager::LevelCount;
        auto* icon = slot->Child(SpinLayer::Icon)->GetComponent<engine::ui::Image>();
        EXPECT_EQ(icon->sprite, top ? "upgradeSpin_big" : item + "_big");
        engine::render::SpriteImage art;
        EXPECT_TRUE(sprites.Find(icon->sprite, art)) << icon->sprite;
        EXPECT_FLOAT_EQ(icon->color.a, 1);
        EXPECT_TRUE(slot->Child(SpinLayer::Icon)->ActiveInHierarchy());
        const std::string count =
            slot->Child(SpinLayer::Label)->GetComponent<engine::ui::Text>()->text;
        const bool counted = item != "upgradeReward" && item != "upgradeSpin";
        EXPECT_EQ(count, counted
                             ? (CoinManager::GetInstance()->Switch ? "" : "x") + spin->FreeCount[s]
                             : "");
    }
    Press(layer->Ctrl->StartBtFree);
    ASSERT_TRUE(RunUntil([&] { return Layer() == nullptr; }, 300));
    EXPECT_EQ(closed, 1);
}

// A spin won elsewhere (a stage gift) counts on the wheel with today's, and
// goes first, free: no video, today's chances kept.
TEST_F(SpinLayerTest, AWonSpinCountsWithTodaysAndIsSpentFirstWithoutAVideo) {
    VideoReady(false);
    PlayerSavedSetManager::GetInstance()->SetTurntableChance(1);
    for (const int today : {3, 0}) {
        SCOPED_TRACE(today);
        SpinLayer* layer = Open(today);
        ASSERT_NE(layer, nullptr);
        ASSERT_TRUE(RunUntil([&] { return layer->CurRollState == Roll::SpinStop; }, 300));
        EXPECT_EQ(spin->SpinsLeft(), today + 1);
        EXPECT_EQ(layer->CurSpinType, Type::FreeSpin) << "the run-out cover hides a won spin";
        EXPECT_FALSE(layer->Ctrl->StartBtFree->Child(2)->ActiveSelf()) << "a video is asked for";
        const auto coins = std::find(spin->FreeName.begin(), spin->FreeName.end(), "coins");
        ASSERT_NE(coins, spin->FreeName.end());
        layer->testRewardId = static_cast<int>(coins - spin->FreeName.begin());
        Press(layer->Ctrl->StartBtFree);
        EXPECT_EQ(layer->CurRollState, Roll::SpinRunning) << "the won spin waits for a video";
        ASSERT_TRUE(RunToStand());
        EXPECT_EQ(SpinDataManager::WonSpins(), 0);
        EXPECT_EQ(spin->Spinchance, today) << "today's chances paid for the won spin";
        Press(layer->Ctrl->CloseBt);
        ASSERT_TRUE(RunUntil([&] { return Layer() == nullptr; }, 300));
        PlayerSavedSetManager::GetInstance()->SetTurntableChance(1);
    }
}

TEST_F(SpinLayerTest, ARefusedPrizeLetsTheWheelStandAgain) {
    SpinLayer* layer = Open(2);
    ASSERT_NE(layer, nullptr);
    spin->FreeName[1] = "gems";  // no such prize
    layer->testRewardId = 1;
    Messenger::Broadcast(GameFrameWork::GameDef::MSG_TABLE_VEDIOSPIN);
    ASSERT_TRUE(RunToStand());
    EXPECT_EQ(layer->CurRollState, Roll::SpinStop);
    EXPECT_EQ(spin->Spinchance, 2) << "nothing granted, nothing spent";
    Press(layer->Ctrl->CloseBt);
    ASSERT_TRUE(RunUntil([&] { return Layer() == nullptr; }, 300));
    EXPECT_EQ(closed, 1);
}

// Midnight passes with the wheel open: the clock over every screen leaves the
// refresh to the wheel, which plays it on the free wheel and over the run-out
// cover alike, and nothing tells the screens beneath to open a wheel. The wheel
// then settles on what the new day gives: the run-out cover with its countdown
// when no spin is left, the free wheel when spins won elsewhere wait.
TEST_F(SpinLayerTest, TheDayRefreshPlaysOnTheOpenWheelWithOrWithoutChancesLeft) {
    DataManager::GetInstance()->OffsetTime = engine::DateTime::Now().AddDays(1);
    OpenViewManager::OpenBroadcastLayer();
    ASSERT_TRUE(RunUntil([] { return OpenViewManager::IsExist("BroadcastLayer"); }, 600));
    int unlocks = 0;
    MsgCallback<> unlocked([&unlocks] { ++unlocks; });
    Messenger::AddListener(GameFrameWork::GameDef::MSG_UNLOCK_SPIN, unlocked);
    const bool wheelOn = spin->Switch;
    struct Case {
        int chances;
        const char* won;  // the saved spins won elsewhere
        bool cover;       // where the wheel settles
    };
    for (const Case c : {Case{3, "0", true}, Case{0, "0", true}, Case{0, "2", false}}) {
        SCOPED_TRACE(std::to_string(c.chances) + " chances, won " + c.won);
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::SpinNum, c.won);
        // The clock runs the refresh only on a switched-on, unlocked wheel, and only
        // such a wheel gives today's chances.
        spin->Switch = true;
        spin->PalyerSpinLockState = 1;
        SpinLayer* layer = Open(c.chances);
        ASSERT_NE(layer, nullptr);
        const bool spinsBefore = spin->SpinsLeft() > 0;
        const Type standing = spinsBefore ? Type::FreeSpin : Type::RunOutChanceSpin;
        ASSERT_TRUE(RunUntil(
            [&] { return layer->CurSpinType == standing && layer->CurRollState == Roll::SpinStop; },
            300));
        spin->IsNotifiedPlayer = false;
        DataManager::GetInstance()->OffsetTime = engine::DateTime::Now().AddSeconds(1);
        ASSERT_TRUE(RunUntil([&] { return layer->CurRollState == Roll::SpinExchange; }, 300))
            << "the open wheel took the refresh";
        EXPECT_EQ(spin->IsPlayerReflashReward, 2);
        // Past every animation of the refresh and of the cover after it.
        rt.RunFor(8.0);
        ASSERT_EQ(Layer(), layer);
        EXPECT_EQ(layer->CurRollState, Roll::SpinStop);
        // This build's wheel is de-monetised: the new day locks it again, and a locked
        // wheel gives none of today's chances, only the spins won elsewhere.
        EXPECT_EQ(spin->PalyerSpinLockState, 0);
        EXPECT_EQ(spin->SpinsLeft() > 0, !c.cover);
        engine::SceneObject* cover = layer->Ctrl->RunoutChanceSpin.Get();
        EXPECT_EQ(cover->ActiveSelf(), c.cover);
        EXPECT_EQ(layer->Ctrl->RunoutChanceSpin_Bg->ActiveSelf(), c.cover);
        EXPECT_EQ(layer->Ctrl->FreeSpinList->ActiveSelf(), !c.cover);
        EXPECT_FALSE(layer->Ctrl->PaySpinList->ActiveSelf());
        if (c.cover) {
            EXPECT_EQ(layer->CurSpinType, Type::RunOutChanceSpin);
            EXPECT_EQ(layer->CurStartBtnState, SpinLayer::StartBtnState::FreeNoChance);
            EXPECT_EQ(layer->CurLedState, SpinLayer::LedState::ChanceRunOut);
            EXPECT_EQ(layer->SpinAnima->CurrentAnimation(), "zhedang2");
            // The countdown to the next midnight, two digits each.
            const std::string countdown =
                cover->GetComponentInChildren<engine::ui::Text>(true)->text;
            ASSERT_EQ(countdown.size(), 8u) << countdown;
            EXPECT_EQ(countdown[2], ':');
            EXPECT_EQ(countdown[5], ':');
        } else {
            EXPECT_EQ(layer->CurSpinType, Type::FreeSpin);
            EXPECT_EQ(layer->CurStartBtnState, SpinLayer::StartBtnState::FreeDefault);
            EXPECT_NE(layer->CurLedState, SpinLayer::LedState::ChanceRunOut);
            EXPECT_EQ(layer->SpinAnima->CurrentAnimation(), "putong");
        }
        EXPECT_GT(DataManager::GetInstance()->OffsetTime, engine::DateTime::Now());
        Press(layer->Ctrl->CloseBt);
        ASSERT_TRUE(RunUntil([&] { return Layer() == nullptr; }, 300));
    }
    spin->Switch = wheelOn;
    Messenger::RemoveListener(GameFrameWork::GameDef::MSG_UNLOCK_SPIN, unlocked);
    EXPECT_EQ(unlocks, 0);
}

}  // namespace
