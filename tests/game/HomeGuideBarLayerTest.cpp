// The home screen on a running engine with its packed layout: the start-up and
// back-home chains step by step under scripted neighbours, the click gate and
// the tab bar; and the step sequencer's tables.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GameStoreFixture.h"
#include "arena/ArenaManager.h"
#include "arena/DataController.h"
#include "arena/UIManager.h"
#include "economy/CoinManager.h"
#include "economy/GameHomeShopLayer.h"
#include "economy/ShopManager.h"
#include "engine/DateTime.h"
#include "engine/anim/Skeleton.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "events/DailyChallengeManager.h"
#include "events/DaliyChallengesBasePrefabCtrl.h"
#include "events/GameFestivalManager.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/CustomScrollRect.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "home/FSMManager.h"
#include "home/GeneralErrorLayer.h"
#include "home/HomeEntryButtons.h"
#include "home/HomeGuideBarLayer.h"
#include "home/HomeNeighbours.h"
#include "home/PopupCtrl.h"
#include "levels/LevelManager.h"
#include "native/DesktopSdk.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationCtrl.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/ProgressRewardBetaManager.h"
#include "settlement/SpinDataManager.h"
#include "shell/AnimeManager.h"
#include "shell/openview/OpenViewManager.h"
#include "support/LogLines.h"

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using BackHome = FSMManager::BackHomeState;
using Step = HomeGuideBarLayer::LoadType;

namespace gametest {
namespace {

// What is due, scripted; pop-ups named in `openable` open (recorded), those
// in `unbuilt` answer as a screen missing from the build does, any other opens
// as in the game.
struct Script : home::HomeNeighbours {
    // With these defaults nothing is due, so an untouched script lets both chains run through.
    // Tests change single fields through the fixture's `script` pointer.
    bool redeem = false;
    int spinChance = 0;
    int giftGroup = 0;
    bool giftReady = false;
    // True lets the game's own check run, which answers at once when no board is owed. False
    // swallows the check, so the chain sees no answer, as when a board has opened and is still on
    // the screen.
    bool shortRank = true;
    // The kind of the owed reward and its count, both as text, in the form in which OwedViceReward
    // hands them on. The empty kind with "0" means that nothing is owed.
    std::pair<std::string, std::string> owed{"", "0"};
    int giftsGranted = 0;
    std::set<std::string> openable, unbuilt;
    std::vector<std::string> opened;

    bool RedeemResultWaiting() override { return redeem; }
    int SpinChance() override { return spinChance; }
    int NewbiesGiftGroup() override { return giftGroup; }
    bool NewbiesGiftReady() override { return giftReady; }
    void GrantSelectedGift() override {
        // The script only counts the grant and pays nothing. It must still clear the debt, since
        // that is part of what the chain expects from this call and what the tests read
        // afterwards.
        ++giftsGranted;
        ProgressRewardBetaManager::GetInstance()->IsForgerMainReward = 0;
    }
    std::pair<std::string, std::string> OwedViceReward(const std::string&) override { return owed; }
    void LocalRankOverCheck(bool backHome) override {
        if (shortRank) home::HomeNeighbours::LocalRankOverCheck(backHome);
    }
    bool OpenPopUp(const std::string& view, const std::function<void()>& open) override {
        // A false answer means that the pop-up cannot open, and the chain goes on. This is asked
        // first, so a name in both sets counts as unbuilt.
        if (unbuilt.count(view)) return false;
        // Names in neither set go to the base class and open as in the game, so a test must list a
        // view in `openable` if it wants it only recorded.
        if (!openable.count(view)) return home::HomeNeighbours::OpenPopUp(view, open);
        opened.push_back(view);
        // True without any screen makes the chain wait, and since no real pop-up exists to close,
        // the test itself has to broadcast the close message.
        return true;
    }
};

// Fixture for the chains under scripted neighbours. It keeps a raw pointer to the installed
// script, so that a test can say what is due and read what was opened. The managers behind the
// script are the game's own.
class HomeTest : public GameStoreTest {
  protected:
    HomeTest() {
        OpenViewManager::Reset();
        FSMManager::BackHomePauseFlag = false;
        auto owned = std::make_unique<Script>();
        // Ownership goes to HomeNeighbours with the Install call, and this pointer is only
        // borrowed. A test that installs other neighbours must not use it afterwards.
        script = owned.get();
        home::HomeNeighbours::Install(std::move(owned));
        MonetizeManager::GetInstance()->IsRemoveMonetiza = true;
        LevelManager::Instance()->MaxLevelSerial = 3;
    }
    ~HomeTest() override {
        // The script belongs to one test. Taking it out here keeps it from answering for the next
        // one.
        home::HomeNeighbours::Install(nullptr);
        OpenViewManager::Reset();
    }
    // As the loading screen does: the bundle first (a close unloads it).
    HomeGuideBarLayer* Open(bool first = true) {
        GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadAssetBundle(
            "homeguidebarlayer", "homeguidebarlayer");
        rt->Run(2);
        OpenViewManager::OpenHomeLayer(first);
        return Home();
    }
    // Returns null when no home screen is up, which the play-road and shop-page tests use as a
    // check. Locked() does not test for it.
    HomeGuideBarLayer* Home() {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<HomeGuideBarLayer>()
            .get();
    }
    bool Locked() { return Home()->_LayerCtrl->LockObj->ActiveSelf(); }
    void Click(const engine::Handle<engine::SceneObject>& element) {
        element->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }

