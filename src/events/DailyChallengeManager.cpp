/*
 * Keeps the daily challenge calendar for one chosen month at a time and pays out its rewards. The
 * shared state is that month's year and month numbers, its stored records and the selected day;
 * LoadMonth rebuilds all the rest from the two numbers, so changing them must be followed by a
 * reload. Finishing a day marks it in the record, recounts the cleared days, pays a reward tier if
 * one is reached and then selects the next open day. The maintenance methods work on the stored
 * records of other months directly and leave the loaded month as it is.
 */
#include "events/DailyChallengeManager.h"

#include "economy/CoinManager.h"
#include "engine/DateTime.h"
#include "engine/Log.h"
#include "events/daily/DailyChallengeLayer.h"
#include "framework/CSVDataHelper.h"
#include "framework/CSVTable.h"
#include "framework/Extensions.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "remote/MonetizeManager.h"
#include "sdk/facade/MySdkTool.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::Extensions;
using GameFrameWork::UserFileData;

namespace {

UserFileData* Store() {
    return UserFileData::Instance();
}

// Records look like "1^0^1^", one entry per day. Dropping empty pieces removes the one after the
// last "^", so the size can be compared with the length of the month.
std::vector<std::string> Entries(const std::string& text) {
    return Extensions::StringSplitRemoveEmptyEntries(text, {"^"});
}

constexpr const char* kFile = "csvconfig";
constexpr const char* kBundle = "daliychallengesreward";

}  // namespace

DailyChallengeManager::DailyChallengeManager() {
    // Reads the level only when a LevelManager already exists.
    if (LevelManager::HasInstance()) loginLevel_day = LevelManager::Instance()->MaxLevelSerial;
}

void DailyChallengeManager::Init() {
    InitRewardDataFromCSV();
    const engine::DateTime now = engine::DateTime::Now();
    // The year and month must be set before LoadMonth, which builds its store keys from them.
    YearIndex = now.Year();
    MonthIndex = now.Month();
    DayIndex = now.Day();
    LoadMonth();
    InitGuideData();
    ClearLevelConfig();
    SetLevelConfigMode("e", true);
}

// ---------------------------------------------------------------- month

std::string DailyChallengeManager::MonthKey() const {
    // Gives year and month as one number, so March 2024 is "202403". The maintenance methods build
    // the same key by hand and must stay in step with it.
    return std::to_string(YearIndex * 100 + MonthIndex);
}

int DailyChallengeManager::ReturnWeeks(int day) const {
    return engine::DateTime(YearIndex, MonthIndex, day).DayOfWeek();
}

void DailyChallengeManager::LoadMonth() {
    StartOfMonth = ReturnWeeks(1);
    EndOfMonth = engine::DateTime::DaysInMonth(YearIndex, MonthIndex);
    ClearDaySum = 0;
    const engine::DateTime now = engine::DateTime::Now();
    // For the current month this is today; for other months it is the last day, which makes all
    // their days count as reached.
    DayIndex = YearIndex == now.Year() && MonthIndex == now.Month() ? now.Day() : EndOfMonth;
    // One month has three store entries, such as "202403" for cleared days, "202403reward" for the
    // tier marker and "202403video" for watched videos.
    MonthClearDataKey = MonthKey();
    MonthRewardDataKey = MonthClearDataKey + "reward";
    MonthVideoDataKey = MonthClearDataKey + "video";
    MonthClearData = Store()->GetStringForKey(MonthClearDataKey, "");
    MonthRewardData = Store()->GetIntForKey(MonthRewardDataKey, 0);
    MonthVideoData = Store()->GetStringForKey(MonthVideoDataKey, "");
    // The arrays must be filled before the count below, and the count must be ready before
    // SwitchSelectDay, which compares it with the month's length.
    DaysArr = Entries(*MonthClearData);
    VideoArr = Entries(*MonthVideoData);
    ClearDaySum = GetClearDaysCounter();
    SwitchSelectDay(0);
}

void DailyChallengeManager::ReflashMonthData(const std::function<void()>& ReflashDone) {
    LoadMonth();
    MyLog(" DC StartOfMonth" + std::to_string(StartOfMonth) + " EndOfMonth" +
          std::to_string(EndOfMonth) + " DayIndex" + std::to_string(DayIndex) + " SelectIndex" +
          std::to_string(SelectIndex) + " ClearDaySum" + std::to_string(ClearDaySum) +
          " MonthClearData" + MonthClearData.value_or("") + " MonthClearDataKey" +
          MonthClearDataKey);
    // Runs after the reload, so the callback sees the new month's data; it may be empty.
    if (ReflashDone) ReflashDone();
}

