// A running seasonal festival through the settlement, on the real screens and
// managers: a won level opens the settlement, whose festival step plays the new
// points on the festival button or opens the festival's screen, and the chain
// goes on once the festival says so ("MSG_CLOSE_FESTICVAL_GEN2").

#include <filesystem>

#include "GameLayerTestSupport.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "events/CyclicalFestivalManager.h"
#include "events/FestivalEntrance.h"
#include "events/GameFestivalDataManager.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "events/festival2/FestivalGen2Layer.h"
#include "events/recurring/CyclicalFestivalLayers.h"
#include "framework/GameDef.h"
#include "framework/store/UserFileData.h"
#include "native/DesktopSdk.h"
#include "settings/LocalizationManager.h"
#include "settings/PlayerSavedSetManager.h"
#include "settlement/ProgressRewardBetaManager.h"
#include "settlement/ProgressRewardManager.h"
#include "settlement/SettlementBetaLayer.h"
#include "settlement/SettlementNeighbours.h"
#include "support/LogLines.h"

namespace playtest {
namespace {

using GameFrameWork::GameDef;
using GameFrameWork::Messenger;
using State = SettlementBetaLayer::AnimeState;

// A bus subscription for the length of a test.
template <class... Args>
struct Listening {
    // Keeps the name as a bare pointer, so its characters must outlive the object. The wrapped
    // callback is stored because the destructor has to hand the bus the same one that was added.
    Listening(const char* name, std::function<void(Args...)> f) : event(name), callback(f) {
        Messenger::AddListener(event, callback);
    }
    // The lambdas passed in refer to locals of the test. With such a local declared before the
    // Listening object, the listener leaves the bus before the local is destroyed, also when a
    // failed assertion ends the test early.
    ~Listening() { Messenger::RemoveListener(event, callback); }
    const char* event;
    GameFrameWork::MsgCallback<Args...> callback;
};

// The festival unlocks above level 20: the top level is the level manager's.
struct TopLevel : GameFrameWork::UserDataNeighbours {
    int MaxLevelSerial() override { return LevelManager::Instance()->MaxLevelSerial; }
};

class SettlementFestivalTest : public GameLayerTest {
  protected:
    SettlementFestivalTest() {
        GameFrameWork::UserFileData::SetNeighbours(std::make_unique<TopLevel>());
        settlement::SettlementNeighbours::Install(nullptr);  // the game's own
        neighbours->forwardSettlement = true;
        GameDef::MyError = ErrorCode::NoError;
        Levels(std::vector<std::string>(30, kOneMove));
        AtLevel(22);
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::NeedAnimeLevel, "0");
        PlayerSavedSetManager::SetPlayerData(PlayerDataType::ForgetReward, "0");
        RunUntil(
            [] {
                return ProgressRewardManager::GetInstance()->ProgressConfig &&
                       ProgressRewardBetaManager::GetInstance()->TableRead;
            },
            600);
        // ProgressData is a static array in both managers, so values from an earlier test would
        // still be in it. Entries 0 to 3 are cleared.
        for (int* d :
             {ProgressRewardManager::ProgressData, ProgressRewardBetaManager::ProgressData})
            std::fill(d, d + 4, 0);
        // The shipped festival, running on this date.
        rt.Clock().SetUtcTicks(engine::DateTime(2026, 12, 31, 12, 0, 0).Ticks());
        // The shipped festival bundle, as downloaded.
        const std::string use = MySdkTool::GetInternalPath() + GameFestivalManager::UsePath;
        // copy_file does not create missing folders, so the parent must exist first. A copy left
        // by an earlier test is replaced through overwrite_existing; without that option copy_file
        // would fail on it.
        std::filesystem::create_directories(std::filesystem::path(use).parent_path());
        std::filesystem::copy_file(
            engine::Application::BundlePath() + "/festivalgen2layer/myfestivalres.ab", use,
            std::filesystem::copy_options::overwrite_existing);
        auto* festivals = GameFestivalManager::GetInstance();
        festivals->Init();
        festivals->LoadForRemot(use, true);
        // The load finishes in later frames, and until then there is no focus festival. The state
        // check follows the wait so that it has a unit to work on.
        RunUntil([this] { return Unit() != nullptr; }, 600);
        festivals->StateChangeCheck();
    }
    // MyError is static and one test sets it to code_3. The reset here also covers that test
    // ending on a failed assertion before the settlement has cleared it.
    ~SettlementFestivalTest() override {
        GameDef::MyError = ErrorCode::NoError;
        settlement::SettlementNeighbours::Install(nullptr);
    }