    Script* script = nullptr;
};

TEST_F(HomeTest, NothingDuePassesTheWholeStartUpChainInOneFixedStep) {
    HomeGuideBarLayer* home = Open();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->nowType, Step::LoadDone)
        << "the opener's first-open message sets the first step";
    EXPECT_FALSE(GameDef::isHomeAniDone);
    home->LogicFixedUpdate();
    EXPECT_EQ(home->nowType, Step::ShowRank);
    EXPECT_TRUE(GameDef::isHomeAniDone);
    // Ending the start-up chain marks the back-home chain as done too, so it does not run after a
    // start.
    EXPECT_TRUE(home->isBackHomeAniDone);
    EXPECT_TRUE(GameDef::IS_ON_HOMELAYER);
    EXPECT_TRUE(MyLeaderboard::DataController::GetInstance()->IsCanDoProcess);
    EXPECT_FALSE(Locked());
    EXPECT_TRUE(script->opened.empty());
}

TEST_F(HomeTest, TheLevelLabelSpeaksThePlayersLanguageAndFollowsASwitch) {
    auto* loc = LocalizationManager::GetInstance();
    // The language table loads over several steps, and up to ten are given before the switch, so
    // that FR has a table to read from.
    for (int i = 0; i < 10 && !loc->LanguageConfig; ++i) rt->Step();
    loc->SwitchLanguage("FR");
    HomeGuideBarLayer* home = Open();
    ASSERT_NE(home, nullptr);
    rt->Run(2);
    const auto* label = home->_LayerCtrl->LogoObject->GetComponent<engine::ui::Text>();
    // The play button's word (its child 2) is the layout's own: the level is the label's.
    const auto* play =
        home->_LayerCtrl->StartGameBt->Child(2)->GetComponent<engine::ui::Text>();
    EXPECT_EQ(label->text, "Niveau 3");
    EXPECT_EQ(play->text, "Jouer");
    loc->SwitchLanguage("EN");
    rt->Run(1);
    EXPECT_EQ(label->text, "Level 3");
    LevelManager::Instance()->MaxLevelSerial = 4;
    // Raising the level does not change the label by itself. RefreshLevel writes it again, while a
    // language switch reaches the label after one frame without any call.
    home->RefreshLevel();
    EXPECT_EQ(label->text, "Level 4");
    EXPECT_EQ(play->text, "Play");
}

TEST_F(HomeTest, ADuePopUpStopsTheChainBehindTheLockUntilItsCloseMessage) {
    // `due` runs after the loop has reset the shared state, so a case names only what differs from
    // a quiet home screen at level 3.
    struct Case {
        const char* name;
        std::function<void(Script&)> due;
        const char* view;     // the pop-up that opens
        const char* closing;  // its close message
    };
    const Case cases[] = {
        {"coin-to-item notice",
         [](Script&) { MonetizeManager::GetInstance()->CoinToItemNotic = true; }, "CoinToItemLayer",
         GameDef::MSG_COIN_TO_ITEM_END},
        {"spin wheel",
         [](Script& s) {
             // Both halves are needed: the unlocked state in the real manager and a chance from
             // the script. A chance of 3 with the wheel locked opens nothing, as the next test
             // shows.
             SpinDataManager::GetInstance()->PalyerSpinLockState = 1;
             s.spinChance = 3;
         },
         "SpinLayer", GameDef::MSG_CLOSE_TURNTABLE},
        {"rating at 6, first start of the day",
         [](Script&) {
             // 6 is the first level at which the rating opens, and 5 opens nothing. The flag for
             // the first start of the day has to be up as well, and the chain lowers it.
             LevelManager::Instance()->MaxLevelSerial = 6;
             GameDef::IsFirstTimeOpenReviewInOneDay = true;
         },
         "ReviewLayer", GameDef::MSG_CLOSE_REVIEW_LAYER},
        {"newbie gift at 21",
         [](Script& s) {
             // The gift opens from level 21 to level 61, both included, for group 55 with the gift
             // ready. These cases take the two ends, and the next test takes 20 and 62 just
             // outside.
             LevelManager::Instance()->MaxLevelSerial = 21;
             s.giftGroup = 55;
             s.giftReady = true;
         },
         "NewPlayerPackLayer", GameDef::MSG_COLLECT_NEWBIES_GIFT},
        {"newbie gift at 61",
         [](Script& s) {
             LevelManager::Instance()->MaxLevelSerial = 61;
             s.giftGroup = 55;
             s.giftReady = true;
         },
         "NewPlayerPackLayer", GameDef::MSG_COLLECT_NEWBIES_GIFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These flags and managers outlive a home screen, so each case starts by clearing what the
        // one before it made due. `due` must come after these lines or they would undo it.
        GameDef::isHomeAniDone = false;
        MonetizeManager::GetInstance()->CoinToItemNotic = false;
        SpinDataManager::GetInstance()->PalyerSpinLockState = 0;
        script->spinChance = 0;
        script->giftGroup = 0;
        script->opened.clear();
        script->openable = {c.view};
        LevelManager::Instance()->MaxLevelSerial = 3;
        c.due(*script);
        HomeGuideBarLayer* home = Open();
        home->LogicFixedUpdate();
        EXPECT_EQ(script->opened, std::vector<std::string>{c.view});
        // None marks a chain that waits for a message. The second fixed step below shows that
        // further updates do not move it on.
        EXPECT_EQ(home->nowType, Step::None);
        EXPECT_TRUE(Locked());
        home->LogicFixedUpdate();
        EXPECT_FALSE(GameDef::isHomeAniDone) << "no time-out on an open pop-up";
        // The message only sets the following step. The chain really goes on in the next fixed
        // step, which then runs through to the end.
        Messenger::Broadcast(c.closing);
        home->LogicFixedUpdate();
        EXPECT_TRUE(GameDef::isHomeAniDone);
        EXPECT_FALSE(Locked());
        // Still one after the close, so the step that opened the pop-up was not run a second time.
        EXPECT_EQ(script->opened.size(), 1u);
        EXPECT_FALSE(GameDef::IsFirstTimeOpenReviewInOneDay) << "the rating is once a day";
        OpenViewManager::CloseHomeLayer();
        rt->Run(1);
    }
}

TEST_F(HomeTest, NothingOpensWhereTheConditionIsNotMet) {
    struct Case {
        const char* name;
        std::function<void(Script&)> setUp;
    };
    const Case cases[] = {
        {"rating at 5",
         [](Script&) {
             LevelManager::Instance()->MaxLevelSerial = 5;
             GameDef::IsFirstTimeOpenReviewInOneDay = true;
         }},
        {"rating already given at 6",
         [](Script&) {
             LevelManager::Instance()->MaxLevelSerial = 6;
             GameDef::IsFirstTimeOpenReviewInOneDay = true;
             // The level and the day flag both allow the rating here, so the saved mark is the
             // only thing that keeps it away.
             PlayerSavedSetManager::SetPlayerData(PlayerDataType::IsReviewedGame, "1");
         }},
        {"newbie gift at 20", [](Script&) { LevelManager::Instance()->MaxLevelSerial = 20; }},
        {"newbie gift at 62", [](Script&) { LevelManager::Instance()->MaxLevelSerial = 62; }},
        {"newbie gift of another group",
         [](Script& s) {
             // Level 30 is well inside the range for the gift, so group 54 alone is what rules it
             // out.
             LevelManager::Instance()->MaxLevelSerial = 30;
             s.giftGroup = 54;
         }},
        {"spin locked", [](Script& s) { s.spinChance = 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDef::isHomeAniDone = false;
        GameDef::IsFirstTimeOpenReviewInOneDay = false;
        // Group 55 and a ready gift are the defaults, so at levels 20 and 62 the level is the only
        // condition not met.
        script->giftGroup = 55;
        script->giftReady = true;
        script->openable = {"ReviewLayer", "NewPlayerPackLayer", "SpinLayer"};
        script->opened.clear();
        LevelManager::Instance()->MaxLevelSerial = 3;
        c.setUp(*script);
        HomeGuideBarLayer* home = Open();
        home->LogicFixedUpdate();
        EXPECT_TRUE(GameDef::isHomeAniDone);
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(script->opened.empty()) << script->opened.front();
        OpenViewManager::CloseHomeLayer();
        rt->Run(1);
    }
}

TEST_F(HomeTest, ADuePopUpThatCannotOpenGoesOnAsWhenNothingIsDue) {
    MonetizeManager::GetInstance()->CoinToItemNotic = true;
    // The script answers false for this view, so the chain gets no pop-up to wait for and runs to
    // its end within the one fixed step.
    script->unbuilt = {"CoinToItemLayer"};
    HomeGuideBarLayer* home = Open();
    home->LogicFixedUpdate();
    EXPECT_TRUE(GameDef::isHomeAniDone);
    EXPECT_FALSE(Locked());
}

TEST_F(HomeTest, AWaitingRedeemResultSkipsTheCoinNotice) {
    script->redeem = true;
    MonetizeManager::GetInstance()->CoinToItemNotic = true;
    script->openable = {"CoinToItemLayer"};
    HomeGuideBarLayer* home = Open();
    home->LogicFixedUpdate();
    // A waiting redeem result holds the chain at None although the coin notice is due as well. The
    // finished message then sets AnrBoardCheck, a step past the notice, which is why nothing has
    // opened at the end.
    EXPECT_EQ(home->nowType, Step::None);
    EXPECT_FALSE(GameDef::isHomeAniDone);
    Messenger::Broadcast(GameDef::MSG_DEEPLINK_FINISHED);
    EXPECT_EQ(home->nowType, Step::AnrBoardCheck);
    home->LogicFixedUpdate();
    EXPECT_TRUE(GameDef::isHomeAniDone);
    EXPECT_TRUE(script->opened.empty());
}

TEST_F(HomeTest, OwedProgressRewardsAreGrantedAndTheChainGoesOn) {
    // Each case owes at most one reward. A main value of 0 and a vice index of "0" mean that
    // nothing is owed on that side.
    struct Case {
        const char* name;
        int mainOwed;
        std::string viceIndex;
        std::pair<std::string, std::string> vice;
        int gifts;
        int coins;
    };
    const Case cases[] = {
        {"main reward 3", 3, "0", {"", "0"}, 1, 0},
        {"vice reward of 20 coins", 0, "2", {"coins", "20"}, 0, 20},
        {"vice reward of an unknown kind", 0, "2", {"gems", "5"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDef::isHomeAniDone = false;
        script->giftsGranted = 0;
        ProgressRewardBetaManager::GetInstance()->IsForgerMainReward = c.mainOwed;
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, c.viceIndex);
        script->owed = c.vice;
        // Measured before the screen opens, so the difference covers whatever opening and stepping
        // the screen pays out.
        const int before = CoinManager::GetInstance()->CoinCount();
        HomeGuideBarLayer* home = Open();
        home->LogicFixedUpdate();
        EXPECT_TRUE(GameDef::isHomeAniDone);
        EXPECT_EQ(script->giftsGranted, c.gifts);
        EXPECT_EQ(ProgressRewardBetaManager::GetInstance()->IsForgerMainReward, 0);
        // The vice debt goes back to "0" even when the kind is unknown and no coins are paid, so
        // the same reward is not tried again on the next start.
        EXPECT_EQ(PlayerSavedSetManager::GetPlayerData(PlayerDataType::ForgetReward), "0");
        EXPECT_EQ(CoinManager::GetInstance()->CoinCount() - before, c.coins);
        OpenViewManager::CloseHomeLayer();
        rt->Run(1);
    }
}

TEST_F(HomeTest, AMainRewardAloneOwedWhenResumingAtTheViceStepGoesOn) {
    // A home screen made without the first-open message resumes at the vice step.
    ProgressRewardBetaManager::GetInstance()->IsForgerMainReward = 2;
    HomeGuideBarLayer* home = Open(false);
    EXPECT_EQ(home->nowType, Step::ColletViceReward);
    home->LogicFixedUpdate();
    // The main reward of 2 is paid although the chain begins at the vice step and no vice reward
    // is owed. The empty vice part must not end the chain or hide the main one.
    EXPECT_EQ(script->giftsGranted, 1);
    EXPECT_TRUE(GameDef::isHomeAniDone);
}

TEST_F(HomeTest, BackHomeWithNothingDueEndsInOneFixedStep) {
    // The back-home chain belongs to a game whose start-up chain is over, so the test says so
    // before opening the screen without the first-open message.
    GameDef::isHomeAniDone = true;
    HomeGuideBarLayer* home = Open(false);
    // The chain begins at BackHomeDone. The rank check has nothing to show and answers during
    // opening, which moves it one entry on to CoinToItem before the first fixed step.
    EXPECT_EQ(home->nowBackHomeType, BackHome::CoinToItem) << "the local-rank check answered";
    home->LogicFixedUpdate();
    EXPECT_EQ(home->nowBackHomeType, BackHome::CheckDone);
    EXPECT_TRUE(home->isBackHomeAniDone);
    EXPECT_FALSE(Locked());
    EXPECT_FALSE(FSMManager::BackHomePauseFlag);
}

TEST_F(HomeTest, TheRankStepWaitsWhileALocalRankScreenIsOpenAndGoesOnAtItsClose) {
    GameDef::isHomeAniDone = true;
    script->shortRank = false;  // the check opened its board; its close answers
    HomeGuideBarLayer* home = Open(false);
    // With no answer from the check the chain is still at its first entry. The fixed step then
    // takes it through CoinToItem, where nothing is due, to ShortRank, where it pauses.
    EXPECT_EQ(home->nowBackHomeType, BackHome::BackHomeDone);
    home->LogicFixedUpdate();
    EXPECT_EQ(home->nowBackHomeType, BackHome::ShortRank);
    EXPECT_TRUE(FSMManager::BackHomePauseFlag);
    EXPECT_FALSE(home->isBackHomeAniDone);
    // The message leads on from ShortRank and lifts the pause. The next fixed step passes the
    // remaining steps to CheckDone.
    Messenger::Broadcast(GameDef::MSG_SHORT_RANK);
    home->LogicFixedUpdate();
    EXPECT_EQ(home->nowBackHomeType, BackHome::CheckDone);
    EXPECT_TRUE(home->isBackHomeAniDone);
    EXPECT_FALSE(Locked());
}

TEST_F(HomeTest, ARankScreenThatCannotOpenLetsTheRankStepGoOn) {
    GameDef::isHomeAniDone = true;
    script->shortRank = false;  // the check asked for its board
    HomeGuideBarLayer* home = Open(false);
    home->LogicFixedUpdate();
    ASSERT_EQ(home->nowBackHomeType, BackHome::ShortRank);
    // The failure message carries the name of the asset that did not load. The rank step compares
    // it with its own, so the wheel's failure leaves the pause in place and only the rank screen's
    // lets the chain go on.
    Messenger::Broadcast<std::string>(OpenViewManager::MSG_OPEN_VIEW_FAILED, "spinlayer");
    home->LogicFixedUpdate();
    EXPECT_EQ(home->nowBackHomeType, BackHome::ShortRank) << "another screen's failure";
    Messenger::Broadcast<std::string>(OpenViewManager::MSG_OPEN_VIEW_FAILED,
                                      GameDef::ASSET_PATH_ROOT_LOCAL_RANK_OVER_LAYER);
    home->LogicFixedUpdate();
    EXPECT_EQ(home->nowBackHomeType, BackHome::CheckDone);
    EXPECT_FALSE(Locked());
}

TEST_F(HomeTest, AHomeScreenClosedMidChainLeavesTheNextOneFree) {
    GameDef::isHomeAniDone = true;
    MonetizeManager::GetInstance()->CoinToItemNotic = true;
    script->openable = {"CoinToItemLayer"};
    HomeGuideBarLayer* home = Open(false);
    home->LogicFixedUpdate();
    EXPECT_EQ(home->nowBackHomeType, BackHome::CoinToItem);
    // The flag is static, so closing this screen halfway would leave it up for the next one.
    EXPECT_TRUE(FSMManager::BackHomePauseFlag);
    EXPECT_FALSE(home->isBackHomeAniDone);
    OpenViewManager::CloseHomeLayer();
    rt->Run(1);

    MonetizeManager::GetInstance()->CoinToItemNotic = false;
    home = Open(false);
    // Checked before any fixed step, which shows that opening the screen is what clears the old
    // pause. Without that, the update below could not move the chain.
    EXPECT_FALSE(FSMManager::BackHomePauseFlag);
    home->LogicFixedUpdate();
    EXPECT_TRUE(home->isBackHomeAniDone);
    EXPECT_FALSE(Locked());
}

TEST_F(HomeTest, AMessageMovesTheBackHomeChainWhateverStepWaits) {
    GameDef::isHomeAniDone = true;
    MonetizeManager::GetInstance()->CoinToItemNotic = true;
    script->openable = {"CoinToItemLayer"};
    HomeGuideBarLayer* home = Open(false);
    home->LogicFixedUpdate();
    ASSERT_EQ(home->nowBackHomeType, BackHome::CoinToItem);
    // A close message moves the chain one on from wherever it stands, not from the step the
    // message belongs to. The chain waits at CoinToItem, so the festival's message leads to
    // ShortRank and not to the step after Festival.
    Messenger::Broadcast(GameDef::MSG_CLOSE_FESTICVAL);
    EXPECT_EQ(home->nowBackHomeType, BackHome::ShortRank);
    home->LogicFixedUpdate();
    EXPECT_EQ(home->nowBackHomeType, BackHome::CheckDone);
}

TEST_F(HomeTest, TheClickGateDropsASecondClickWithinAFifthOfASecond) {
    HomeGuideBarLayer* home = Open();
    home->LogicFixedUpdate();
    testsupport::LogLines log;
    ASSERT_EQ(home->NowSelectBt, 1) << "the first tab-bar refresh selects the home page";
    Click(home->_LayerCtrl->GameShopBt);
    EXPECT_EQ(home->NowSelectBt, 0);
    // The gate counts from the last click that was taken. The shop click at 0 s passes, the one at
    // 0.1 s is dropped, and the one at 0.25 s passes although it comes only 0.15 s after the
    // dropped one.
    rt->RunFor(0.1);
    Click(home->_LayerCtrl->DailyChallengesBt);
    EXPECT_EQ(home->NowSelectBt, 0);
    EXPECT_FALSE(log.Containing("dc homelayer 按钮锁定中 False True").empty());
    rt->RunFor(0.15);
    Click(home->_LayerCtrl->DailyChallengesBt);
    EXPECT_EQ(home->NowSelectBt, 2);
}

TEST_F(HomeTest, EveryClickSoundsButTheSupportChatsAndAnUnknownNameLogs) {
    int arrived = 0;
    // The sounds come from this bundle, so up to ten steps are given for it to arrive before any
    // click is counted.
    GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadAssetBundle(
        "audio", "clip", [&](const std::string&) { ++arrived; });
    for (int i = 0; i < 10 && !arrived; ++i) rt->Step();
    HomeGuideBarLayer* home = Open();
    home->LogicFixedUpdate();
    testsupport::LogLines log;
    auto& null = *engine::audio::Audio::Get().Null();
    // Counting also clears the record, so each call gives the button sounds since the call before
    // it.
    auto buttonSounds = [&] {
        int n = 0;
        for (const auto& r : null.Played())
            if (r.clip.find(AudioManager::ClipName(ClipType::Button_1)) != std::string::npos) ++n;
        null.ClearRecord();
        return n;
    };
    // The result is dropped on purpose: it empties the record of whatever opening the screen has
    // played.
    buttonSounds();
    struct Case {
        engine::SceneObject* button;
        int sounds;
    };
    for (const Case& c :
         {Case{home->_LayerCtrl->HelpBt.Get(), 0}, Case{home->_LayerCtrl->HomeBt.Get(), 1},
          Case{home->_LayerCtrl->LockObj.Get(), 1}}) {
        SCOPED_TRACE(c.button->Name());
        home->OnClick(c.button);
        EXPECT_EQ(buttonSounds(), c.sounds);
        // Longer than the 0.2 s click gate, so the next click is judged on its own and not
        // dropped.
        rt->RunFor(0.25);
    }
    // An object that is not a known button still plays the sound and is then logged once with its
    // name.
    EXPECT_EQ(log.Containing("home guide layer 点击错误，错误obj为： LockObj").size(), 1u);
}

TEST_F(HomeTest, ThePlayRoadMarksAHomeStartAndAnArenaOnlyLevelLeadsToItsGuideOrError) {
    // Adds a switch for whether the next level may be played normally. False stands for a level
    // that only the arena may open, and the rest stays as in Script.
    struct Script2 : Script {
        bool canEnter = true;
        bool CanEnterNormalLevel(int) override { return canEnter; }
    };
    auto owned = std::make_unique<Script2>();
    Script2* gate = owned.get();
    home::HomeNeighbours::Install(std::move(owned));
    ArenaManager* arena = ArenaManager::GetInstance();
    struct Case {
        bool canEnter, entrance;
        const char* opens;
    };
    HomeGuideBarLayer* home = Open();
    home->LogicFixedUpdate();
    for (const Case& c :
         {Case{false, false, "GeneralErrorLayer"}, Case{false, true, "ArenaGuideLayer"}}) {
        SCOPED_TRACE(c.opens);
        gate->canEnter = c.canEnter;
        arena->CanShowLBEntrance = c.entrance;
        // Set to `game` before each click, so that `home` afterwards can only have come from this
        // click and not from the case before.
        MySdkTool::GetInstance()->newLvLState = MySdkTool::ENewLvLState::game;
        Click(home->_LayerCtrl->StartGameBt);
        EXPECT_EQ(MySdkTool::GetInstance()->newLvLState, MySdkTool::ENewLvLState::home);
        // The screens open over a few frames, so up to ten are run, stopping as soon as the
        // expected one exists.
        for (int i = 0; i < 10 && !OpenViewManager::IsExist(c.opens); ++i) rt->Run(1);
        EXPECT_TRUE(OpenViewManager::IsExist(c.opens));
        EXPECT_EQ(Home(), home) << "home stays";
        // Lets the click gate run out, so the second case's click on the same button is not
        // dropped.
        rt->RunFor(0.25);
    }
    arena->CanShowLBEntrance = false;
}

TEST_F(HomeTest, OnceThePlayRoadIsLeavingNoTapIsTaken) {
    HomeGuideBarLayer* home = Open();
    home->LogicFixedUpdate();
    Click(home->_LayerCtrl->StartGameBt);
    EXPECT_TRUE(OpenViewManager::IsExist("LoadPercentageLayer") || home->IsLeaving);
    // 0.25 s is past the 0.2 s click gate but short of the 0.3 s move. The shop click below is
    // therefore refused because the screen is leaving, not because of the gate.
    rt->RunFor(0.25);
    ASSERT_NE(Home(), nullptr) << "the screen closes only after its 0.3 s move";
    Click(Home()->_LayerCtrl->GameShopBt);
    EXPECT_EQ(Home()->NowSelectBt, 1);
    // Brings the total to 0.45 s, beyond the move, so the screen must be gone.
    rt->RunFor(0.2);
    EXPECT_FALSE(OpenViewManager::IsExist("HomeGuideBarLayer"));
}

TEST_F(HomeTest, TheSpinEntryShowsChancesOrTheCountdown) {
    struct Case {
        const char* name;
        int lockState;
        int chances;
        const char* savedCount;
        bool shown, badge, countdown;
        const char* text;  // the badge's or the countdown's
    };
    const Case cases[] = {
        {"unlocked, no chance, 1 h 5 min 9 s", 1, 0, "0", true, false, true, "01:05:09"},
        {"unlocked, two chances", 1, 2, "0", true, true, false, "2"},
        {"locked, saved count 0", 0, 0, "0", false, false, false, nullptr},
        {"locked, saved count 3", 0, 0, "3", true, true, false, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpinDataManager* data = SpinDataManager::GetInstance();
        // State 1 means unlocked: the badge then shows the day's chances, or the countdown when
        // there are none. In state 0 the saved count of won spins decides, and at 0 the whole
        // entry is hidden.
        data->PalyerSpinLockState = c.lockState;
        data->Spinchance = c.chances;
        // 3600 + 300 + 9 makes 3909 seconds, which the countdown writes as 01:05:09.
        data->ReflashTime = engine::TimeSpan::FromSeconds(3600 + 5 * 60 + 9);
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::SpinNum, c.savedCount);
        HomeGuideBarLayer* home = Open();
        auto* spin = home->_LayerCtrl->GotoSpinBt->GetComponent<GotoSpinBt>();
        ASSERT_NE(spin, nullptr);
        rt->Run(1);
        EXPECT_EQ(spin->OpenSpinBtn->ActiveSelf(), c.shown);
        EXPECT_EQ(spin->RemingObj->ActiveSelf(), c.badge);
        EXPECT_EQ(spin->TimeObj->ActiveSelf(), c.countdown);
        if (c.text) {
            const auto& holder = c.countdown ? spin->TimeTxt : spin->RemingTxt;
            EXPECT_EQ(holder->GetComponent<engine::ui::Text>()->text, c.text);
        }
        OpenViewManager::CloseHomeLayer();
        rt->Run(1);
    }
}

// The wheel locks and unlocks while the home screen stays open: a remote switch,
// a cloud restore's state check, the day's unlock. A locked wheel never keeps
// the countdown its unlocked day showed.
TEST_F(HomeTest, TheSpinEntryFollowsTheWheelLockingAndUnlockingOnTheOpenScreen) {
    SpinDataManager* data = SpinDataManager::GetInstance();
    data->PalyerSpinLockState = 1;
    data->Spinchance = 0;
    data->ReflashTime = engine::TimeSpan::FromSeconds(3600 + 5 * 60 + 9);
    PlayerSavedSetManager::SetPlayerData(PlayerDataType::SpinNum, "0");
    HomeGuideBarLayer* home = Open();
    auto* spin = home->_LayerCtrl->GotoSpinBt->GetComponent<GotoSpinBt>();
    ASSERT_NE(spin, nullptr);
    // A local type that hides the file's Step alias inside this test. Its `change` alters the data
    // while the screen stays open.
    struct Step {
        const char* name;
        std::function<void()> change;
        bool unlocked, shown, badge, countdown;
        const char* text;  // the badge's or the countdown's
    };
    const Step steps[] = {
        {"unlocked, no chance", [] {}, true, true, false, true, "01:05:09"},
        {"a remote switch locks it with two won spins",
         [data] {
             PlayerSavedSetManager::SetPlayerData(PlayerDataType::SpinNum, "2");
             data->SetTurnTable(true, false, "");
         },
         false, true, true, false, "2"},
        {"the day unlocks it, the won spins spent",
         [data] {
             PlayerSavedSetManager::SetPlayerData(PlayerDataType::SpinNum, "0");
             data->PalyerSpinLockState = 1;
         },
         true, true, false, true, "01:05:09"},
        {"a restore's state check locks it with three won spins",
         [this, data] {
             PlayerSavedSetManager::SetPlayerData(PlayerDataType::SpinNum, "3");
             Store()->SetIntForKey("PalyerSpinLockState", 1, true);
             data->CheckState();
         },
         false, true, true, false, "3"},
        {"locked, the won spins spent",
         [] { PlayerSavedSetManager::SetPlayerData(PlayerDataType::SpinNum, "0"); }, false, false,
         false, false, nullptr},
    };
    // The steps build on each other: the reset time set above stays in force throughout, and the
    // saved count stays as the last step left it. Their order is part of the test.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        // No message is sent and the entry is not called. Two frames must be enough for it to
        // notice the new state by itself.
        rt->Run(2);
        EXPECT_EQ(data->PalyerSpinLockState == 1, s.unlocked);
        EXPECT_EQ(spin->OpenSpinBtn->ActiveSelf(), s.shown);
        // What the player sees: a hidden button hides both with it.
        EXPECT_EQ(spin->RemingObj->ActiveInHierarchy(), s.badge);
        EXPECT_EQ(spin->TimeObj->ActiveInHierarchy(), s.countdown);
        if (s.text) {
            const auto& holder = s.countdown ? spin->TimeTxt : spin->RemingTxt;
            EXPECT_EQ(holder->GetComponent<engine::ui::Text>()->text, s.text);
        }
    }
}

TEST_F(HomeTest, TheSkinShopDotShowsWhileASkinIsNewAndUnseen) {
    HomeGuideBarLayer* home = Open();
    auto* shop = home->_LayerCtrl->GotoShopBt->GetComponent<GotoShopBt>();
    ASSERT_NE(shop, nullptr);
    PlayerSavedSetManager* set = PlayerSavedSetManager::GetInstance();
    struct Case {
        std::vector<std::string> bottles, backgrounds;
        bool dot;
    };
    const Case cases[] = {
        {{"3", "1", "0"}, {"3", "0"}, true},
        {{"3", "2", "0"}, {"3", "1"}, true},
        {{"3", "2", "0"}, {"3", "0"}, false},
    };
    // A "1" in either list lights the dot, as the first two cases show with one list each. The
    // values 3, 2 and 0 do not light it.
    for (const Case& c : cases) {
        set->DefaultTubeSkinState = c.bottles;
        set->DefaultBgSkinState = c.backgrounds;
        // The lists are plain fields, so changing them draws nothing. The dot is worked out again
        // when this message arrives.
        Messenger::Broadcast("RefeshiBtRemindImg");
        EXPECT_EQ(shop->RemingObj->ActiveSelf(), c.dot);
    }
}

TEST_F(HomeTest, TheTopStripsCoinBarIsAStoreBarUntilThePlayRoadLeaves) {
    // With monetisation removed the coin bar is hidden, so the test switches it back on before the
    // screen opens.
    MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
    CoinManager* coins = CoinManager::GetInstance();
    coins->SetCoinCount(1234);
    HomeGuideBarLayer* home = Open();
    home->LogicFixedUpdate();
    engine::SceneObject* bar = home->_LayerCtrl->TopArea->Child(3);
    ASSERT_EQ(bar, home->_LayerCtrl->CoinBar.Get());
    // Compares by object identity against the manager's list as it stands at each call, so it can
    // be asked again after the bar has been taken out or put back.
    auto registered = [&] {
        for (auto& b : coins->CoinBars)
            if (b.Get() == bar) return true;
        return false;
    };
    EXPECT_TRUE(registered());
    EXPECT_TRUE(bar->ActiveSelf());
    // The text is compared with ShownCoins(), the amount the manager has on display, and not with
    // the 1234 that was set.
    EXPECT_EQ(GameFrameWork::SceneObjectHelper::FindTheChildNode(bar, "Text_Count")
                  ->GetComponent<engine::ui::Text>()
                  ->text,
              std::to_string(coins->ShownCoins()));
    EXPECT_FALSE(
        GameFrameWork::SceneObjectHelper::FindTheChildNode(bar, "Button_AddCoin")->ActiveSelf())
        << "the home bar has no add button";

    // The spin screen took the bars over; its close brings the home bar back.
    coins->RemoveCoinBar(bar);
    // Taking the bar out by hand stands in for what the spin screen does. The message that the
    // wheel was closed must then make the home screen register its bar again.
    Messenger::Broadcast(GameDef::MSG_CLOSE_TURNTABLE);
    EXPECT_TRUE(registered());

    home->OpenGameLayer();
    EXPECT_FALSE(registered()) << "the play road leaves the bars to the play screen";
}

TEST_F(HomeTest, ARewardBoxLiftsTheCoinBarAndHoldsThePagesUntilItEnds) {
    HomeGuideBarLayer* home = Open();
    auto* canvas = home->_LayerCtrl->CoinBar->GetComponent<engine::ui::Canvas>();
    auto* pages = home->_LayerCtrl->SelectPages->GetComponent<GameFrameWork::CustomScrollRect>();
    ASSERT_TRUE(canvas && pages);
    EXPECT_FALSE(canvas->overrideSorting);
    Messenger::Broadcast(GameDef::MSG_SET_COINBAR_CANVES);
    // With its own sorting the bar is drawn on layer 50 instead of with the page. The pages'
    // scrolling is switched off for the same time, and the reset message must undo both.
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingLayer, 50);
    EXPECT_EQ(canvas->sortingOrder, 2);
    EXPECT_FALSE(pages->Enabled());
    Messenger::Broadcast(GameDef::MSG_RESET_COINBAR_CANVES);
    EXPECT_FALSE(canvas->overrideSorting);
    EXPECT_TRUE(pages->Enabled());
}

TEST_F(HomeTest, TwoTestGroupsGetTheirLevelCoinsOnceAndOthersNone) {
    auto* store = GameFrameWork::UserFileData::Instance();
    CoinManager* coins = CoinManager::GetInstance();
    struct Case {
        int group, coins;
        bool flag;
    };
    // The fixture's level is 3. Group 53 gets 5 coins, group 54 gets 10 and group 12 gets none.
    for (const Case& c : {Case{12, 0, false}, Case{53, 5, true}, Case{54, 10, true}}) {
        SCOPED_TRACE(c.group);
        // The mark is stored and would stop the next case from being paid, so it is cleared before
        // each one.
        store->SetBoolForKey("IsCollectLevelCoins", false);
        MySdkTool::GetInstance()->NewbiesGiftFirebaseGroup = c.group;
        const int before = coins->CoinCount();
        Open();
        EXPECT_EQ(coins->CoinCount(), before + c.coins);
        // For a group that gets no coins the mark stays false, so it is set only together with a
        // payment.
        EXPECT_EQ(store->GetBoolForKey("IsCollectLevelCoins", false), c.flag);
        OpenViewManager::CloseHomeLayer();
        rt->Run(1);
        Open(false);
        EXPECT_EQ(coins->CoinCount(), before + c.coins) << "a second home screen pays nothing";
        OpenViewManager::CloseHomeLayer();
        rt->Run(1);
    }
    MySdkTool::GetInstance()->NewbiesGiftFirebaseGroup = 0;
}

TEST_F(HomeTest, TheTopMaskFollowsTheShopPagesScroll) {
    // Switched on because the shop page, whose scroll drives the mask, is hidden when monetisation
    // is removed.
    MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
    HomeGuideBarLayer* home = Open();
    auto* scroll = home->_LayerCtrl->GameShopRect->GetComponent<GameFrameWork::CustomScrollRect>();
    auto* mask = home->_LayerCtrl->TopShopMask->GetComponent<engine::ui::Image>();
    ASSERT_TRUE(scroll && scroll->content && mask);
    // The expected alpha is y / 200 with a floor of 0 and no ceiling: 100 gives 0.5, -20 gives 0
    // and 300 gives 1.5.
    for (const auto& [y, alpha] : {std::pair{100.0f, 0.5f}, {-20.0f, 0.0f}, {300.0f, 1.5f}}) {
        SCOPED_TRACE(y);
        scroll->content->Transform().anchoredPosition.y = y;
        home->SetShopTopMask();
        // The mask reaches its new alpha over time, so it is read only after a quarter of a
        // second.
        rt->RunFor(0.25f);
        EXPECT_NEAR(mask->color.a, alpha, 1e-4f);
    }
}

TEST_F(HomeTest, TheShowroomEntryShowsOnlyWithANewActivity) {
    for (const bool fresh : {true, false}) {
        GameFestivalManager::GetInstance()->isNewActvity = fresh;
        HomeGuideBarLayer* home = Open();
        EXPECT_EQ(home->_LayerCtrl->ShowroomBt->ActiveSelf(), fresh);
        // The manager keeps the button in a static handle. Each new home screen has to put its own
        // button there, or it would still refer to the one of the closed screen.
        EXPECT_EQ(AnimeManager::ShowroomBt.Get(), home->_LayerCtrl->ShowroomBt.Get());
        OpenViewManager::CloseHomeLayer();
        rt->Run(1);
    }
}

// At least the design's width, the pages fill the logical screen; narrower, only
// the content follows the port it has.
TEST_F(HomeTest, AWideScreenSizesThePortTheOuterPagesAndTheTabsToTheScreen) {
    auto* def = GameFrameWork::GameDef::GetInstance();
    // The size lives in a singleton that other tests read, so it is kept here and put back at the
    // end.
    const engine::Vector2 kept = def->realSize;
    // The design's width is 1080 and counts as wide itself. 1440 lies above it and 864 below.
    for (const auto& [screen, wide] : {std::pair{engine::Vector2{1440, 1920}, true},
                                       {engine::Vector2{1080, 1920}, true},
                                       {engine::Vector2{864, 1920}, false}}) {
        SCOPED_TRACE(screen.x);
        def->realSize = screen;
        HomeGuideBarLayer* home = Open();
        ASSERT_TRUE(home && home->_LayerCtrl);
        engine::SceneObject* port = home->_LayerCtrl->SelectPages->Child(0);
        engine::SceneObject* content = port->Child(0);
        const engine::Vector2 portSize = engine::ui::RectSize(*port);
        // The comparison works both ways: for the two wide screens the port must match exactly,
        // and for 864 it must not.
        EXPECT_EQ(portSize.x == screen.x && portSize.y == screen.y, wide);
        // Pages 0 and 2 are the outer ones, to the left and right of the home page.
        for (size_t page : {0u, 2u}) {
            const engine::Vector2 size = engine::ui::RectSize(*content->Child(page));
            EXPECT_EQ(size.x == screen.x && size.y == screen.y, wide) << page;
        }
        const engine::Vector2 spread = engine::ui::RectSize(*content);
        EXPECT_FLOAT_EQ(spread.x, 3 * portSize.x);
        EXPECT_FLOAT_EQ(spread.y, screen.y) << "the content's height is the screen's";
        auto* grid = home->_LayerCtrl->SeclectBtns->GetComponent<engine::ui::GridLayout>();
        ASSERT_NE(grid, nullptr);
        // Three tabs share the width, so 1440 gives cells of 480 and 1080 gives cells of 360.
        if (wide) {
            EXPECT_FLOAT_EQ(grid->cellSize.x, screen.x / 3);
        }
        OpenViewManager::CloseHomeLayer();
        rt->Run(1);
    }
    def->realSize = kept;
}

// ---------------------------------------------------------------- calendar page

class CalendarTest : public HomeTest {
  protected:
    DailyChallengeManager* Dc() { return DailyChallengeManager::GetInstance(); }
    // The day cell at `index` (row index / 7, column index % 7).
    DaliyChallengesBasePrefabCtrl* DayCell(HomeGuideBarLayer* home, int index) {
        // Cells are named row_column. Index 10, for example, is row 1 and column 3, so its cell is
        // "1_3". The result is null when the grid has no such cell.
        const std::string name = std::to_string(index / 7) + "_" + std::to_string(index % 7);
        engine::SceneObject* cell = GameFrameWork::SceneObjectHelper::FindTheChildNode(
            home->_LayerCtrl->DetailWeekData_DC.Get(), name.c_str());
        return cell ? cell->GetComponent<DaliyChallengesBasePrefabCtrl>() : nullptr;
    }
};

TEST_F(CalendarTest, AThirtyOneDayMonthFromTheFourthColumnFillsIndexesTenToForty) {
    Dc()->YearIndex = 2024;
    Dc()->MonthIndex = 1;  // January 2024 began on a Monday; the manager's numbers are set below
    HomeGuideBarLayer* home = Open();
    // Set after the screen has opened, so that nothing done during opening can replace them before
    // RefreshCalendar reads them.
    Dc()->StartOfMonth = 3;
    Dc()->EndOfMonth = 31;
    home->RefreshCalendar();
    // The loop covers six rows of seven cells below the header. A month starting in column 3 puts
    // day d at index d + 9: the 1st at 10 and the 31st at 40. Cells before and after hold day 0
    // and an empty text.
    for (int index = 7; index < 49; ++index) {
        SCOPED_TRACE(index);
        DaliyChallengesBasePrefabCtrl* cell = DayCell(home, index);
        ASSERT_NE(cell, nullptr);
        const int expected = index >= 10 && index <= 40 ? index - 9 : 0;
        EXPECT_EQ(cell->Day(), expected);
        const auto* text =
            GameFrameWork::SceneObjectHelper::FindTheChildNode(cell->Owner(), "DayText")
                ->GetComponent<engine::ui::Text>();
        EXPECT_EQ(text->text, expected ? std::to_string(expected) : "");
    }
    EXPECT_EQ(DayCell(home, 3)->RowIndex, 0) << "row 0 is the weekday header";
}

TEST_F(CalendarTest, ATapSelectsOnlyAnOpenDayNeverAClearedOrAFutureOne) {
    // The calendar reads the current day from this clock, so it is set before ReflashMonthData.
    // That makes the 15th the current day and the first selection.
    rt->Clock().SetUtcTicks(engine::DateTime(2025, 1, 15, 12, 0, 0).Ticks());
    LevelManager::Instance()->MaxLevelSerial = 40;
    Dc()->UnlockLevel = 5;
    Store()->SetStringForKey("202501", "0^0^0^0^0^0^0^0^0^1^");  // the 10th cleared
    Dc()->YearIndex = 2025;
    Dc()->MonthIndex = 1;  // began on a Wednesday
    Dc()->ReflashMonthData();
    HomeGuideBarLayer* home = Open();
    ASSERT_EQ(Dc()->StartOfMonth, 3);
    ASSERT_EQ(Dc()->DayIndex, 15);
    struct Case {
        int day;
        int selected;  // afterwards
    };
    // The order matters, as the selection carries over. Day 10 is cleared and 20 lies ahead, so
    // the 15 stays. Day 12 is open and becomes the selection, and 16 lies ahead again and leaves
    // 12.
    for (const Case& c : {Case{10, 15}, Case{20, 15}, Case{12, 12}, Case{16, 12}}) {
        SCOPED_TRACE(c.day);
        // Skips the seven header cells and the three empty ones before the 1st. Day 10 gives index
        // 19, which is the cell "2_5".
        DaliyChallengesBasePrefabCtrl* cell = DayCell(home, c.day + 3 + 6);
        ASSERT_NE(cell, nullptr);
        Click(engine::Handle<engine::SceneObject>(cell->Owner()));
        rt->Run(1);
        EXPECT_EQ(Dc()->SelectIndex, c.selected);
    }
}

TEST_F(CalendarTest, AMonthSwitchGrowsTheTreeStageByStageThenPopsTheBubbles) {
    MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
    LevelManager::Instance()->MaxLevelSerial = 40;
    Dc()->UnlockLevel = 5;
    Dc()->YearIndex = 2023;
    Dc()->MonthIndex = 12;
    Dc()->ReflashMonthData();
    HomeGuideBarLayer* home = Open();
    ASSERT_NE(home, nullptr);
    home->LogicFixedUpdate();
    // The tab is clicked so that the tree is really on the screen. The check on IsActiveAndEnabled
    // below makes sure of it before any animation is read.
    Click(home->_LayerCtrl->DailyChallengesBt);  // the calendar page shows the tree
    rt->RunFor(1.0, 0.02);
    ASSERT_EQ(home->NowSelectBt, 2);
    ASSERT_TRUE(home->TreeAnime_DC[0]->IsActiveAndEnabled());
    // 0 goes one month back and 1 goes one forward, so the calendar turns from December to
    // November 2023.
    home->SwitchDaliyChallengesMonth(0);
    auto playing = [&](int stage) { return home->TreeAnime_DC[stage]->CurrentAnimation(); };
    EXPECT_EQ(playing(0), "ruchang");
    EXPECT_NE(playing(1), "ruchang") << "the next stage waits 0.1 s";
    for (int b = 0; b < 3; ++b) EXPECT_FALSE(home->Item_Bubble[b]->ActiveSelf());
    // Stages start 0.1 s apart. At 0.12 s the second has started and the third, due at 0.2 s, has
    // not. The small step of 0.02 s keeps the run from jumping over that gap.
    rt->RunFor(0.12, 0.02);
    EXPECT_EQ(playing(1), "ruchang");
    EXPECT_NE(playing(2), "ruchang");
    // Long enough for all four stages to grow and change to their looping idle, after which the
    // three bubbles, hidden since the switch, are back.
    rt->RunFor(4.0, 0.02);
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(playing(s), "daiji") << "stage " << s + 1 << " idles once grown";
        EXPECT_TRUE(home->TreeAnime_DC[s]->CurrentLoops()) << "stage " << s + 1;
    }
    for (int b = 0; b < 3; ++b)
        EXPECT_TRUE(home->Item_Bubble[b]->ActiveSelf()) << "bubble " << b + 2 << " popped in";
}

TEST_F(CalendarTest, TheMonthButtonsStopAtJanuary2022AndTheCurrentMonth) {
    // The first case uses the real current month, because the forward button has to stop there
    // whatever the date is when the test runs.
    const engine::DateTime now = engine::DateTime::Now();
    struct Case {
        int year, month;
        bool last, next;
    };
    const Case cases[] = {
        {now.Year(), now.Month(), true, false},
        {2022, 1, false, true},
        {2022, 5, true, true},
        {2023, 12, true, true},
    };
    HomeGuideBarLayer* home = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        Dc()->YearIndex = c.year;
        Dc()->MonthIndex = c.month;
        // The month's numbers have to be filled for the new year and month before the calendar is
        // drawn from them.
        Dc()->ReflashMonthData();
        home->RefreshCalendar();
        EXPECT_EQ(home->_LayerCtrl->LastMonthBt_DC->ActiveSelf(), c.last);
        EXPECT_EQ(home->_LayerCtrl->NextMonthBt_DC->ActiveSelf(), c.next);
    }
    Dc()->YearIndex = 2023;
    Dc()->MonthIndex = 12;
    // Stepping past December has to raise the year and go to month 1, and stepping back has to
    // undo both. EndOfMonth shows that the month's data was filled again on the way.
    home->SwitchDaliyChallengesMonth(1);
    EXPECT_EQ(Dc()->YearIndex, 2024);
    EXPECT_EQ(Dc()->MonthIndex, 1);
    EXPECT_EQ(Dc()->EndOfMonth, 31);
    home->SwitchDaliyChallengesMonth(0);
    EXPECT_EQ(Dc()->YearIndex, 2023);
    EXPECT_EQ(Dc()->MonthIndex, 12);
}

TEST_F(CalendarTest, BelowTheUnlockLevelTheLockNoticeShowsInPlaceOfTheGrid) {
    struct Case {
        bool removed;
        int maxLevel;
        bool locked;
        const char* shown;  // the level in the notice
    };
    // With an unlock level of 10 the notice names 9, or 10 when monetisation is removed. A player
    // exactly at 10 is already let in, so the last case shows the grid.
    const Case cases[] = {{false, 5, true, "9"}, {true, 5, true, "10"}, {true, 10, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLevel);
        MonetizeManager::GetInstance()->IsRemoveMonetiza = c.removed;
        Dc()->UnlockLevel = 10;
        LevelManager::Instance()->MaxLevelSerial = c.maxLevel;
        HomeGuideBarLayer* home = Open();
        engine::SceneObject* root = home->_LayerCtrl->CalenderRoot.Get();
        // The calendar's two parts and the lock notice exclude each other: both children are
        // hidden as soon as the notice shows.
        EXPECT_EQ(root->Child(0)->ActiveSelf(), !c.locked);
        EXPECT_EQ(root->Child(1)->ActiveSelf(), !c.locked);
        EXPECT_EQ(home->_LayerCtrl->LockObj_DC->ActiveSelf(), c.locked);
        if (c.shown) {
            auto* notice = GameFrameWork::SceneObjectHelper::FindTheChildNode(
                home->_LayerCtrl->LockObj_DC.Get(), "Text");
            const auto* key = notice->GetComponent<LocalizationCtrl>();
            // The level is handed to the text as user data beside the key, so the check does not
            // depend on the language.
            EXPECT_EQ(key->Key, "b135");
            EXPECT_EQ(key->UserData, std::vector<std::string>{c.shown});
        }
        OpenViewManager::CloseHomeLayer();
        rt->Run(1);
    }
}

TEST_F(CalendarTest, TreeStagesAndBubblesFollowTheClearedDays) {
    MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
    struct Case {
        int cleared;
        int idleStages;
        bool bubbles[3];
        const char* count;  // the badge, or none
    };
    const Case cases[] = {
        {0, 1, {true, true, true}, nullptr},  {1, 1, {true, true, true}, "1"},
        {5, 2, {false, true, true}, "5"},     {10, 3, {false, false, true}, "10"},
        {30, 4, {false, false, false}, "30"},
    };
    // Bubbles go at 5 cleared days, at 10 and at the full 30 of this month. One stage idles from
    // the start and each bubble gone adds one, so 10 days give three stages and leave the last
    // bubble.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared);
        Dc()->YearIndex = 2023;
        Dc()->MonthIndex = 11;  // 30 days
        Dc()->ReflashMonthData();
        // Set after ReflashMonthData, so that filling the month cannot replace it, and before
        // Open, which draws the tree from it.
        Dc()->ClearDaySum = c.cleared;
        HomeGuideBarLayer* home = Open();
        ASSERT_EQ(Dc()->EndOfMonth, 30);
        for (int s = 0; s < 4; ++s) {
            ASSERT_TRUE(home->TreeAnime_DC[s]);
            // An equality, so a stage that is already idling too early fails as well as one that
            // is missing.
            EXPECT_EQ(home->TreeAnime_DC[s]->CurrentAnimation() == "daiji", s < c.idleStages)
                << "stage " << s + 1;
        }
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(home->Item_Bubble[b]->ActiveSelf(), c.bubbles[b]) << "bubble " << b + 2;
        EXPECT_EQ(home->_LayerCtrl->PrgCount_DC->ActiveSelf(), c.count != nullptr);
        if (c.count) {
            EXPECT_EQ(home->_LayerCtrl->PrgCount_DC->GetComponent<engine::ui::Text>()->text,
                      c.count);
        }
        OpenViewManager::CloseHomeLayer();
        rt->Run(1);
    }
}