void DailyChallengeManager::SwitchLastMonth(const std::function<void()>& ReflashAction) {
    // Stepping back from January 2024 gives December 2023. The indices change first because the
    // reload reads them.
    if (--MonthIndex < 1) {
        MonthIndex = 12;
        --YearIndex;
    }
    ReflashMonthData(ReflashAction);
}

void DailyChallengeManager::SwitchNextMonth(const std::function<void()>& ReflashAction) {
    if (++MonthIndex > 12) {
        MonthIndex = 1;
        ++YearIndex;
    }
    ReflashMonthData(ReflashAction);
}

void DailyChallengeManager::RefreshDailyChallengesData() {
    ReflashMonthData();
    MyLog("mmkv RefreshDailyChallengesData");
}

int DailyChallengeManager::GetClearDaysCounter() const {
    // -1 means no record has been loaded, which is different from a month with no cleared days.
    if (!MonthClearData) {
        MyLog("DC 获取每日挑战通关情况失败");
        return -1;
    }
    // A record whose length does not match the month counts as nothing cleared, in line with
    // MarkDay, which starts such a record afresh.
    if (EndOfMonth < 1 || static_cast<int>(DaysArr.size()) != EndOfMonth) return 0;
    int n = 0;
    for (const auto& e : DaysArr) n += e == "1";
    return n;
}

void DailyChallengeManager::SwitchSelectDay(int ItemIndex) {
    if (ItemIndex != 0) {
        // Turns a calendar cell number into a day. With StartOfMonth at 3, cell 10 is day 1, since
        // 3 + 6 cells come before it.
        SelectIndex = ItemIndex - StartOfMonth - 6;
    } else if (ClearDaySum == EndOfMonth) {
        // Day 0 means that no day is left to play: here the whole month is cleared, and in the
        // next branch every day up to DayIndex.
        SelectIndex = 0;
        MyLog("dc 已经全部通关" + std::to_string(ClearDaySum));
    } else if (ClearDaySum == DayIndex) {
        SelectIndex = 0;
        MyLog("dc 目前已经全部通关" + std::to_string(ClearDaySum));
    } else {
        // Searches from the end of the month for the latest day that is unlocked and not cleared.
        // If today is the 15th and the 15th and 14th are cleared, day 13 is chosen.
        for (int day = EndOfMonth; day >= 1; --day)
            if (IsDcClearLevel(day) == 0 && IsDcUnlockLevel(day)) {
                SelectIndex = day;
                break;
            }
    }
    if (SelectIndex == 0) MyLog("dc 目前关卡全部完成");
    // The key is year, month and day in one number: 5 March 2024 gives "20240305", and a selected
    // day of 0 gives "20240300".
    DailyLevelKey = std::to_string(YearIndex * 10000 + MonthIndex * 100 + SelectIndex);
    MyLog("dc 切换关卡key " + DaliyLevelDataKey());
}

// Returns 1 for cleared, 0 for not cleared or outside the record, and -1 when nothing is loaded.
// Compare with 0 or 1 outright, as -1 would pass as true.
int DailyChallengeManager::IsDcClearLevel(int dayIndex) const {
    if (!MonthClearData) {
        MyLog("DC 获取每日挑战通关情况失败 " + std::to_string(dayIndex));
        return -1;
    }
    if (dayIndex < 1 || dayIndex > static_cast<int>(DaysArr.size())) return 0;
    return DaysArr[static_cast<std::size_t>(dayIndex - 1)] == "1" ? 1 : 0;
}

bool DailyChallengeManager::IsDcUnlockLevel(int dayIndex) const {
    // DayIndex limits only a month with today's month number. The same month of another year
    // passes as well, because LoadMonth set DayIndex to its last day.
    return MonthIndex != engine::DateTime::Now().Month() || dayIndex <= DayIndex;
}

