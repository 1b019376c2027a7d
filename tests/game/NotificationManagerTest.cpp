// The reminder schedule for a fixed clock and table, and the desktop
// notification class it hands reminders to.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/NativeBridge.h"
#include "events/CyclicalFestivalManager.h"
#include "framework/CSVTable.h"
#include "framework/Timer.h"
#include "framework/store/StoreFixture.h"
#include "levels/LevelManager.h"
#include "native/DesktopNotifications.h"
#include "native/DesktopSdk.h"
#include "remote/CloudCtrlManager.h"
#include "settings/LocalizationManager.h"
#include "settings/NotificationManager.h"

using engine::DateTime;
using native::DesktopNotifications;

namespace {

// Plans reminders from small tables under a clock set by hand and compares the manager's list with
// what the desktop notification class holds. The fixture lets the shipped table load and plan
// once, clears the device, and leaves each test to install its own table and trigger a plan.
// Planned reminders sit in `NotifiList`; those that lost a collision move to `NotifiCancalList`
// and can return. The id ties an entry in either list to the pending one on the device. The last
// test uses the notification class alone, with a temporary folder.
class NotificationManagerTest : public storetest::StoreTest {
  protected:
    NotificationManagerTest() {
        device = native::RegisterDesktopNotifications();
        device->Call("cancelAllNotifications", {});
        rt.Clock().SetLocalOffsetHours(0);
        // The date, language, level and login days are set before the manager is fetched, because
        // its first plan depends on them. With the local offset at zero, local ticks can be
        // written directly as UTC ticks.
        SetNow(DateTime(2023, 7, 5, 8, 0, 0));
        GameFrameWork::TimerManager::GetInstance();
        LocalizationManager::GetInstance()->CurLanguage = 0;
        LevelManager::GetInstance()->MaxLevelSerial = 20;
        GameFrameWork::UserFileData::GetInstance()->SetIntForKey("LoginDays", 3);
        CloudCtrlManager::GetInstance()->IsUseLocalNotice_CC = true;
        nm = NotificationManager::GetInstance();
        // The shipped table arrives a few frames in and makes the login plan;
        // each test then plans from a table of its own.
        for (int i = 0; i < 600 && !nm->isLoginInitDone; ++i) rt.Step();
        // A constructor cannot use the ASSERT macros, which return from the function, so a table
        // that did not load within 600 steps is reported here and the test goes on.
        EXPECT_TRUE(nm->isLoginInitDone) << "the shipped table loaded and was planned";
        device->Call("cancelAllNotifications", {});
    }
    ~NotificationManagerTest() override {
        // The festival and the language live in singletons, so they are put back for later tests.
        CyclicalFestivalManager::GetInstance()->CurCF.reset();
        LocalizationManager::GetInstance()->CurLanguage = 0;
    }
    void SetNow(DateTime local) { rt.Clock().SetUtcTicks(local.Ticks()); }
    // A table with one time per kind; an empty time leaves the kind out.
    void Table(const std::map<int, std::string>& times) {
        // The second line stands where a table carries its notes and yields no reminder. Only the
        // titles differ between English and French, so a title is what shows the language used.
        std::string text = "Key,ID,Time,T_EN,C_EN,T_FR,C_FR\nnote,x,y,z,w,u,v\n";
        for (const auto& [kind, time] : times) {
            const std::string k = std::to_string(kind);
            // Kinds from 4 up have a placeholder in the body, which the plan fills with the levels
            // left or the festival's name.
            const std::string body = kind >= 4 ? "left {0}" : "body " + k;
            text += k + "," + k + "," + time + ",title " + k + "," + body + ",titre " + k + "," +
                    body + "\n";
        }
        // Both lists are emptied so that entries of an earlier plan cannot collide with the new
        // one. Reminders already on the device are not touched here.
        nm->NotifiList.clear();
        nm->NotifiCancalList.clear();
        nm->SetTable(GameFrameWork::CSVTable::CreateTable("NotificationConfig", text));
    }
    std::vector<int> DaysOf(int kind) const {
        std::vector<int> days;
        for (const auto& e : nm->NotifiList)
            if (e.TableId == kind) days.push_back(e.Day);
        return days;
    }
    std::set<int> PendingIds() const {
        std::set<int> ids;
        for (const auto& p : device->PendingList()) ids.insert(p.id);
        return ids;
    }
    // Both ends are included when the step lands on them: 2, 30, 2 gives fifteen days.
    static std::vector<int> Range(int first, int last, int step) {
        std::vector<int> out;
        for (int n = first; n <= last; n += step) out.push_back(n);
        return out;
    }