TEST_F(CalendarTest, TheIdleWobblePlaysOnABubbleStillAhead) {
    MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
    struct Case {
        int cleared;
        bool bubbles[3];
        int wobbles;  // the bubble index (0 for bubble 2) that must play, -1 none
    };
    const Case cases[] = {
        {5, {false, true, true}, 1},
        {12, {false, false, true}, 2},
        {30, {false, false, false}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared);
        Dc()->YearIndex = 2023;
        Dc()->MonthIndex = 11;  // 30 days
        Dc()->ReflashMonthData();
        Dc()->ClearDaySum = c.cleared;
        HomeGuideBarLayer* home = Open();
        home->LogicFixedUpdate();
        // `true` includes inactive children, so the skeleton is found on a bubble that is already
        // gone and hidden.
        auto skeleton = [&](int b) {
            return home->Item_Bubble[b]->GetComponentInChildren<engine::anim::SkeletonAnimation>(
                true);
        };
        for (int b = 0; b < 3; ++b) ASSERT_TRUE(skeleton(b)) << "bubble " << b + 2;
        // The animations are noted before the wobble, so that the bubbles that must not play can
        // be shown to be unchanged.
        std::string before[3];
        for (int b = 0; b < 3; ++b) before[b] = skeleton(b)->CurrentAnimation();
        // The first wobble comes after 7 s, the next ones every 10 s.
        rt->RunFor(6.9f);
        // AnimeTime counts down to the next wobble. After 6.9 of the first 7 seconds about 0.1 is
        // left. At 7.1 s the wobble has played and the timer has started again from 10, so about
        // 9.9 is left.
        EXPECT_LT(home->AnimeTime, 1.0f);
        rt->RunFor(0.2f);
        EXPECT_GT(home->AnimeTime, 9.0f);
        for (int b = 0; b < 3; ++b) {
            EXPECT_EQ(home->Item_Bubble[b]->ActiveSelf(), c.bubbles[b]) << "bubble " << b + 2;
            // Only the next bubble ahead moves. With 5 days cleared that is index 1, while index 2
            // is visible too but keeps its animation. With all 30 cleared none is left to move.
            if (b == c.wobbles)
                EXPECT_EQ(skeleton(b)->CurrentAnimation(), "daiji") << "bubble " << b + 2;
            else
                EXPECT_EQ(skeleton(b)->CurrentAnimation(), before[b]) << "bubble " << b + 2;
        }
        OpenViewManager::CloseHomeLayer();
        rt->Run(1);
    }
}