int DailyChallengeManager::IsNeedWatchVideo(int dayIndex) const {
    // -1 stands for the selected day. The result is -1 with no record loaded, 3 for day 0, 2 when
    // the selected day is today, 1 when a video is recorded and 0 otherwise.
    const int day = dayIndex == -1 ? SelectIndex : dayIndex;
    MyLog("dc 是否需要看视频" + std::to_string(day));
    if (!MonthVideoData) {
        MyLog("DC 获取每日观看广告情况失败 " + std::to_string(day));
        return -1;
    }
    if (day == 0) return 3;
    const engine::DateTime now = engine::DateTime::Now();
    int result = 0;
    if (now.Year() == YearIndex && now.Month() == MonthIndex && now.Day() == SelectIndex) {
        result = 2;
    } else if (day < 1 || day > static_cast<int>(VideoArr.size())) {
        MyLog("dc --------------- VideoArr" + std::to_string(VideoArr.size()));
        result = 0;
    } else if (VideoArr[static_cast<std::size_t>(day - 1)] == "1") {
        result = 1;
    } else {
        MyLog("dc ++++++++++++++++");
    }
    MyLog("dc DayIndex" + std::to_string(day) + " 观看视频查询" + std::to_string(result));
    return result;
}

float DailyChallengeManager::GetRewardProgress(int cleared) const {
    // -1 asks for the loaded month's own count. The bar has stops at 3 days (0.28), 10 days (0.57)
    // and the full month (1.0), the same counts at which SaveRewardData pays.
    const int n = cleared == -1 ? ClearDaySum : cleared;
    const int E = EndOfMonth;
    const float f = static_cast<float>(n);
    if (n <= 0 || n > E) return 0;
    if (n < 3) return f / 3.0f * 0.28f;
    if (n == 3) return 0.28f;
    // Between stops the bar grows evenly: 5 days give 0.28 + 2/7 * 0.29, about 0.36. In a 30-day
    // month 20 days give 0.57 + 10/20 * 0.43, about 0.785.
    if (n < 10) return 0.28f + (f - 3.0f) / 7.0f * 0.29f;
    if (n == 10) return 0.57f;
    if (n < E) return 0.57f + (f - 10.0f) / static_cast<float>(E - 10) * 0.43f;
    return 1.0f;
}

std::array<int, 12> DailyChallengeManager::GetYearCompleteNum(int year) const {
    // Index 0 is January. The counts come straight from the store, so the loaded month is not
    // disturbed, and a month without a record stays at 0.
    std::array<int, 12> out{};
    for (int m = 1; m <= 12; ++m) {
        const std::string record = Store()->GetStringForKey(std::to_string(year * 100 + m), "");
        for (const auto& e : Entries(record)) out[static_cast<std::size_t>(m - 1)] += e == "1";
    }
    return out;
}

// ---------------------------------------------------------------- playing a day

void DailyChallengeManager::SetLevelConfigMode(const std::string& value, bool isNewLabel) {
    IsNewLabel = isNewLabel;
    auto* levels = LevelManager::GetInstance();
    // "e" and "h" each load their own level set. Any other value sets mode 0 and loads nothing, so
    // the set loaded before is not replaced here.
    if (value == "e") {
        LevelConfigMode = 1;
        levels->LoadDailyChallengeLevelConfig("DailyChallenge_easy(13)");
    } else if (value == "h") {
        LevelConfigMode = 2;
        levels->LoadDailyChallengeLevelConfig("DailyChallenge_hard(13)");
    } else {
        LevelConfigMode = 0;
    }
}

void DailyChallengeManager::DcLevelCompelte() {
    if (IsPopWindowMode) {
        // The day is recorded now, so a kill during the star's flight keeps it;
        // the star then only shows what is already stored.
        StarDay = SelectIndex;
        // StarDay had to be copied before this call, which ends by selecting the next open day and
        // so changes SelectIndex.
        BeforeCompleteEvent();
        auto view = OpenViewManager::GetView("DailyChallengeLayer");
        // The cast gives null both when the view is not open and when it is of another type. The
        // flag is then set before the layer is opened, so the layer can find it on opening.
        if (auto* layer = dynamic_cast<DailyChallengeLayer*>(view.get())) {
            layer->StarMoveAnim();
        } else {
            playNewCompleteAnim = true;
            OpenViewManager::OpenDailyChallengeLayer();
        }
    } else {
        // The day is recorded before the home layer opens, so that screen can already read the new
        // state.
        BeforeCompleteEvent();
        GameFrameWork::GameDef::IS_ON_HOMELAYER = true;
        MySdkTool::GetInstance()->MyHideBanner();
        OpenViewManager::OpenHomeLayer(false);
    }
    // Sent after both branches have recorded the day, so listeners see the updated count and
    // selection.
    GameFrameWork::Messenger::Broadcast("MSG_DC_LEVEL_COMPELE");
    IsOpenDaliyLevel = false;
    // DailyLevelKey already belongs to the newly selected day here, not to the one just finished.
    MyLog("dc DcLevelCompelte:" + DailyLevelKey);
}