    GameFestivalUnit* Unit() { return GameFestivalManager::GetInstance()->focusFestival(); }
    // Null while no settlement is open. The shared_ptr is a temporary, so the raw pointer lasts
    // only while something else holds the view; ask again after a close, as the last test does.
    SettlementBetaLayer* Settlement() const {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<SettlementBetaLayer>()
            .get();
    }
    FestivalGen2Layer* FestivalScreen() const {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<FestivalGen2Layer>()
            .get();
    }
    // Plays the one move of the level and waits for the settlement's festival step.
    void WinIntoTheSettlement() {
        // A failed ASSERT leaves this helper but not the test that called it. The caller learns of
        // it through HasFatalFailure() and has to stop before using a settlement that may not
        // exist.
        ASSERT_NE(Open(), nullptr);
        TapBottle(0);
        TapBottle(1);
        ASSERT_TRUE(RunUntil([this] { return Settlement() != nullptr; }, 600));
        ASSERT_TRUE(RunUntil([this] { return Took("Festival"); }, 600)) << [this] {
            std::string all;
            for (const auto& l : log.Containing("")) all += l + "\n";
            return all;
        }();
    }
    // Looks for the name straight after "step ", so Took("Festival") is not satisfied by "step
    // CyclicalFestival". The lines pile up during a test: once true, the answer stays true for a
    // settlement opened later.
    bool Took(const std::string& step) const {
        return !log.Containing("SettlementBetaLayer step " + step).empty();
    }
    bool Done() const { return Settlement() && Settlement()->CurAnimeState == State::Done; }
    engine::SceneObject* Button() const {
        return Settlement()->_LayerCtrl->GotoFestivalGen2Bt.Get();
    }

    testsupport::LogLines log;
};

TEST_F(SettlementFestivalTest, TheOlderFestivalsButtonShowsOnlyWhileItsStoreHoldsAFestival) {
    auto* old = GameFestivalDataManager::Instance();
    // Sets the targets 10 and 20. The issue window below encloses the fixture's clock, so the
    // missing third target is what keeps the entrance hidden; with 30 set at index 2 the button
    // shows.
    for (int i = 0; i < 2; ++i) old->SetCurFestivalTargetScore(i, 10 * (i + 1));
    old->SetIssueTimes(engine::DateTime(2026, 12, 1), engine::DateTime(2027, 1, 31));
    ASSERT_FALSE(old->ShowsEntrance()) << "two targets are not a festival";
    old->SetCurFestivalTargetScore(2, 30);
    WinIntoTheSettlement();
    EXPECT_TRUE(Settlement()->_LayerCtrl->GotoFestivalBt->ActiveSelf());
}

TEST_F(SettlementFestivalTest, AWonLevelOfAJoinedFestivalPlaysItsPointsOnTheButtonThenGoesOn) {
    GameFestivalUnit* unit = Unit();
    ASSERT_NE(unit, nullptr);
    // Joins the festival before the win. The next test leaves this out, and there the same win
    // brings 0 points and opens the festival's screen.
    unit->SetIsShowFestival(true);
    int relayed = 0;
    Listening<> count(FestivalEntrance::kScoreEvent, [&relayed] { ++relayed; });
    std::vector<std::string> played;
    WinIntoTheSettlement();
    if (HasFatalFailure()) return;
    EXPECT_EQ(unit->CurFestivalScore(), 10) << "the won level's points";
    EXPECT_TRUE(unit->isEntranceStandby()) << "the first target is reached";

    FestivalEntrance* entrance = unit->entrance.Get();
    ASSERT_NE(entrance, nullptr);
    EXPECT_EQ(entrance->Owner(), Button()) << "the settlement's own button is attached";
    EXPECT_TRUE(Button()->ActiveSelf());
    EXPECT_FALSE(Settlement()->_LayerCtrl->GotoFestivalBt->ActiveSelf())
        << "nothing configures the older festival";
    ASSERT_NE(entrance->Character(), nullptr);
    // Attached after the festival step was logged, so earlier starts are not recorded. The
    // character is still in "wancheng" at this point, and the first start noted from here on must
    // be "jiafen".
    entrance->Character()->onStart.AddListener(
        [&played](const std::string& name) { played.push_back(name); });
    EXPECT_EQ(entrance->Character()->CurrentAnimation(), "wancheng");
    EXPECT_FALSE(GameFestivalManager::GetInstance()->isNeedAddScore);

    ASSERT_TRUE(RunUntil([this] { return Done(); }, 600));
    EXPECT_EQ(relayed, 1) << "the character's event reached the settlement once";
    EXPECT_FLOAT_EQ(entrance->Ring()->fillAmount, 1.f);
    EXPECT_TRUE(entrance->Badge()->Owner()->ActiveSelf()) << "one target to collect";
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), "jiafen");
    EXPECT_FALSE(OpenViewManager::IsExist("FestivalGen2Layer")) << "joined: nothing opens";
    EXPECT_TRUE(Took("CyclicalFestival"));
}