TEST_F(CalendarTest, TheBackgroundSetsTheLevelLabelAndRefreshesTheCalendar) {
    int arrived = 0;
    // The sprites and texts are checked by name after opening, so the shared bundle gets up to ten
    // steps to arrive first.
    GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadAssetBundle(
        "general", "general", [&](const std::string&) { ++arrived; });
    for (int i = 0; i < 10 && !arrived; ++i) rt->Step();
    auto* set = PlayerSavedSetManager::GetInstance();
    set->DefaultBgSkinState = {"3", "2", "0"};
    HomeGuideBarLayer* home = Open();
    auto* logo = home->_LayerCtrl->LogoObject->GetComponent<engine::ui::Image>();
    auto* badge = home->_LayerCtrl->PrgCount_DC->GetComponent<engine::ui::Text>();
    auto* label = home->_LayerCtrl->LogoObject->GetComponent<engine::ui::Text>();
    EXPECT_EQ(logo->sprite, "level");
    // The label is drawn whole on its plate, orange on the first background.
    EXPECT_NEAR(label->color.r, 0xf3 / 255.0, 1e-3);
    EXPECT_NEAR(label->color.b, 0x50 / 255.0, 1e-3);
    EXPECT_FLOAT_EQ(label->color.a, 1);
    // The place of the "3" tells which background is in use. It moves from index 0 to index 1, so
    // the image name becomes "1" and the logo takes the second theme.
    set->DefaultBgSkinState = {"2", "3", "0"};
    Messenger::Broadcast(GameDef::MSG_SWITCH_BG);
    EXPECT_EQ(home->BGImageName, "1");
    EXPECT_EQ(logo->sprite, "level_theme2");
    EXPECT_EQ(label->color, (engine::Color{1, 1, 1, 1}));
    // The same background again changes nothing of it but still refreshes the calendar.
    Dc()->ClearDaySum = 4;
    // The badge reads 4 only if the calendar was drawn again, which shows that an unchanged
    // background does not cut the handler short.
    Messenger::Broadcast(GameDef::MSG_SWITCH_BG);
    EXPECT_EQ(logo->sprite, "level_theme2");
    EXPECT_EQ(badge->text, "4");
}