    NotificationManager* nm = nullptr;
    std::shared_ptr<DesktopNotifications> device;
};

}  // namespace

TEST_F(NotificationManagerTest, TheDayParityAlternatesTheFirstTwoKindsOverThirtyDays) {
    Table({{1, "12:00:00"}, {2, "19:30:00"}});
    nm->InitNotification(NotificationType::Login);
    // 5 July 2023 08:00 is 4.33 days after 1 July: D = 4, even.
    EXPECT_EQ(DaysOf(1), Range(2, 30, 2));
    // The two kinds share the thirty days, fifteen each, so no day gets both.
    EXPECT_EQ(DaysOf(2), Range(1, 29, 2));
    // The id is built from the due time as month, day, hour and minute: 7 July 12:00 gives
    // 7071200. The first entry is day 2, counted from 5 July.
    EXPECT_EQ(nm->NotifiList.front().RegisId, 7 * 1000000 + 7 * 10000 + 1200) << "7 July 12:00";
    EXPECT_EQ(PendingIds().size(), 30u) << "every reminder reached the device";
}

TEST_F(NotificationManagerTest, QuietHoursKeepTheNightFree) {
    struct Case {
        const char* time;
        // Kind 3 covers seven days, so a time is planned for all seven or for none. 9:00 is the
        // first allowed time and 22:00 the first forbidden one.
        size_t planned;
    } cases[] = {{"08:30:00", 0}, {"09:00:00", 7}, {"21:30:00", 7}, {"22:00:00", 0}};
    for (const Case& c : cases) {
        Table({{3, c.time}});
        nm->InitNotification(NotificationType::Login);
        EXPECT_EQ(nm->NotifiList.size(), c.planned) << c.time;
        EXPECT_EQ(device->PendingList().size(), c.planned) << c.time;
    }
    EXPECT_TRUE(NotificationManager::InQuietHours(DateTime(2023, 7, 6, 8, 59, 59)));
    // Midnight to the second is not treated as quiet, although 8:59:59 is.
    EXPECT_FALSE(NotificationManager::InQuietHours(DateTime(2023, 7, 6, 0, 0, 0)));
}

TEST_F(NotificationManagerTest, CollisionsRankTheKindsAndWithdrawTheLoser) {
    // Kind 1 lands on the even days; kind 3 on days 1 to 7, 20 minutes earlier.
    Table({{1, "10:20:00"}, {3, "10:00:00"}});
    nm->InitNotification(NotificationType::Login);
    EXPECT_EQ(DaysOf(3), Range(1, 7, 1));
    EXPECT_EQ(DaysOf(1), Range(8, 30, 2)) << "days 2, 4 and 6 went to kind 3";
    EXPECT_EQ(nm->NotifiCancalList.size(), 3u) << "kept for restoring";
    for (const auto& e : nm->NotifiCancalList) EXPECT_EQ(PendingIds().count(e.RegisId), 0u);

    struct Case {
        // Kind 4 beats 1 and 5, and 5 beats 3, whichever of the two is asked about first. A kind
        // without a rank, such as 6, gives -1.
        int kind, other, winner;
    } ranks[] = {{1, 4, 4}, {3, 5, 5}, {5, 4, 4}, {5, 3, 5}, {4, 5, 4}, {6, 1, -1}};
    for (const Case& r : ranks) {
        Table({});
        ::RegisterNotification other;
        // The number is arbitrary but must match the id passed to the lookup, which finds the
        // rival kind through it.
        other.RegisId = 42;
        other.TableId = r.other;
        other.RegisTime = DateTime(2023, 7, 6, 12, 0, 0);
        nm->NotifiList.push_back(other);
        EXPECT_EQ(nm->GetNotificationPriority(r.kind, 42), r.winner) << r.kind << " vs " << r.other;
    }
}