TEST_F(SettlementFestivalTest, AFestivalNotYetJoinedOpensItsScreenAndTheChainWaitsForItsClose) {
    GameFestivalUnit* unit = Unit();
    ASSERT_NE(unit, nullptr);
    WinIntoTheSettlement();
    if (HasFatalFailure()) return;
    EXPECT_EQ(unit->CurFestivalScore(), 0) << "no points before the join";
    ASSERT_TRUE(RunUntil([this] { return FestivalScreen() != nullptr; }, 120));
    EXPECT_TRUE(unit->IsShowFestival());
    // Gives a chain that fails to wait the time to go on. Checked right after the screen opened,
    // the two negatives below would prove little.
    rt.RunFor(3.0);
    EXPECT_FALSE(Took("CyclicalFestival")) << "the chain waits for the festival screen";
    EXPECT_FALSE(Done());

    FestivalGen2Layer* screen = FestivalScreen();
    screen->OnClick(screen->_LayerCtrl->CloseBtn.Get());
    ASSERT_TRUE(RunUntil([this] { return Done(); }, 600));
    EXPECT_TRUE(Took("CyclicalFestival"));
    EXPECT_FALSE(OpenViewManager::IsExist("FestivalGen2Layer"));
}

TEST_F(SettlementFestivalTest, PointsRefusedForWantOfNetworkTimeAreToldOnceAndTheChainGoesOn) {
    GameFestivalUnit* unit = Unit();
    ASSERT_NE(unit, nullptr);
    unit->SetIsShowFestival(true);
    GameDef::MyError = ErrorCode::code_3;
    std::vector<std::string> toasts;
    Listening<std::string> toast(GameDef::MGS_BROADCAST_MESSAGE,
                                 [&toasts](std::string m) { toasts.push_back(std::move(m)); });
    WinIntoTheSettlement();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([this] { return Done(); }, 600));
    // Comparing the whole list checks wording and count together: a second toast would make it two
    // entries long.
    EXPECT_EQ(toasts, std::vector<std::string>{LocalizationManager::Instance()->GetText("b240")});
    EXPECT_EQ(GameDef::MyError, ErrorCode::NoError);
}

// While a festival reward waits, the older festival's button hops every 3 s,
// and only while it is shown.
TEST_F(SettlementFestivalTest, TheFestivalButtonHopsEveryThreeSecondsWhileARewardWaits) {
    // Two festivals take part: the older one, with three targets and an open window, puts the
    // button on the screen, and the newer unit's waiting reward makes it hop.
    auto* old = GameFestivalDataManager::Instance();
    for (int i = 0; i < 3; ++i) old->SetCurFestivalTargetScore(i, 10 * (i + 1));
    old->SetIssueTimes(engine::DateTime(2026, 12, 1), engine::DateTime(2027, 1, 31));
    GameFestivalUnit* unit = Unit();
    ASSERT_NE(unit, nullptr);
    unit->SetIsShowFestival(true);
    WinIntoTheSettlement();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([this] { return Done(); }, 600));
    ASSERT_TRUE(unit->isCanGetReward()) << "the won level reached the first target";
    engine::SceneObject* button = Settlement()->_LayerCtrl->GotoFestivalBt.Get();
    ASSERT_TRUE(button->ActiveSelf());
    auto* anime = button->GetComponentInChildren<engine::anim::SkeletonAnimation>(true);
    ASSERT_NE(anime, nullptr);
    std::vector<int> hops;  // the fixed steps at which it hopped
    // Declared outside the loops so that the listener, which captures it by reference, can note
    // the step at which an animation starts.
    int step = 0;
    anime->onStart.AddListener([&](const std::string& name) {
        if (name == "jiafen") hops.push_back(step);
    });
    // 50 steps of 0.02 s make one second, so this runs for 7 s. With a hop every 3 s that leaves
    // room for two, wherever in the interval the loop begins.
    for (; step < 50 * 7; ++step) rt.Step(0.02);
    ASSERT_GE(hops.size(), 2u);
    // Hops 150 steps apart give 150 * 0.02 = 3.0 s; the tolerance of 0.05 allows two steps either
    // way.
    EXPECT_NEAR((hops[1] - hops[0]) * 0.02, 3.0, 0.05) << "a hop every 3 s";
    button->SetActive(false);
    hops.clear();
    for (step = 0; step < 50 * 7; ++step) rt.Step(0.02);
    EXPECT_TRUE(hops.empty()) << "a hidden button does not hop";
}