TEST_F(CalendarTest, TheStartButtonShowsTheClearedLookWhenNoDayIsLeft) {
    int arrived = 0;
    GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadAssetBundle(
        "general", "general", [&](const std::string&) { ++arrived; });
    for (int i = 0; i < 10 && !arrived; ++i) rt->Step();
    HomeGuideBarLayer* home = Open();
    auto* face = home->_LayerCtrl->StartDaliyChallengesBt_DC->GetComponent<engine::ui::Image>();
    ASSERT_NE(Dc()->IsNeedWatchVideo(-1), 3);
    home->RefreshCalendar();
    EXPECT_EQ(face->sprite, "ty_paly");
    // No day is selected with 0, so the state becomes 3, the one for which the button takes its
    // cleared look.
    Dc()->SelectIndex = 0;
    ASSERT_EQ(Dc()->IsNeedWatchVideo(-1), 3);
    home->RefreshCalendar();
    EXPECT_EQ(face->sprite, "ty_paly_clear");
}

TEST_F(CalendarTest, TodaysChallengeStartsOnceAndHidesHome) {
    const engine::DateTime now = engine::DateTime::Now();
    Dc()->YearIndex = now.Year();  // the current month, today selected
    Dc()->MonthIndex = now.Month();
    Dc()->ReflashMonthData();
    Dc()->UnlockLevel = 1;
    // The flag lives in a singleton, so it is lowered first to make sure that the click is what
    // raises it.
    Dc()->IsOpenDaliyLevel = false;
    HomeGuideBarLayer* home = Open();
    home->LogicFixedUpdate();
    ASSERT_EQ(Dc()->IsNeedWatchVideo(-1), 2);
    Click(home->_LayerCtrl->StartDaliyChallengesBt_DC);
    EXPECT_TRUE(Dc()->IsOpenDaliyLevel);
    EXPECT_EQ(Dc()->isLoadOneRound_mon, 1);
    EXPECT_FALSE(home->ActiveSelf()) << "hidden and cached at once without a play screen";
    // A second start (the video road's message) while leaving is not taken.
    Dc()->IsOpenDaliyLevel = false;
    Messenger::Broadcast<std::string>(GameDef::MSG_DC_START_LEVEL, "20261231");
    EXPECT_FALSE(Dc()->IsOpenDaliyLevel);
}