void DailyChallengeManager::BeforeCompleteEvent() {
    SyncIsCompleteLevel = true;
    isClearOneRound_mon = 1;
    SaveGuideData('a');
    // The order matters from here on: the day is marked, the count is taken from the new record,
    // the reward is judged by that count, and only then does the selection move on.
    SaveLevelClearData(SelectIndex);
    ClearDaySum = GetClearDaysCounter();
    if (!MonetizeManager::GetInstance()->IsRemoveMonetiza) SaveRewardData();
    SwitchSelectDay(0);
}

void DailyChallengeManager::OnLevelCompleted() {
    // Only reports the event; the day's progress is saved by DcLevelCompelte.
    MySdkTool::GetInstance()->MyFirebaseEvent("gga_dailygametime", {"time"}, {"finish"}, true);
}

std::string DailyChallengeManager::MarkDay(const std::optional<std::string>& record, int day,
                                           bool& fresh) const {
    const std::vector<std::string> entries = Entries(record.value_or(""));
    // A record that does not have one entry per day is thrown away and rebuilt with zeros, and
    // fresh tells the caller so. In a 30-day month without a record, day 2 gives "0^1^0^" and so
    // on up to 30 entries.
    fresh = static_cast<int>(entries.size()) != EndOfMonth;
    std::string out;
    for (int d = 1; d <= EndOfMonth; ++d) {
        // Only the given day is changed in a valid record, and other entries are copied as they
        // stand. A day outside the month, such as 0, marks nothing.
        const bool mark = d == day || (!fresh && entries[static_cast<std::size_t>(d - 1)] == "1");
        out += mark ? "1^" : (fresh ? "0^" : entries[static_cast<std::size_t>(d - 1)] + "^");
    }
    return out;
}

void DailyChallengeManager::SaveLevelClearData(int dayIndex) {
    bool fresh = false;
    const std::string text = MarkDay(MonthClearData, dayIndex, fresh);
    if (!fresh) MyLog("DC 替换数据 " + std::to_string(dayIndex));
    // The store, the text and the array are updated together so that later checks agree without a
    // reload. ClearDaySum is not, so the caller has to count again.
    Store()->SetStringForKey(MonthClearDataKey, text, true);
    MonthClearData = text;
    DaysArr = Entries(text);
    MyLog(std::string(fresh ? "DC 重新填充数据 " : "DC 替换数据 ") + text);
}

void DailyChallengeManager::SaveWatchVideoData(int dayIndex) {
    // -1 stands for the selected day. The update follows the same steps as SaveLevelClearData, but
    // on the video record.
    const int day = dayIndex == -1 ? SelectIndex : dayIndex;
    bool fresh = false;
    const std::string text = MarkDay(MonthVideoData, day, fresh);
    Store()->SetStringForKey(MonthVideoDataKey, text, true);
    MonthVideoData = text;
    VideoArr = Entries(text);
    if (fresh)
        MyLog("DC 重新填充视频观看数据 MonthVideoData" + text + " MonthVideoDataKey" +
              MonthVideoDataKey);
    else
        MyLog("DC 替换视频观看数据 " + text);
}