TEST_F(NotificationManagerTest, TheNewPlayerReminderWinsAndGivesWayAfterLevelEleven) {
    GameFrameWork::UserFileData::GetInstance()->SetIntForKey("LoginDays", 1);
    LevelManager* lm = LevelManager::GetInstance();
    lm->MaxLevelSerial = 5;
    Table({{3, "10:20:00"}, {4, "10:00:00"}});
    nm->InitNotification(NotificationType::Login);
    // These are the ids for 6 July at 10:20 and 10:00, the two reminders that compete on day 1.
    const int day1 = 7 * 1000000 + 6 * 10000 + 1020;
    const int first = 7 * 1000000 + 6 * 10000 + 1000;
    EXPECT_EQ(PendingIds().count(day1), 0u) << "kind 3 of day 1 withdrawn for kind 4";
    auto body = [&](int id) {
        for (const auto& p : device->PendingList())
            if (p.id == id) return p.body;
        return std::string("(none)");
    };
    // The number is 11 minus the top level: 6 at level 5, 4 at level 7, and nothing left to
    // announce at 11.
    EXPECT_EQ(body(first), "left 6");
    lm->MaxLevelSerial = 7;
    // The new plan falls on the same time and so the same id, which is why the body can be looked
    // up again under `first`.
    nm->InitNotification(NotificationType::ClearLevel);
    EXPECT_EQ(body(first), "left 4") << "the count of levels left follows the top level";
    lm->MaxLevelSerial = 11;
    nm->InitNotification(NotificationType::ClearLevel);
    EXPECT_EQ(PendingIds().count(first), 0u) << "from level 11 it goes away";
    // The loser was only set aside in the cancelled list, so it can be sent again once the winner
    // is gone, and that list ends up empty.
    EXPECT_EQ(PendingIds().count(day1), 1u) << "and the withdrawn reminder near it comes back";
    EXPECT_TRUE(nm->NotifiCancalList.empty());
}

TEST_F(NotificationManagerTest, WhileTheGameIsOpenAReminderIsWithdrawnTenMinutesBeforeItIsDue) {
    SetNow(DateTime(2023, 7, 5, 12, 0, 0));
    Table({{3, "10:00:00"}});
    const DateTime now = DateTime::Now();
    // Registered directly, so no planning rule interferes. Due at 12:15, 13:05 and 12:05, they
    // should be withdrawn at 12:05, 12:55 and at once.
    nm->RegistryNotificationCallBack(3, now.AddSeconds(15 * 60));
    nm->RegistryNotificationCallBack(3, now.AddSeconds(5 * 60 + 3600));
    nm->RegistryNotificationCallBack(3, now.AddSeconds(5 * 60));
    ASSERT_EQ(device->PendingList().size(), 3u);
    rt.Step(0.02);
    rt.Step(0.02);
    EXPECT_EQ(device->PendingList().size(), 2u) << "5 minutes ahead: withdrawn at once";
    // This stops just before 12:05 and the next 20 s carry the clock past it. The reminder for
    // 13:05 is still far enough away to stay.
    rt.RunFor(4 * 60 + 50, 0.1);
    EXPECT_EQ(device->PendingList().size(), 2u);
    rt.RunFor(20, 0.1);
    EXPECT_EQ(device->PendingList().size(), 1u) << "15 minutes ahead: withdrawn 5 minutes later";
    EXPECT_EQ(nm->NotifiList.size(), 1u);
}

TEST_F(NotificationManagerTest, ALanguageChangeResendsWithTheSameIdsAndDropsWhatHasPassed) {
    Table({{3, "12:00:00"}});
    nm->InitNotification(NotificationType::Login);
    const std::set<int> ids = PendingIds();
    ASSERT_EQ(ids.size(), 7u);
    // The game was away: the first reminder's time has passed.
    SetNow(DateTime(2023, 7, 6, 13, 0, 0));
    LocalizationManager::GetInstance()->CurLanguage = 3;  // FR
    nm->InitNotification(NotificationType::SetLanguage);
    const int passed = 7 * 1000000 + 6 * 10000 + 1200;
    std::set<int> resent;
    // The device may still hold the old English entry for the passed time, so only French titles
    // count as resent.
    for (const auto& p : device->PendingList())
        if (p.title.substr(0, 5) == "titre") resent.insert(p.id);
    std::set<int> expected = ids;
    // Noon on 6 July is an hour gone, which leaves six of the seven ids.
    expected.erase(passed);
    EXPECT_EQ(resent, expected) << "the same ids, in French";
    EXPECT_EQ(nm->NotifiList.size(), 6u) << "the passed one is dropped, not sent late";
}