// ---------------------------------------------------------------- the sequencer

TEST(FSMManagerTest, TheBackHomeTableAndItsPauseFlag) {
    // The full order of the back-home chain. CheckDone leads to itself, so a finished chain can be
    // moved on any number of times without leaving its end.
    const std::pair<BackHome, BackHome> table[] = {
        {BackHome::BackHomeDone, BackHome::CoinToItem},
        {BackHome::CoinToItem, BackHome::ShortRank},
        {BackHome::ShortRank, BackHome::Festival},
        {BackHome::Festival, BackHome::CyclicalFestival},
        {BackHome::CyclicalFestival, BackHome::GuideToDC},
        {BackHome::GuideToDC, BackHome::CheckDone},
        {BackHome::CheckDone, BackHome::CheckDone},
    };
    for (const auto& [from, to] : table) {
        // Raised before each move to show that going on always lifts the pause. None is not in the
        // list, so below it is handed back as it is and the pause stays.
        FSMManager::BackHomePauseFlag = true;
        EXPECT_EQ(FSMManager::GoToNextState(from), to);
        EXPECT_FALSE(FSMManager::BackHomePauseFlag);
    }
    FSMManager::BackHomePauseFlag = true;
    EXPECT_EQ(FSMManager::GoToNextState(BackHome::None), BackHome::None);
    EXPECT_TRUE(FSMManager::BackHomePauseFlag);

    FSMManager::BackHomePauseFlag = false;
    // The check holds only when both states are equal, the third argument is true, the fourth is
    // false and no pause is set. Each line after this breaks one of these conditions, the last one
    // through PauseState.
    EXPECT_TRUE(FSMManager::CheckState(BackHome::Festival, BackHome::Festival, true, false));
    EXPECT_FALSE(FSMManager::CheckState(BackHome::Festival, BackHome::Festival, true, true));
    EXPECT_FALSE(FSMManager::CheckState(BackHome::Festival, BackHome::Festival, false, false));
    EXPECT_FALSE(FSMManager::CheckState(BackHome::Festival, BackHome::ShortRank, true, false));
    FSMManager::PauseState(BackHome::Festival);
    EXPECT_FALSE(FSMManager::CheckState(BackHome::Festival, BackHome::Festival, true, false));
    // The flag is static, so it is lowered again for the tests that follow.
    FSMManager::BackHomePauseFlag = false;
}