void DailyChallengeManager::SaveRewardData() {
    int tier = 0;
    // The marker goes from 0 to 1, 11 and 111, one digit for each tier taken.
    int marker = MonthRewardData;
    // Each tier needs both its exact day count and the marker left by the tier before, so tiers
    // are paid in order and only once. Reaching 10 days with marker 1 pays tier 2 and gives 11.
    if (ClearDaySum == EndOfMonth && MonthRewardData == 11) {
        tier = 3;
        marker += 100;
    } else if (ClearDaySum == 3 && MonthRewardData == 0) {
        tier = 1;
        marker = 1;
    } else if (ClearDaySum == 10 && MonthRewardData == 1) {
        tier = 2;
        marker += 10;
    }
    if (tier > 0) {
        IsNeedRewardAnime = tier;
        // Month and tier make one key, the same as in ReadRewardRows: March tier 2 is 32 and
        // December tier 3 is 123.
        const int key = MonthIndex * 10 + tier;
        auto names = DcMonthRewardName.find(key);
        auto nums = DcMonthRewardNum.find(key);
        RewardNameArr =
            names != DcMonthRewardName.end() ? Entries(names->second) : std::vector<std::string>{};
        RewardNumArr =
            nums != DcMonthRewardNum.end() ? Entries(nums->second) : std::vector<std::string>{};
        if (RewardNameArr.empty()) MyLog("dc no reward row for month tier " + std::to_string(key));
        // Names and counts are matched by position, so lists of unequal length pay nothing rather
        // than giving a prize the wrong count.
        if (!RewardNameArr.empty() && RewardNameArr.size() == RewardNumArr.size()) {
            RewardStyleNum = static_cast<int>(RewardNameArr.size());
            for (std::size_t i = 0; i < RewardNameArr.size(); ++i) {
                int count = 0;
                // A count that does not parse skips that prize alone; the others are still paid.
                if (!Extensions::IntTryParse(RewardNumArr[i], count)) continue;
                const std::string& name = RewardNameArr[i];
                if (name == "coins")
                    CoinManager::GetInstance()->ChangeCoinData(
                        count, static_cast<int>(CoinLocation::dailygift));
                else if (name == "undo")
                    PropManager::GetInstance()->ChangeCount(puzzle::PropType::Undo, count, true);
                else if (name == "faucet")
                    PropManager::GetInstance()->ChangeCount(puzzle::PropType::Faucet, count, true);
                MyLog("dc 获取" + std::to_string(tier) + "级奖励 第" + std::to_string(i + 1) +
                      "种奖励 " + name + " " + RewardNumArr[i] + "个");
            }
        }
    }
    MonthRewardData = marker;
    MyLog("当月的奖励领取情况 this.MonthRewardData" + std::to_string(MonthRewardData));
    // Written on every call, even when no tier was reached and the marker has not changed.
    Store()->SetIntForKey(MonthRewardDataKey, MonthRewardData, true);
}

// ---------------------------------------------------------------- maintenance

void DailyChallengeManager::StorageDailyChallengesData() {
    auto* store = Store();
    const engine::DateTime today = engine::DateTime::Now();
    for (int year = 2021; year <= today.Year(); ++year) {
        // The current year stops at the current month, so no entries are made for months still to
        // come.
        const int lastMonth = year == today.Year() ? today.Month() : 12;
        for (int month = 1; month <= lastMonth; ++month) {
            const std::string key = std::to_string(year * 100 + month);
            // Each value is written back as it was read. A month that had no entry gets one
            // holding the default, so afterwards all three keys exist for each month in the range.
            store->SetStringForKey(key, store->GetStringForKey(key, ""), true);
            store->SetIntForKey(key + "reward", store->GetIntForKey(key + "reward", 0), true);
            store->SetStringForKey(key + "video", store->GetStringForKey(key + "video", ""), true);
        }
    }
}

void DailyChallengeManager::ClearLevelConfig() {
    auto* store = Store();
    const int thisYear = engine::DateTime::Now().Year();
    for (int year = 2021; year <= thisYear; ++year)
        for (int month = 1; month <= 12; ++month) {
            const auto entries =
                Entries(store->GetStringForKey(std::to_string(year * 100 + month)));
            for (std::size_t k = 0; k < entries.size(); ++k) {
                // Only cleared days lose their saved level; a day still in progress keeps its
                // save.
                if (entries[k] != "1") continue;
                // k counts from 0 and days from 1, hence the + 1. The entry with k = 4 in March
                // 2024 gives "DailyLevel20240305level".
                const std::string key =
                    "DailyLevel" +
                    std::to_string(year * 10000 + month * 100 + static_cast<int>(k) + 1) + "level";
                if (store->GetStringForKey(key, "").empty()) continue;
                store->RemoveValueForKey(key, "string", true);
                MyLog("删除每日挑战关卡存档 " + key);
            }
        }
}

void DailyChallengeManager::ClearEditedDate(int year, int month, int) {
    // Resets the whole month, as the day argument is not used, and leaves the video record alone.
    // Only the store changes, so a loaded month shows the old data until LoadMonth runs again.
    const std::string key = std::to_string(year * 100 + month);
    Store()->SetStringForKey(key, "", true);
    Store()->SetIntForKey(key + "reward", 0, true);
}