TEST_F(NotificationManagerTest, TheFestivalReminderNeedsNetworkTime) {
    Table({{5, "00:00:00"}});
    auto* cf = CyclicalFestivalManager::GetInstance();
    cf->CurCF.emplace();
    cf->CurCF->Status = CFStatus::InProgress;
    cf->CurCF->Name = "Summer";
    // This is 08:00 UTC while the device clock below says 12:00. The gap shows that the two clocks
    // are not mixed up when the due time is worked out.
    const std::int64_t net = 1'688'544'000;  // network UTC seconds
    struct Case {
        const char* what;
        std::int64_t networkSeconds;
        long long endAfter;  // seconds after the network time
        size_t planned;
    } cases[] = {{"online, ends in 5 h", net, 5 * 3600, 1},
                 {"offline: no network time", 0, 5 * 3600, 0},
                 {"ends in under 3 h", net, 2 * 3600, 0}};
    for (const Case& c : cases) {
        Table({{5, "00:00:00"}});
        SetNow(DateTime(2023, 7, 5, 12, 0, 0));
        // A network time of 0 stands for none. The end time alone then plans nothing, even though
        // it lies ahead.
        native::DesktopSdk::Current()->Answer("getRNtUTS", engine::NativeValue(c.networkSeconds));
        cf->CurCF->EndTime = net + c.endAfter;
        nm->RegisterNotification(5);
        ASSERT_EQ(nm->NotifiList.size(), c.planned) << c.what;
        // Cases that plan nothing have no first entry to read.
        if (c.planned) {
            EXPECT_EQ(nm->NotifiList[0].Content, "left Summer");
            // The reminder comes 3 h before the end, measured as time remaining: 5 h left minus 3
            // h is 2 h, added to the device's 12:00. With 2 h left that moment has already passed.
            EXPECT_EQ(nm->NotifiList[0].RegisTime, DateTime(2023, 7, 5, 14, 0, 0)) << c.what;
            EXPECT_FALSE(nm->NotifiList[0].IsResend);
        }
    }
}

TEST(DesktopNotifications, PendingRemindersLiveInTheDataFolderAndDueOnesAreLoggedAtStart) {
    testsupport::TempDir dir;
    auto folder = [&] { return dir.Path(); };
    {
        // The inner block ends this object's life, so the next one on the same folder can know the
        // reminders only from disk.
        DesktopNotifications device(folder);
        // Delays are in milliseconds. Id 1 is sent twice, and the second send takes the place of
        // the first instead of adding a third entry.
        const std::pair<int, std::int64_t> sends[] = {{1, 60'000}, {2, 120'000}, {1, 90'000}};
        for (const auto& [id, delay] : sends)
            device.Call("sendOnceNotification",
                        {std::int32_t{id}, std::string("t") + std::to_string(id), std::string("b"),
                         std::int64_t{delay}, true});
        ASSERT_EQ(device.PendingList().size(), 2u) << "the same id replaces";
        device.Call("cancelNotification", {std::int32_t{2}});
        EXPECT_EQ(device.PendingList().size(), 1u);
        // A negative delay makes the reminder due already, so the next start must report it as
        // fallen due and not list it as pending.
        device.Call("sendOnceNotification", {std::int32_t{3}, std::string("gone"), std::string("b"),
                                             std::int64_t{-1000}, false});
    }
    DesktopNotifications later(folder);
    const auto due = later.FellDue();
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].title, "gone");
    ASSERT_EQ(later.PendingList().size(), 1u);
    EXPECT_EQ(later.PendingList()[0].title, "t1");
    later.Call("cancelAllNotifications", {});
    // A fresh object on the folder shows that the cancel reached the disk and not just the memory
    // of `later`.
    EXPECT_TRUE(DesktopNotifications(folder).PendingList().empty());
    // A method name the class does not know raises an error instead of being ignored, so a
    // mistyped call shows up.
    EXPECT_THROW(later.Call("showNow", {}), engine::NativeCallError);
}