TEST(FSMManagerTest, TheArenaListsStartAtTheirFirstStepAndStayOnTheirLast) {
    using L = FSMManager::LoadArenaState;
    using C = FSMManager::ClearArenaState;
    using B = FSMManager::BackArenaState;
    FSMManager::InitLoadArena();
    EXPECT_TRUE(FSMManager::CheckState(L::DeepLinkCheck));
    FSMManager::isLoadArenaPause = true;
    EXPECT_EQ(FSMManager::GoToNextState(L::DeepLinkCheck), L::AnrBoardCheck);
    EXPECT_FALSE(FSMManager::isLoadArenaPause);
    // At the end of this list the answer is None, while the current state stays at LoadDone and
    // the pause is not lifted. The back-home table differs here, since its last state answers with
    // itself.
    FSMManager::myLoadArenaType = L::LoadDone;
    FSMManager::isLoadArenaPause = true;
    EXPECT_EQ(FSMManager::GoToNextState(L::LoadDone), L::None);
    EXPECT_TRUE(FSMManager::CheckState(L::LoadDone));
    EXPECT_TRUE(FSMManager::isLoadArenaPause);

    FSMManager::InitClearArena();
    EXPECT_TRUE(FSMManager::CheckState(C::ArenaRank));
    // Six moves lead from ArenaRank to ClearDone. The seventh, below, finds no next entry and
    // leaves the state where it is.
    for (int i = 0; i < 6; ++i) FSMManager::GoToNextState(FSMManager::myClearArenaType);
    EXPECT_EQ(FSMManager::myClearArenaType, C::ClearDone);
    FSMManager::GoToNextState(FSMManager::myClearArenaType);
    EXPECT_EQ(FSMManager::myClearArenaType, C::ClearDone);

    FSMManager::InitBackArena();
    EXPECT_TRUE(FSMManager::CheckState(B::ArenaRank));
    EXPECT_EQ(FSMManager::GoToNextState(B::None), B::ArenaRank)
        << "None is the list's first entry: the entry after it becomes current";
}

