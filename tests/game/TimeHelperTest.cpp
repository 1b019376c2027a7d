/*
 * Checks the countdown labels kept by the shared timer helper. A timer ties an id to a text, an
 * end time and an optional action; registering it fills the text and runs the action at once, and
 * later refreshes follow about a second apart as the test runtime advances. The end is either a
 * fixed date or comes from a festival unit. The tests run time in tenths of a second, and also
 * cover texts that are destroyed and actions that change the set of timers while it is being
 * refreshed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/DateTime.h"
#include "engine/SceneObject.h"
#include "events/GameFestivalUnit.h"
#include "events/TimeHelper.h"
#include "framework/store/UserFileData.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationManager.h"
#include "support/TestRuntime.h"

using engine::DateTime;
using GameFrameWork::TimeHelper;

TEST(TimeHelper, RefreshesEveryRealSecondFromEachTimersOwnEndTime) {
    testsupport::TestRuntime rt;
    // Pins the clock to 10:00:00, so the expected texts can be worked out exactly.
    rt.Clock().SetUtcTicks(DateTime(2026, 3, 2, 10, 0, 0).Ticks());
    MySdkTool::Instance();
    auto* plainText = engine::CreateObject("plain")->AddComponent<engine::ui::Text>();
    auto* festivalText = engine::CreateObject("festival")->AddComponent<engine::ui::Text>();

    // The two literals join into one key, the prefix followed by the unit's name. The end stored
    // there lies 26 hours ahead, which the label shows as 1D2H.
    GameFrameWork::UserFileData::Instance()->SetLongForKey(
        "CUR_Festival_ISSUE_END_TIME"
        "spring",
        DateTime(2026, 3, 3, 12, 0, 0).Ticks(), true);
    GameFestivalUnit spring("spring");

    int plainActs = 0;
    TimeHelper* helper = TimeHelper::Instance();
    // This timer's end is three seconds away, so it runs out during the test while the festival
    // timer goes on.
    helper->RegisterTimer("plain", plainText, DateTime(2026, 3, 2, 10, 0, 3),
                          [&](engine::ui::Text*) { ++plainActs; });
    helper->RegisterTimer("fest", festivalText, &spring, nullptr);
    EXPECT_EQ(plainText->text, "0M3S");
    EXPECT_EQ(festivalText->text, "1D2H");
    // This run comes from the registration itself; no time has passed yet.
    EXPECT_EQ(plainActs, 1);

    rt.RunFor(2.0, 0.1);
    EXPECT_EQ(plainText->text, "0M1S");
    rt.RunFor(3.0, 0.1);
    EXPECT_EQ(plainText->text, LocalizationManager::Instance()->GetText("b35"))
        << "an end in the past shows the localised 'ended' text";
    // One run at registration and at least four refreshes in five seconds, including those after
    // the end has passed.
    EXPECT_GE(plainActs, 5) << "the action still runs every second";
    // After five seconds 25:59:55 remain. Started hours are not rounded up, so the label drops
    // from 1D2H to 1D1H.
    EXPECT_EQ(festivalText->text, "1D1H");

    // Registered after its end: the ended text from the start, not a count of
    // the time since.
    auto* lateText = engine::CreateObject("late")->AddComponent<engine::ui::Text>();
    helper->RegisterTimer("late", lateText, DateTime(2026, 3, 1, 10, 0, 0), nullptr);
    EXPECT_EQ(lateText->text, LocalizationManager::Instance()->GetText("b35"));
}

TEST(TimeHelper, ATimerWhoseTextIsGoneLeavesAtTheNextRefresh) {
    testsupport::TestRuntime rt;
    MySdkTool::Instance();
    auto* text = engine::CreateObject("label")->AddComponent<engine::ui::Text>();
    TimeHelper* helper = TimeHelper::Instance();
    helper->RegisterTimer("gone", text, DateTime::UtcNow().AddSeconds(60), nullptr);
    // Same text and end as the timer above; only the last argument differs, so the outcome must
    // not depend on it.
    helper->RegisterTimer("stays", text, DateTime::UtcNow().AddSeconds(60), nullptr, false);
    // Destroys the object that owns the text while both timers still refer to it. The run that
    // follows is long enough for one refresh, where they are dropped.
    engine::Destroy(text->Owner());
    rt.RunFor(1.5, 0.1);
    EXPECT_EQ(helper->Timers().count("gone"), 0u);
    EXPECT_EQ(helper->Timers().count("stays"), 0u)
        << "absent texts go whatever the count-down flag";
    helper->RemoveTimer("never-registered");  // only logs
}

TEST(TimeHelper, AnActionMayAddOrRemoveTimersDuringARefresh) {
    testsupport::TestRuntime rt;
    MySdkTool::Instance();
    auto* text = engine::CreateObject("label")->AddComponent<engine::ui::Text>();
    TimeHelper* helper = TimeHelper::Instance();
    // Far enough ahead that no timer ends by itself; one that disappears was removed by an action.
    const DateTime end = DateTime::UtcNow().AddSeconds(600);
    std::map<std::string, int> acts;
    // Each timer's action, run once at registration and then at every refresh.
    const struct {
        const char* id;
        std::function<void()> action;
    } cases[] = {
        {"a-removes-itself", [&] { helper->RemoveTimer("a-removes-itself"); }},
        {"b-removes-a-later-one", [&] { helper->RemoveTimer("z-removed-by-b"); }},
        {"c-replaces-itself",
         [&] {
             helper->RegisterTimer("c-replaced", text, end,
                                   [&](engine::ui::Text*) { ++acts["c-replaced"]; });
         }},
        {"d-adds-another",
         [&] {
             helper->RegisterTimer("e-added", text, end,
                                   [&](engine::ui::Text*) { ++acts["e-added"]; });
         }},
        {"z-removed-by-b", [] {}},
    };
    // The initial letters matter: b has to be refreshed before z for the removal to come before
    // z's turn.
    for (const auto& c : cases) {
        // The id and the action are copied into the lambda because these locals end with the loop
        // pass, while the timer keeps the lambda.
        std::string id = c.id;
        auto action = c.action;
        // Registration runs the action once; the ones that act on others wait for the refresh.
        helper->RegisterTimer(id, text, end, [&acts, id, action, &rt](engine::ui::Text*) {
            ++acts[id];
            // No frame has run while these timers are registered, so the time is still 0 and the
            // action is held back. In the refresh it is above 0 and the action runs.
            if (rt.Rt().Time().realtimeSinceStartup > 0) action();
        });
    }
    // Drops the counts from registration, so a 0 for z means that no refresh reached it.
    acts.clear();
    // Long enough for the first refresh but not for a second; the further second below brings the
    // next round.
    rt.RunFor(1.5, 0.1);
    EXPECT_EQ(helper->Timers().count("a-removes-itself"), 0u);
    EXPECT_EQ(helper->Timers().count("z-removed-by-b"), 0u);
    EXPECT_EQ(acts["z-removed-by-b"], 0) << "a timer removed before its turn is not refreshed";
    EXPECT_EQ(helper->Timers().count("c-replaced"), 1u);
    EXPECT_EQ(helper->Timers().count("e-added"), 1u);
    EXPECT_GE(acts["a-removes-itself"], 1);
    // The added timer has run once on being registered in the first round. This second round has
    // to bring it to two.
    rt.RunFor(1.0, 0.1);
    EXPECT_GE(acts["e-added"], 2) << "an added timer is refreshed from the next round on";
}
