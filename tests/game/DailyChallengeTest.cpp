// The daily challenge: month records and keys, day selection, the video rule,
// month rewards, the reward bar, the guide records and the calendar's cells.

#include <gtest/gtest.h>

#include "GameStoreFixture.h"
#include "economy/CoinManager.h"
#include "engine/SceneObject.h"
#include "engine/render/SpriteSource.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "events/DailyChallengeManager.h"
#include "events/DaliyChallengesBasePrefabCtrl.h"
#include "events/daily/ConfirmationLayer.h"
#include "events/daily/DailyChallengeLayer.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/assets/BundleSpriteSource.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/GameUIManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/openview/ScreenRegistry.h"

using engine::DateTime;

namespace {

class DailyChallengeTest : public gametest::GameStoreTest {
  protected:
    // Each of these settings would change results if left open: the date decides which days are
    // open, the monetisation mark stops month rewards, and a test group of 0 turns the guide to
    // coming soon.
    DailyChallengeTest() {
        At(DateTime(2025, 1, 15, 12, 0, 0));
        MonetizeManager::GetInstance()->IsRemoveMonetiza = false;
        MySdkTool::GetInstance()->DailyChallengeIOSFirebaseGroup = 80;
    }
    // Removes listeners before the next test, because some here capture local counters by
    // reference.
    ~DailyChallengeTest() override { GameFrameWork::Messenger::Cleanup(); }
    // The ticks go into the UTC clock unchanged; no time zone is added or taken off.
    void At(DateTime local) { rt->Clock().SetUtcTicks(local.Ticks()); }
    DailyChallengeManager* Dc() { return DailyChallengeManager::GetInstance(); }
    // The two indexes alone change nothing. ReflashMonthData reads the stored record and works out
    // the start of the month, the selected day and the keys, so anything a test stores for a month
    // has to be written before this call.
    void Show(int year, int month) {
        Dc()->YearIndex = year;
        Dc()->MonthIndex = month;
        Dc()->ReflashMonthData();
    }
    std::string Stored(const std::string& key) { return Store()->GetStringForKey(key, ""); }
    // Builds a month record as it is stored: one "1^" or "0^" for each day, day 1 first, with a
    // separator behind the last one too. Record(3, {2}) gives "0^1^0^".
    static std::string Record(int days, std::initializer_list<int> cleared) {
        std::string out;
        for (int d = 1; d <= days; ++d)
            out += std::find(cleared.begin(), cleared.end(), d) != cleared.end() ? "1^" : "0^";
        return out;
    }
};

TEST_F(DailyChallengeTest, DaySevenKeysAndAFreshMonthRecord) {
    Show(2024, 10);
    // SwitchSelectDay takes a cell of the calendar, not a day. The grid has a title row of seven
    // cells, followed by the empty cells before the first day, so a day sits at day + StartOfMonth
    // + 6. October 2024 begins on a Tuesday, StartOfMonth is 2, and day 7 is cell 15.
    Dc()->SwitchSelectDay(7 + Dc()->StartOfMonth + 6);
    EXPECT_EQ(Dc()->SelectIndex, 7);
    // Month and day are padded to two digits. The keys are built from these texts, so a change of
    // format would lose what players have stored.
    EXPECT_EQ(Dc()->DailyLevelKey, "20241007");
    EXPECT_EQ(Dc()->DaliyLevelDataKey(), "20241007level");
    EXPECT_EQ(Dc()->MonthRewardDataKey, "202410reward");
    EXPECT_EQ(Dc()->MonthVideoDataKey, "202410video");
    Dc()->SaveLevelClearData(5);
    // Nothing was stored before, so the first save creates the whole month with 31 days and marks
    // one of them. The next save keeps that mark and adds its own.
    EXPECT_EQ(Stored("202410"), Record(31, {5}));
    Dc()->SaveLevelClearData(9);
    EXPECT_EQ(Stored("202410"), Record(31, {5, 9}));
    EXPECT_EQ(Dc()->GetClearDaysCounter(), 2);
    Store()->SetStringForKey("202410",
                             "1^0^");  // damaged: counts nothing, the next write replaces it
    // Loads the month again so that the damaged text is really read and not the data still in
    // memory.
    Show(2024, 10);
    EXPECT_EQ(Dc()->GetClearDaysCounter(), 0);
    Dc()->SaveLevelClearData(3);
    EXPECT_EQ(Stored("202410"), Record(31, {3}));
    // The list of a year is counted from zero, so October is at index 9.
    EXPECT_EQ(Dc()->GetYearCompleteNum(2024)[9], 1) << "October under its six-digit key";
}

TEST_F(DailyChallengeTest, SelectionTakesTheLatestOpenDayAndTheVideoRuleAnswers) {
    // Day 14 is cleared and day 13 is unlocked by a video; with today at 15, the days that follow
    // meet every answer of the video rule.
    Store()->SetStringForKey("202501", Record(31, {14}));
    Store()->SetStringForKey("202501video", Record(31, {13}));
    Show(2025, 1);
    EXPECT_EQ(Dc()->DayIndex, 15);
    EXPECT_EQ(Dc()->SelectIndex, 15) << "today is the latest open day";
    // The argument -1 means the selected day. Today answers 2: it is open without a video.
    EXPECT_EQ(Dc()->IsNeedWatchVideo(-1), 2);
    Dc()->SwitchSelectDay(13 + Dc()->StartOfMonth + 6);
    EXPECT_EQ(Dc()->IsNeedWatchVideo(-1), 1) << "unlocked by a video";
    Dc()->SwitchSelectDay(12 + Dc()->StartOfMonth + 6);
    // An earlier day that is neither cleared nor unlocked answers 0, so a video is still needed.
    EXPECT_EQ(Dc()->IsNeedWatchVideo(-1), 0);
    Dc()->SaveWatchVideoData(-1);
    // The save marks the selected day 12 and keeps the earlier mark for 13.
    EXPECT_EQ(Stored("202501video"), Record(31, {12, 13}));
    EXPECT_EQ(Dc()->IsNeedWatchVideo(-1), 1);
    // Tomorrow is locked while today is open; the border is DayIndex.
    EXPECT_FALSE(Dc()->IsDcUnlockLevel(16));
    EXPECT_TRUE(Dc()->IsDcUnlockLevel(15));

    // Every day up to today cleared: nothing selected.
    std::string all;
    // Days 16 to 31 stay uncleared, but they lie in the future and cannot be selected either.
    for (int d = 1; d <= 31; ++d) all += d <= 15 ? "1^" : "0^";
    Store()->SetStringForKey("202501", all);
    Show(2025, 1);
    // A selection of 0 means that no day is left, and the video rule then has its own answer, 3.
    EXPECT_EQ(Dc()->SelectIndex, 0);
    EXPECT_EQ(Dc()->IsNeedWatchVideo(-1), 3);

    Show(2024, 11);  // another month: every day open, DayIndex its length
    // For a past month DayIndex is its length, 30 for November, so the latest open day is the last
    // one.
    EXPECT_EQ(Dc()->DayIndex, 30);
    EXPECT_EQ(Dc()->SelectIndex, 30);
    EXPECT_EQ(Dc()->IsNeedWatchVideo(-1), 0);
}

TEST_F(DailyChallengeTest, MonthTiersGoZeroOneElevenHundredEleven) {
    // The columns come in pairs for the three tiers: names, then amounts, matched by position.
    // "coins^undo" with "100^2" means 100 coins and 2 undo.
    Dc()->ReadRewardRows(
        "Month,A,B,C,D,E,F\n11,coins,50,coins^undo,100^2,coins^faucet^hat,300^3^9\n");
    Show(2024, 11);
    const int coins = CoinManager::GetInstance()->CoinCount();
    const int undo = PropManager::GetInstance()->GetCount(puzzle::PropType::Undo);
    const int faucet = PropManager::GetInstance()->GetCount(puzzle::PropType::Faucet);
    std::vector<int> markers;
    // Plays a whole month day by day. The day has to be selected first, because the completion is
    // booked on the selected day.
    for (int day = 1; day <= 30; ++day) {
        Dc()->SwitchSelectDay(day + Dc()->StartOfMonth + 6);
        // Lowered before each win, so a value other than 0 can only come from this day's tier.
        Dc()->IsNeedRewardAnime = 0;
        Dc()->BeforeCompleteEvent();
        // The tiers fall due at 3 days, at 10 and at the full month, and the flag gives the number
        // of the tier reached.
        if (day == 3 || day == 10 || day == 30) {
            markers.push_back(Store()->GetIntForKey("202411reward", -1));
            EXPECT_EQ(Dc()->IsNeedRewardAnime, day == 3 ? 1 : day == 10 ? 2 : 3);
        } else {
            EXPECT_EQ(Dc()->IsNeedRewardAnime, 0) << day;
        }
    }
    // The stored marker gets one more digit 1 for each tier granted. It is what keeps a tier from
    // being granted again.
    EXPECT_EQ(markers, (std::vector<int>{1, 11, 111}));
    // All three tiers pay coins: 50 + 100 + 300 = 450.
    EXPECT_EQ(CoinManager::GetInstance()->CoinCount(), coins + 450);
    EXPECT_EQ(PropManager::GetInstance()->GetCount(puzzle::PropType::Undo), undo + 2);
    EXPECT_EQ(PropManager::GetInstance()->GetCount(puzzle::PropType::Faucet), faucet + 3);
    // These describe the tier granted last, for the screen that shows it: three kinds with their
    // names. The name "hat" stays in the list as it was read from the table.
    EXPECT_EQ(Dc()->RewardStyleNum, 3);
    EXPECT_EQ(Dc()->RewardNameArr, (std::vector<std::string>{"coins", "faucet", "hat"}));
    // With day 30 cleared no open day remains.
    EXPECT_EQ(Dc()->SelectIndex, 0);

    // With the monetisation mark no tier is granted.
    MonetizeManager::GetInstance()->IsRemoveMonetiza = true;
    Show(2024, 9);
    // Three days would reach the first tier, so the marker would be 1 if the tier had been
    // granted.
    for (int day = 1; day <= 3; ++day) {
        Dc()->SwitchSelectDay(day + Dc()->StartOfMonth + 6);
        Dc()->BeforeCompleteEvent();
    }
    EXPECT_EQ(Store()->GetIntForKey("202409reward", 0), 0);
}

TEST_F(DailyChallengeTest, TheRewardBarInAThirtyDayMonth) {
    Show(2024, 11);
    // The bar is not proportional to the days; it runs straight between the tiers. It reaches 0.28
    // at day 3, 0.57 at day 10 and 1 at the last day. Day 5 is 0.28 + 2 * 0.29 / 7 = 0.3629, and
    // day 20 is 0.57 + 10 * 0.43 / 20 = 0.785. A count beyond the month gives 0.
    const std::pair<int, float> cases[] = {{0, 0},       {1, 0.0933f}, {2, 0.1867f}, {3, 0.28f},
                                           {5, 0.3629f}, {10, 0.57f},  {20, 0.785f}, {29, 0.9785f},
                                           {30, 1.0f},   {31, 0}};
    // The expected values are rounded to four digits, hence the tolerance.
    for (const auto& [n, value] : cases) EXPECT_NEAR(Dc()->GetRewardProgress(n), value, 5e-4) << n;
}

TEST_F(DailyChallengeTest, MonthSwitchesCrossYears) {
    Show(2025, 1);
    // From January it goes back to December and takes the year along, and the length of the month
    // is worked out anew.
    Dc()->SwitchLastMonth();
    EXPECT_EQ(Dc()->YearIndex, 2024);
    EXPECT_EQ(Dc()->MonthIndex, 12);
    EXPECT_EQ(Dc()->EndOfMonth, 31);
    int done = 0;
    // The callback runs once, when the switch is made.
    Dc()->SwitchNextMonth([&] { ++done; });
    EXPECT_EQ(Dc()->YearIndex, 2025);
    EXPECT_EQ(Dc()->MonthIndex, 1);
    EXPECT_EQ(done, 1);
}

TEST_F(DailyChallengeTest, GuideRecordsByGroupUnlockAndDay) {
    auto* lm = LevelManager::GetInstance();
    // Test group 0: coming soon, nothing stored.
    MySdkTool::GetInstance()->DailyChallengeIOSFirebaseGroup = 0;
    // The test group is asked before anything else, so neither guide record is written.
    Dc()->InitGuideData();
    EXPECT_EQ(Dc()->guideType_day, DailyChallengeManager::GuideType::COMMING_SOON);
    EXPECT_EQ(Stored("GuideKeepData"), "");
    // Back to the fixture's group, or the cases below would all end at coming soon.
    MySdkTool::GetInstance()->DailyChallengeIOSFirebaseGroup = 80;

    // Below the unlock level without a record: off, nothing stored.
    lm->MaxLevelSerial = 3;
    // The player stands at level 3 and the unlock is at 5.
    Dc()->UnlockLevel = 5;
    Store()->SetStringForKey("DayGuideKeepData", "");
    Dc()->InitGuideData();
    EXPECT_EQ(Dc()->guideType_day, DailyChallengeManager::GuideType::GUIDE_TMP_OFF);
    EXPECT_EQ(Stored("GuideKeepData"), "");
    EXPECT_EQ(Stored("DayGuideKeepData"), "");

    // A day record from yesterday is reset with today's date and level.
    lm->MaxLevelSerial = 40;
    // The record begins with year, month and day. The fifth field counts the normal levels of that
    // day, here 9, and the seventh holds the level at which the day began, here 12.
    Store()->SetStringForKey("DayGuideKeepData", "2025^1^14^0^9^4^12^0^0^");
    Dc()->InitGuideData();
    // Passing the unlock level stores today's date as the day of the unlock. Later cases compare
    // the current month with it.
    EXPECT_EQ(Stored("GuideKeepData"), "2025^1^15^");
    EXPECT_EQ(Dc()->loginLevel_day, 40);
    EXPECT_EQ(Dc()->clearLevelRound_day, 0);
    // The date is now the 15th, the count of levels is back to 0, and 40 has replaced 12 as the
    // level of the day.
    EXPECT_EQ(Stored("DayGuideKeepData"), "2025^1^15^0^0^3^40^0^0^");

    // Six normal levels today, three days after the first login, unlock month: wait for 2.
    Store()->SetLongForKey("FirstLoginTimestamp",
                           (DateTime(2025, 1, 10, 12, 0, 0).Ticks() - DateTime::UnixEpochTicks) /
                               engine::TimeSpan::TicksPerMillisecond);
    // Today's date keeps the record from being reset, so its count of 6 levels is used. The first
    // login was stored in milliseconds since 1970, five days before the clock's date.
    Store()->SetStringForKey("DayGuideKeepData", "2025^1^15^0^6^3^40^0^0^");
    Dc()->InitGuideData();
    EXPECT_EQ(Dc()->loginDays, 5);
    // The unlock date stored by the case before lies in this same month, and that is what
    // separates this answer from the next one.
    EXPECT_EQ(Dc()->guideType_day, DailyChallengeManager::GuideType::GUIDE_WAIT_2);
    // Another month than the unlock's, no daily level started: wait for 1.
    Store()->SetStringForKey("GuideKeepData", "2024^6^1^");
    // Written again so that this case starts from the same day record; only the month of the
    // unlock differs.
    Store()->SetStringForKey("DayGuideKeepData", "2025^1^15^0^6^3^40^0^0^");
    Dc()->InitGuideData();
    EXPECT_EQ(Dc()->guideType_day, DailyChallengeManager::GuideType::GUIDE_WAIT_1);
    // A wrong-length record is refused and leaves the fields.
    Store()->SetStringForKey("DayGuideKeepData", "1^2^");
    // A value that the record could not have set, so that it shows whether the refused text
    // touched the field. The 'd' below chooses the day record.
    Dc()->clearLevelRound_day = 4;
    Dc()->GetGuideData('d');
    EXPECT_EQ(Dc()->clearLevelRound_day, 4);
}

TEST_F(DailyChallengeTest, ClearedDaysLoseTheirSavedLevels) {
    // December is an earlier month than the clock's January, so the clean-up has to go by the
    // stored month records and not just the month on show.
    Store()->SetStringForKey("202412", Record(31, {2}));
    Store()->SetStringForKey("DailyLevel20241202level", "1^1^1^1");
    // Day 3 is not marked in the record, so its level is kept and can be played on.
    Store()->SetStringForKey("DailyLevel20241203level", "2^2^2^2");
    Dc()->ClearLevelConfig();
    EXPECT_EQ(Stored("DailyLevel20241202level"), "");
    EXPECT_EQ(Stored("DailyLevel20241203level"), "2^2^2^2");
}

// ---------------------------------------------------------------- cells

class DayCellTest : public DailyChallengeTest {
  protected:
    // Builds one calendar cell by hand with the children it needs, in place before initData draws
    // it. The index counts through rows of seven: 18 is row 2, column 4.
    DaliyChallengesBasePrefabCtrl* Cell(int index) {
        engine::SceneObject* o = engine::CreateObject("cell", nullptr);
        o->AddComponent<engine::ui::Image>();
        o->AddComponent<engine::ui::Button>();
        auto* text = engine::CreateObject("DayText", o)->AddComponent<engine::ui::Text>();
        (void)text;
        engine::CreateObject("Selected", o)->AddComponent<engine::ui::Image>();
        // Hidden at first, so a visible mark can only have been set by the cell itself.
        engine::CreateObject("Cleared", o)->SetActive(false);
        auto* cell = o->AddComponent<DaliyChallengesBasePrefabCtrl>();
        cell->initData(index / 7, index % 7, index);
        return cell;
    }
    // Looks the child up by name. The result is used without a check, which holds for cells from
    // Cell because they all have a "DayText".
    std::string Text(DaliyChallengesBasePrefabCtrl* c) {
        return GameFrameWork::SceneObjectHelper::FindTheChildNode(c->Owner(), "DayText")
            ->GetComponent<engine::ui::Text>()
            ->text;
    }
};

TEST_F(DayCellTest, AWednesdayStartAndASundayFebruary) {
    Show(2025, 1);  // 1 January 2025 is a Wednesday
    ASSERT_EQ(Dc()->StartOfMonth, 3);
    // With a start of 3 the cells 7 to 9 lie before the first day, and the 31st is in cell 31 + 3
    // + 6 = 40, so 41 and later are empty again. Such cells report day 0.
    for (int i : {7, 8, 9, 41, 48}) EXPECT_EQ(Cell(i)->Day(), 0) << i;
    // Day 1 is in cell 1 + 3 + 6 = 10.
    EXPECT_EQ(Text(Cell(10)), "1");
    EXPECT_EQ(Text(Cell(40)), "31");
    Show(2026, 2);  // 1 February 2026 is a Sunday, 28 days
    ASSERT_EQ(Dc()->StartOfMonth, 0);
    EXPECT_EQ(Text(Cell(7)), "1");
    EXPECT_EQ(Text(Cell(34)), "28");
    // With a Sunday start and 28 days the month fills exactly four rows, cells 7 to 34, and leaves
    // the last two rows empty.
    for (int i = 35; i < 49; ++i) EXPECT_EQ(Cell(i)->Day(), 0) << i;
}

TEST_F(DayCellTest, LooksAndAClickSelectsExactlyThatDay) {
    Store()->SetStringForKey("202501", Record(31, {4}));
    Show(2025, 1);
    // Day 4 with StartOfMonth 3 and the title row: cell 13.
    auto* cleared = Cell(4 + 3 + 6);
    EXPECT_TRUE(GameFrameWork::SceneObjectHelper::FindTheChildNode(cleared->Owner(), "Cleared")
                    ->ActiveSelf());
    EXPECT_FALSE(cleared->Owner()->GetComponent<engine::ui::Button>() &&
                 cleared->Owner()->GetComponent<engine::ui::Button>()->interactable);
    // A day after today is closed in another way than a cleared one: its button is not enabled at
    // all, while the cleared day's button is not interactable.
    auto* future = Cell(20 + 3 + 6);
    EXPECT_FALSE(future->Owner()->GetComponent<engine::ui::Button>() &&
                 future->Owner()->GetComponent<engine::ui::Button>()->Enabled());
    int redraws = 0;
    GameFrameWork::Messenger::AddListener("MSG_DC_REFLASH_DDTE",
                                          GameFrameWork::MsgCallback<>([&] { ++redraws; }));
    auto* open = Cell(9 + 3 + 6);
    // A past day that is not cleared can be selected. The cell then announces the change once, so
    // the calendar can redraw the old and the new choice.
    open->OnClick();
    EXPECT_EQ(Dc()->SelectIndex, 9);
    EXPECT_EQ(redraws, 1);
    // Cells below 7 belong to the title row and have no day, so a click there must leave the
    // selection alone.
    Cell(3)->OnClick();  // a title cell
    EXPECT_EQ(Dc()->SelectIndex, 9);
}

// ---------------------------------------------------------------- the pop-up calendar

class CalendarLayerTest : public DailyChallengeTest {
  protected:
    CalendarLayerTest() {
        OpenViewManager::Reset();
        ScreenRegistry::RegisterBuiltScreens();
        DailyChallengeManager::IsPopWindowMode = true;
        // Far above the unlock level set below, so the calendar opens unlocked.
        LevelManager::Instance()->MaxLevelSerial = 40;
        Dc()->UnlockLevel = 5;
    }
    ~CalendarLayerTest() override { OpenViewManager::Reset(); }
    DailyChallengeLayer* Layer() {
        return GameFrameWork::UIHelper::GameUIManager::GetInstance()
            ->GetUIView<DailyChallengeLayer>()
            .get();
    }
    // The layer is there only after a few frames. The result can be null, so callers check it
    // first.
    DailyChallengeLayer* Open() {
        OpenViewManager::OpenDailyChallengeLayer();
        rt->Run(3);
        return Layer();
    }
    // Goes through the element's own click listener, the way a tap does, so whatever the layer
    // does to block or drop clicks is tested with it.
    void Click(const engine::Handle<engine::SceneObject>& element) {
        element->GetComponent<GameFrameWork::EventTriggerListener>()->OnPointerClick({});
    }
};

TEST_F(CalendarLayerTest, APopUpWinIsStoredAtTheWinAndSurvivesAKillDuringTheStar) {
    Show(2025, 1);
    // Today is selected, so the win below is booked on day 15.
    ASSERT_EQ(Dc()->SelectIndex, 15);
    Dc()->IsOpenDaliyLevel = true;
    // Does all the lasting work at once: it stores the day, ends the daily level and leaves a mark
    // for the calendar to play the star later. Storing only after the star would lose the win in
    // the restart below.
    Dc()->DcLevelCompelte();
    EXPECT_EQ(Stored("202501"), Record(31, {15})) << "recorded before any animation";
    EXPECT_FALSE(Dc()->IsOpenDaliyLevel);
    EXPECT_TRUE(Dc()->playNewCompleteAnim);
    Restart();  // the game is killed while the calendar opens
    EXPECT_EQ(GameFrameWork::UserFileData::Instance()->GetStringForKey("202501", ""),
              Record(31, {15}));
}

TEST_F(CalendarLayerTest, ATapSelectsOnlyAnOpenDayNeverAClearedOrAFutureOne) {
    Store()->SetStringForKey("202501", Record(31, {10}));
    Show(2025, 1);  // began on a Wednesday; today is the 15th
    DailyChallengeLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    // Time for the opening to finish, since clicks are not taken before that.
    rt->RunFor(1.0);
    ASSERT_EQ(Dc()->SelectIndex, 15);
    engine::SceneObject* grid = layer->LayerCtrl->DetailWeekData_DC.Get();
    struct Case {
        int day;
        int selected;  // afterwards
    };
    // The cases run in this order and build on one another: 10 is cleared and 20 lies ahead, so 15
    // stays selected; 12 is open and takes over; 16 is tomorrow and leaves 12.
    for (const Case& c : {Case{10, 15}, Case{20, 15}, Case{12, 12}, Case{16, 12}}) {
        SCOPED_TRACE(c.day);
        // Day 12 gives 12 + 3 + 6 = 21, which is row 3, column 0. Row 0 holds the titles.
        const int index = c.day + Dc()->StartOfMonth + 6;
        engine::SceneObject* cell =
            grid->Child(static_cast<size_t>(index / 7))->Child(static_cast<size_t>(index % 7));
        ASSERT_NE(cell->GetComponent<DaliyChallengesBasePrefabCtrl>(), nullptr);
        Click(engine::Handle<engine::SceneObject>(cell));
        rt->Run(1);
        EXPECT_EQ(Dc()->SelectIndex, c.selected);
    }
}

TEST_F(CalendarLayerTest, TheStarFliesToTheWonDayAndClicksWaitForIt) {
    Show(2025, 1);
    // The win comes before the calendar opens, as in play. Opening it then uses up the mark and
    // starts the star.
    Dc()->DcLevelCompelte();
    DailyChallengeLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(Dc()->playNewCompleteAnim);
    EXPECT_FALSE(layer->canClick);
    // StarDay holds the won day while the star is on its way and goes back to 0 at its end. It is
    // kept apart from SelectIndex, which has already moved to the next open day.
    EXPECT_EQ(Dc()->StarDay, 15);
    EXPECT_EQ(Dc()->SelectIndex, 14) << "the next open day is selected at the win";
    rt->RunFor(1.0);
    EXPECT_FALSE(layer->canClick) << "the star is still flying";
    // Three seconds after the opening the star has landed and clicks are taken again.
    rt->RunFor(2.0);
    ASSERT_TRUE(layer->canClick);
    EXPECT_EQ(Dc()->StarDay, 0);
    // Cleared days out of the days of the month.
    EXPECT_EQ(layer->LayerCtrl->Progress_DC->text, "1/31");
    EXPECT_EQ(Stored("202501"), Record(31, {15})) << "the star's end stores nothing more";
}

TEST_F(CalendarLayerTest, MonthButtonsStartStatesAndTheMedal) {
    Show(2025, 1);
    DailyChallengeLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    auto* c = layer->LayerCtrl;
    EXPECT_TRUE(c->LastMonthBt_DC->ActiveSelf());
    // The month on show is the clock's own, and there is nothing to go forward to.
    EXPECT_FALSE(c->NextMonthBt_DC->ActiveSelf());
    EXPECT_FALSE(c->TestBtn->ActiveSelf()) << "a developer's shortcut only";
    // Set without a refresh; the click on the button makes the step and loads the month.
    Dc()->YearIndex = 2024;
    Dc()->MonthIndex = 2;
    Click(c->LastMonthBt_DC);
    EXPECT_EQ(Dc()->MonthIndex, 1);
    EXPECT_FALSE(c->LastMonthBt_DC->ActiveSelf()) << "January 2024 is the pop-up's first month";
    EXPECT_TRUE(c->NextMonthBt_DC->ActiveSelf());

    // A whole month cleared: the medal unlocks and nothing is left to start.
    std::string all;
    for (int d = 1; d <= 31; ++d) all += "1^";
    // Stored before Show, which reads it. The layer does not follow by itself, so its calendar and
    // medal are redrawn by hand.
    Store()->SetStringForKey("202401", all);
    Show(2024, 1);
    layer->ReflashCalendar();
    layer->ReflashMedal();
    EXPECT_TRUE(GameFrameWork::SceneObjectHelper::FindTheChildNode(c->MedalsRoot.Get(), "UnlockImg")
                    ->ActiveSelf());
    EXPECT_EQ(c->StartDaliyChallengesBt_DC->GetComponent<engine::ui::Image>()->sprite,
              "ty_paly_gray");
    // Both of the start button's faces are pictures the game has.
    GameFrameWork::AssetHelper::AssetManager::GetInstance()->LoadAssetBundle("general", "general");
    // Gives the bundle two frames to arrive before the pictures are looked for.
    rt->Run(2);
    GameFrameWork::AssetHelper::BundleSpriteSource sprites;
    engine::render::SpriteImage face;
    for (const char* name : {"ty_paly", "ty_paly_gray"})
        EXPECT_TRUE(sprites.Find(name, face)) << name;

    // Below the unlock level the calendar is locked.
    LevelManager::Instance()->MaxLevelSerial = 2;
    // Level 2 is below the unlock at 5, so the lock is shown and the calendar's content is hidden
    // behind it.
    layer->ReflashCalendar();
    EXPECT_TRUE(c->LockObj_DC->ActiveSelf());
    EXPECT_FALSE(c->CalenderRoot->Child(0)->ActiveSelf());
}

TEST_F(CalendarLayerTest, StartLeavesOnceEvenWhenPressedTwice) {
    Show(2025, 1);
    DailyChallengeLayer* layer = Open();
    ASSERT_NE(layer, nullptr);
    // The first press marks a daily level as open and sets off the change of scene.
    Click(layer->LayerCtrl->StartDaliyChallengesBt_DC);
    EXPECT_TRUE(Dc()->IsOpenDaliyLevel);
    EXPECT_TRUE(Dc()->InNewDailyChallenge);
    // Taken down by hand, so that a second start would show by raising it again.
    Dc()->IsOpenDaliyLevel = false;
    Click(layer->LayerCtrl->StartDaliyChallengesBt_DC);
    // The start can also be asked for by message; once leaving has begun this way is closed too.
    GameFrameWork::Messenger::Broadcast<std::string>("MSG_DC_START_LEVEL", "x");
    EXPECT_FALSE(Dc()->IsOpenDaliyLevel) << "leaving has begun: the second press is ignored";
}

TEST_F(CalendarLayerTest, ConfirmingLeavesTheDailyLevelForTheNormalOneOnce) {
    auto* lm = LevelManager::Instance();
    // Differs from the highest level, 40, so the return to the normal levels can be seen.
    lm->CurLevelSerial = 3;
    Dc()->IsOpenDaliyLevel = true;
    OpenViewManager::OpenConfirmationLayer();
    rt->Run(3);
    auto* dialog =
        GameFrameWork::UIHelper::GameUIManager::GetInstance()->GetUIView<ConfirmationLayer>().get();
    ASSERT_TRUE(dialog && dialog->LayerCtrl);
    Click(dialog->LayerCtrl->sureBtn);
    EXPECT_FALSE(Dc()->IsOpenDaliyLevel);
    // The player goes on at the highest level reached, not at the 3 from before, and the number is
    // stored as well.
    EXPECT_EQ(lm->CurLevelSerial, 40);
    EXPECT_EQ(Store()->GetIntForKey("CurLevelSerial", 0), 40);
    // Raised again to see whether a second click would lower it.
    Dc()->IsOpenDaliyLevel = true;
    Click(dialog->LayerCtrl->sureBtn);
    EXPECT_TRUE(Dc()->IsOpenDaliyLevel) << "a second confirm is not taken";
}

TEST_F(CalendarLayerTest, LeavingTheDailyChallengeFinishesARunningLeaderboardLesson) {
    // Asks anew on each call, so it serves both as the condition to wait for and as the final
    // check.
    auto lesson = [] { return OpenViewManager::IsExist("TutorialLayer"); };
    // There are two ways out of the daily challenge, the calendar's close button and the
    // confirmation, and both must end the lesson and restore the normal level.
    for (const char* way : {"CloseBtn", "SureBtn"}) {
        SCOPED_TRACE(way);
        OpenViewManager::OpenTutorialLayer(true);
        ASSERT_TRUE(rt->StepUntil(lesson, 1.0 / 60));
        // From here the state of a running daily level is set by hand, with a current level that
        // differs from 40.
        Dc()->InNewDailyChallenge = true;
        Dc()->IsOpenDaliyLevel = true;
        LevelManager::Instance()->CurLevelSerial = 3;
        if (std::string(way) == "CloseBtn") {
            DailyChallengeLayer* layer = Open();
            ASSERT_NE(layer, nullptr);
            // Long enough for the calendar to accept clicks; a click that came too early would be
            // dropped and the lesson would go on.
            rt->RunFor(3.0);
            Click(layer->LayerCtrl->CloseBtn);
        } else {
            OpenViewManager::OpenConfirmationLayer();
            rt->Run(3);
            auto* dialog = GameFrameWork::UIHelper::GameUIManager::GetInstance()
                               ->GetUIView<ConfirmationLayer>()
                               .get();
            ASSERT_TRUE(dialog && dialog->LayerCtrl);
            Click(dialog->LayerCtrl->sureBtn);
        }
        // Half a second in steps of 0.02, which gives the leaving time to run its course.
        rt->RunFor(0.5, 0.02);
        EXPECT_FALSE(lesson()) << "the lesson is over";
        EXPECT_EQ(LevelManager::Instance()->CurLevelSerial, 40) << "back to the normal levels";
        EXPECT_FALSE(Dc()->IsOpenDaliyLevel);
        EXPECT_FALSE(Dc()->InNewDailyChallenge);
        EXPECT_TRUE(OpenViewManager::IsExist("LoadPercentageLayer"));
        // The loading screen is closed so that the next round does not find it already open and
        // pass on what this round left.
        OpenViewManager::CloseLoadPercentageLayer();
        rt->Run(2);
    }
}

}  // namespace