TEST_F(HomeTest, ErrorCodeTwoConfirmedOnTheHomeScreenOnlyClosesThePopUp) {
    ASSERT_TRUE(Open());
    Home()->LogicFixedUpdate();
    OpenViewManager::OpenGeneralErrorLayer(ErrorCode::code_2);
    rt->Run(3);
    auto error =
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<GeneralErrorLayer>();
    ASSERT_TRUE(error && error->_LayerCtrl);
    // On the home screen this confirm only closes the pop-up. No loading screen may appear, since
    // the player is already where the error would lead back to.
    error->_LayerCtrl->Element("Code_2_ConfirmBt")
        ->GetComponent<GameFrameWork::EventTriggerListener>()
        ->OnPointerClick({});
    rt->Run(3);
    EXPECT_FALSE(OpenViewManager::IsExist("GeneralErrorLayer"));
    EXPECT_FALSE(OpenViewManager::IsExist("LoadPercentageLayer"));
    EXPECT_TRUE(Home());
}

// ---------------------------------------------------------------- the coin shop page

class HomeShopPageTest : public HomeTest {
  protected:
    // Brings the home screen to its shop page and returns that page, or null if the screen did not
    // open. Monetisation has to be on before opening, as the page is hidden otherwise.
    GameHomeShopLayer* OpenOnShopPage() {
        MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
        MySdkTool::GetInstance();  // its set-up loads a video on the desktop SDK
        if (!Open()) return nullptr;
        // The start-up chain is ended first, so that its lock is gone before the page is turned.
        // The two seconds after GotoPage give the move and the video loading time to finish.
        Home()->LogicFixedUpdate();
        Home()->GotoPage(0);
        rt->RunFor(2);
        return Home()->ShopPage();
    }
};

TEST_F(HomeShopPageTest, AWatchedVideoOnThePagePaysFiftyCoins) {
    GameHomeShopLayer* page = OpenOnShopPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(MyLeaderboard::UIManager::GetInstance()->gameHomeShopLayer.Get(), page);
    auto* coins = CoinManager::GetInstance();
    const int before = coins->CoinCount();
    page->Button_SeeVideo->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    // The flag marks the video as asked for from this page. It must be down again once the 50
    // coins are paid, or a later video shown elsewhere could be taken for one of this page.
    EXPECT_TRUE(MySdkTool::GetInstance()->ShowVideoAtHomeShopLayer);
    rt->RunFor(8);
    EXPECT_EQ(coins->CoinCount(), before + 50);
    EXPECT_FALSE(MySdkTool::GetInstance()->ShowVideoAtHomeShopLayer);
}

TEST_F(HomeShopPageTest, WhileTheCoinShopIsOpenThePageOnlyWarns) {
    GameHomeShopLayer* page = OpenOnShopPage();
    ASSERT_TRUE(page);
    OpenViewManager::OpenGameShopLayer();
    rt->RunFor(2);
    ASSERT_TRUE(OpenViewManager::IsExist("GameShopLayer"));
    testsupport::LogLines log;
    // Called directly, as a finished video would do while the other shop lies on top. The page
    // must stop at the warning and not go on to look for a screen root, which the second log check
    // confirms.
    page->GetPropAnimation(ShopManager::GetInstance()->VideoCoin_1, nullptr);
    EXPECT_EQ(log.Containing("the coin shop is open").size(), 1u);
    EXPECT_TRUE(log.Containing("no screen root").empty());
}

TEST_F(HomeShopPageTest, ARefreshRunsInitAgainWithoutASecondHandlerOrMove) {
    // The screen's size is read when the runtime starts, so it is set before Restart and the page
    // is opened only after it.
    screenWidth = 1000;
    screenHeight = 2100;  // a long phone
    Restart();
    GameHomeShopLayer* page = OpenOnShopPage();
    ASSERT_TRUE(page);
    engine::SceneObject* top = page->Owner()->FindChild("Top");
    // Position and height are taken after the first fitting. If the refresh fitted the page again
    // on top of it, either value would move a second time.
    const float topY = top->Transform().anchoredPosition.y;
    engine::SceneObject* content =
        GameFrameWork::SceneObjectHelper::FindTheChildNode(page->Owner(), "Content");
    const float height = content->Transform().sizeDelta.y;
    EXPECT_EQ(page->test2.y, height) << "the long phone's fitting ran";
    Messenger::Broadcast(GameDef::MSG_SYNC_REFRESH_DATA);
    EXPECT_EQ(top->Transform().anchoredPosition.y, topY);
    EXPECT_EQ(content->Transform().sizeDelta.y, height);
    // Counts the calls that show a video. A click handler added again by the refresh would make
    // one tap ask for two.
    const size_t before = native::DesktopSdk::Current()->CallsOf("shRVG").size();
    page->Button_SeeVideo->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    EXPECT_EQ(native::DesktopSdk::Current()->CallsOf("shRVG").size(), before + 1)
        << "one tap, one video";
}

}  // namespace
}  // namespace gametest