// The recurring festival in its last hours, its notice not yet shown: the level
// end's recurring-festival step opens the notice and waits; the notice's button
// closes it and the chain goes on to its buttons, with the follow page held back,
// and the next level end does not show the notice again.
TEST_F(SettlementFestivalTest, TheRecurringFestivalsDueNoticeOpensOnceAndItsCloseLetsTheChainGoOn) {
    auto* cf = CyclicalFestivalManager::GetInstance();
    // The recurring festival ships switched off.
    const bool wasInEffect = cf->InEffect;
    // Puts the switch back when the test's scope ends, also on the early return of a failed
    // ASSERT, since later tests share the manager.
    struct PutBack {
        CyclicalFestivalManager* cf;
        bool was;
        ~PutBack() { cf->InEffect = was; }
    } putBack{cf, wasInEffect};
    cf->InEffect = true;
    native::DesktopSdk::Current()->Answer("getRNtUTS", 1'000'000);
    native::DesktopSdk::Current()->Answer("iNCn", 1);
    // The festival's end is placed half of NoticeSeconds after 1'000'000, the number answered
    // above, so the time left falls inside the notice span with room on both sides.
    cf->CFTimeConfigList = {
        {1, "W", 0, 10, 1'000'000 + CyclicalFestivalManager::NoticeSeconds / 2, 86400}};
    cf->InitCurCyclicalFestival();
    ASSERT_TRUE(cf->CurCF);
    cf->CurCF->InProgressShowed = true;  // the board was seen: no announcement
    cf->RefreshUtcTime();
    cf->ClockStep(0);
    // These hold before the win, so a notice found later was opened by the level end and is not
    // left over from the set-up.
    ASSERT_EQ(cf->CurCF->Status, CFStatus::InProgress);
    ASSERT_TRUE(cf->ShouldShowNotification) << "the festival's end is not near";
    ASSERT_FALSE(cf->CurCF->NotificationShowed);

    WinIntoTheSettlement();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(
        RunUntil([] { return OpenViewManager::IsExist("CyclicalFestivalNoticeLayer"); }, 600))
        << "the level end opened no notice";
    EXPECT_TRUE(cf->CurCF->NotificationShowed);
    EXPECT_FALSE(GameDef::IsCanShowFollowFbLayer) << "the follow page would be offered too";
    rt.RunFor(2.0);
    EXPECT_FALSE(Took("RankShow")) << "the chain did not wait for the notice";
    EXPECT_FALSE(Done());

    auto* notice = GameFrameWork::UIHelper::GameUIManager::GetInstance()
                       ->GetUIView<CyclicalFestivalNoticeLayer>()
                       .get();
    ASSERT_TRUE(notice && notice->LayerCtrl);
    Tap(notice->LayerCtrl->ConfirmBtn.Get());
    ASSERT_TRUE(RunUntil([this] { return Done(); }, 600)) << "the chain stayed after the notice";
    EXPECT_TRUE(Took("RankShow"));
    EXPECT_FALSE(OpenViewManager::IsExist("CyclicalFestivalNoticeLayer"));

    // The next level end: the notice was shown for this festival.
    const size_t steps = log.Containing("SettlementBetaLayer step CyclicalFestival").size();
    OpenViewManager::CloseSettlementBetaLayer();
    rt.Step();
    OpenViewManager::OpenSettlementBetaLayer();
    ASSERT_TRUE(RunUntil([this] { return Done(); }, 600));
    // Took() would still be true from the first level end, so the lines are counted instead. A
    // higher count shows that the recurring step ran again and the notice is not missing because
    // the step was skipped.
    EXPECT_GT(log.Containing("SettlementBetaLayer step CyclicalFestival").size(), steps);
    EXPECT_FALSE(OpenViewManager::IsExist("CyclicalFestivalNoticeLayer")) << "shown twice";
}

}  // namespace
}  // namespace playtest