void DailyChallengeManager::SetDailyChallengesData(int year, int month, int day) {
    // The edited month's own length; its marker follows the days it now has.
    const int N = engine::DateTime::DaysInMonth(year, month);
    const std::string key = std::to_string(year * 100 + month);
    auto entries = Entries(Store()->GetStringForKey(key, ""));
    std::string text;
    if (static_cast<int>(entries.size()) == N) {
        // The day must lie between 1 and N, since it is used as an index without a check.
        entries[static_cast<std::size_t>(day - 1)] = "1";
        for (const auto& e : entries) text += e + "^";
        MyLog("sync DC 替换数据 " + text);
    } else if (static_cast<int>(DaysArr.size()) > N) {
        MyLog("sync 数据输入错误");
        return;
    } else {
        for (int d = 1; d <= N; ++d) text += d == day ? "1^" : "0^";
        MyLog("sync DC 重新填充数据 " + text);
    }
    // Only the store is written. If this is the month now loaded, RefreshDailyChallengesData has
    // to follow for the change to show.
    Store()->SetStringForKey(key, text, true);
    int cleared = 0;
    for (const auto& e : Entries(text)) cleared += e == "1";
    // Gives the marker that SaveRewardData would have reached: 12 cleared days give 11 and a full
    // month 111. No prizes are paid here, and the tiers covered by the marker count as taken from
    // then on.
    const int marker = cleared >= N ? 111 : cleared >= 10 ? 11 : cleared >= 3 ? 1 : 0;
    Store()->SetIntForKey(key + "reward", marker, true);
}

void DailyChallengeManager::InitRewardDataFromCSV() {
    using GameFrameWork::AssetHelper::AssetManager;
    // The bundle's callback may run after this manager is gone; the handle then gives null and the
    // callback does nothing.
    engine::Handle<DailyChallengeManager> self(this);
    AssetManager::GetInstance()->LoadAssetBundle(kFile, kBundle, [self](const std::string& key) {
        DailyChallengeManager* me = self.Get();
        // Reacts only to its own bundle, whose key is "csvconfig/daliychallengesreward.ab".
        if (!me || key != std::string(kFile) + "/" + kBundle + ".ab") return;
        auto csv = GameFrameWork::CSVDataHelper::GetInstance()->LoadFromAssetBundle(
            kFile, kBundle, "DaliyChallengesRewardConfig", false);
        if (csv)
            me->ReadRewardRows(csv->GetContent());
        else
            MyLog("dc no table DaliyChallengesRewardConfig");
        // Released only after ReadRewardRows has copied the cells into the two maps, which do not
        // need the bundle any more.
        AssetManager::GetInstance()->DisposeAssetBundle(kFile, kBundle, true);
    });
}

void DailyChallengeManager::ReadRewardRows(const std::string& content) {
    const auto lines = Extensions::StringSplitRemoveEmptyEntries(content, {"\n"});
    // Starts at 1 to pass over the header line.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Empty cells have to be kept here, unlike in the line split above, because each column is
        // found by its position.
        const auto cells = Extensions::StringSplit(lines[i], {","});
        int month = 0;
        if (cells.size() < 2 || !Extensions::IntTryParse(cells[0], month)) continue;
        for (int t = 1; t <= 3; ++t) {
            // After the month come pairs of names and counts, so tiers 1, 2 and 3 have their names
            // in columns 1, 3 and 5 and their counts one column further on.
            const std::size_t names = static_cast<std::size_t>(2 * t - 1);
            if (names + 1 >= cells.size() + 1) break;  // a short line gives what it has
            const int key = month * 10 + t;
            // The first row for a month and tier wins, so neither a repeated row nor a second load
            // changes what is already there.
            if (DcMonthRewardName.contains(key)) continue;
            DcMonthRewardName[key] = cells[names];
            // A missing count cell is stored as empty text, which leaves the lists unequal and
            // makes SaveRewardData pay nothing for that tier.
            DcMonthRewardNum[key] = names + 1 < cells.size() ? cells[names + 1] : std::string();
        }
    }
}

bool GameFrameWork::GameDef::IS_ON_NEW_HOMELAYER() {
    // True only when the home layer flag is set and the challenge is not running as a pop-up
    // window; changing either one changes the answer at the next call.
    return IS_ON_HOMELAYER && !DailyChallengeManager::IsPopWindowMode;
}
