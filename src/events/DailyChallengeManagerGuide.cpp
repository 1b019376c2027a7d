// The daily challenge's three guide records and the guide state they decide:
//   "GuideKeepData"       year^month^day^ on which the guide was unlocked
//   "MonthGuideKeepData"  year^month^day^ and the three month flags
//   "DayGuideKeepData"    year^month^day^ and the six day fields

#include <cstdlib>

#include "engine/DateTime.h"
#include "events/DailyChallengeManager.h"
#include "framework/Extensions.h"
#include "framework/Tool.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "sdk/facade/MySdkTool.h"

using GameFrameWork::Extensions;
using GameFrameWork::UserFileData;

namespace {

// Empty parts are dropped, so the "^" that Join puts after the last value makes no extra entry:
// "1^2^3^" gives three. The entry counts tested further down rely on this.
std::vector<std::string> Entries(const std::string& text) {
    return Extensions::StringSplitRemoveEmptyEntries(text, {"^"});
}

// A field that does not parse counts as 0, so a damaged flag reads as not set and a damaged date
// never equals today's.
int Int(const std::string& text) {
    int v = 0;
    return Extensions::IntTryParse(text, v) ? v : 0;
}

std::string Join(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += std::to_string(v) + "^";
    return out;
}

int MaxLevel() {
    return LevelManager::GetInstance()->MaxLevelSerial;
}

}  // namespace

// Works in a fixed order: the group, the unlock record, today's date and login days, the month
// flags, the day fields, then the state. Each step needs the ones before it, because SaveGuideData
// writes guide_year, guide_month and guide_day into the records and RefreshGuideData decides from
// the loaded flags.
void DailyChallengeManager::InitGuideData() {
    // Group 0 leaves before the store is read, so existing records stay untouched.
    // RefreshGuideData also returns at once in this state.
    if (MySdkTool::GetInstance()->DailyChallengeIOSFirebaseGroup == 0) {
        guideType_day = GuideType::COMMING_SOON;
        return;
    }
    MyLog("DCG NEED_GUIDE");
    auto* store = UserFileData::Instance();
    GuideKeepData = store->GetStringForKey("GuideKeepData", "");
    MonthGuideKeepData = store->GetStringForKey("MonthGuideKeepData", "");
    DayGuideKeepData = store->GetStringForKey("DayGuideKeepData", "");
    GuideDataArr = Entries(GuideKeepData);
    MonGuideDataArr = Entries(MonthGuideKeepData);
    DayGuideDataArr = Entries(DayGuideKeepData);

    // The unlock is recorded once, on the first run with the level reached and no record yet. With
    // UnlockLevel 36, a player at level 36 gets a record; at 35 the empty record has size 0 and
    // falls to the locked branch below. The date is taken from the calendar fields, not from the
    // clock.
    if (GuideDataArr.empty() && MaxLevel() >= UnlockLevel) {
        GuideKeepData = Join({YearIndex, MonthIndex, DayIndex});
        store->SetStringForKey("GuideKeepData", GuideKeepData, true);
        GuideDataArr = Entries(GuideKeepData);
        MyLog("DCG InitGuideData GuideDataArr new unlock " + GuideKeepData);
    } else if (GuideDataArr.size() != 3) {
        MyLog("DCG InitGuideData GuideDataArr lock");
        // Still locked, or a record without exactly three entries: the guide stays off, and the
        // month and day records are neither loaded nor rewritten.
        guideType_day = GuideType::GUIDE_TMP_OFF;
        return;
    } else {
        MyLog("DCG InitGuideData GuideDataArr usually unlock " + GuideKeepData);
        guideType_day = GuideType::GUIDE_TMP_OFF;
    }

    const engine::DateTime now = engine::DateTime::Now();
    guide_year = now.Year();
    guide_month = now.Month();
    guide_day = now.Day();
    const std::int64_t firstMs = store->GetLongForKey("FirstLoginTimestamp", 0);
    const engine::DateTime first = GameFrameWork::Tool::ConvertLongToDateTime(firstMs);
    // The absolute value turns a first login that lies after the device's clock into a positive
    // distance. RefreshGuideData wants at least 3.
    loginDays = static_cast<int>(std::llabs((now - first).Days()));
    MyLog("dcg login days " + std::to_string(loginDays) + " " + std::to_string(firstMs) + " " +
          now.ToString("yyyy-MM-dd HH:mm:ss"));

    // Month flags live until the calendar month changes: a record saved on the 30th still counts
    // on the 31st and is reset on the 1st. The year is compared too, so the same month of another
    // year does not match.
    if (MonGuideDataArr.size() >= 2 && Int(MonGuideDataArr[0]) == guide_year &&
        Int(MonGuideDataArr[1]) == guide_month) {
        MyLog("DCG MonGuideDataArr get data");
        GetGuideData('m');
    } else {
        MyLog(MonGuideDataArr.empty() ? "DCG MonGuideDataArr null"
                                      : "DCG MonGuideDataArr another month");
        isShowPanelOne_mon = isClearOneRound_mon = isLoadOneRound_mon = 0;
        SaveGuideData('m');
    }

    if (!DayGuideKeepData.empty() && DayGuideDataArr.size() >= 3 &&
        Int(DayGuideDataArr[0]) == guide_year && Int(DayGuideDataArr[1]) == guide_month &&
        Int(DayGuideDataArr[2]) == guide_day) {
        MyLog("DCG DayGuideKeepData get data");
        // The saved day has to be restored before the refresh, which decides from these fields and
        // then writes them back.
        GetGuideData('d');
        RefreshGuideData();
        return;
    }
    MyLog(DayGuideKeepData.empty() ? "DCG DayGuideKeepData null"
                                   : "DCG DayGuideKeepData another day");
    isShowPanelTow_day = 0;
    clearLevelRound_day = 0;
    // The first run of a new day starts its counters at zero and notes the level reached so far.
    // The refresh below then settles on GUIDE_TMP_OFF, since clearLevelRound_day is 0 and 6 are
    // needed.
    guideType_day = GuideType::GUIDE_TMP_OFF;
    loginLevel_day = MaxLevel();
    clearDCLevelRound_day = 0;
    isShowPanelOne_day = 0;
    SaveGuideData('d');
    RefreshGuideData();
}

void DailyChallengeManager::RefreshGuideData() {
    if (guideType_day == GuideType::COMMING_SOON || guideType_day == GuideType::NO_NEED_GUIDE)
        return;
    const std::string state = std::to_string(isShowPanelOne_day) +
                              " tow_day:" + std::to_string(isShowPanelTow_day) +
                              " one_mon:" + std::to_string(isShowPanelOne_mon) +
                              " loginday:" + std::to_string(loginDays) +
                              " guideType_day:" + std::to_string(static_cast<int>(guideType_day));
    // One failing condition is enough to switch the guide off. The two DONE states end here as
    // well: the next refresh turns them into GUIDE_TMP_OFF and saves that. With both day panels at
    // 0, loginDays 3 and clearLevelRound_day 6, the code goes on to choose a waiting state.
    if (isShowPanelOne_day == 1 || isShowPanelTow_day == 1 || loginDays < 3 ||
        guideType_day == GuideType::GUIDE_DONE_1 || guideType_day == GuideType::GUIDE_DONE_2 ||
        clearLevelRound_day < 6) {
        guideType_day = GuideType::GUIDE_TMP_OFF;
        MyLog("DCG RefreshGuideData gap one_day:" + state);
    } else {
        MyLog("DCG RefreshGuideData Refreing one" + state);
        const bool unlockMonth = GuideDataArr.size() >= 2 && Int(GuideDataArr[0]) == guide_year &&
                                 Int(GuideDataArr[1]) == guide_month;
        // In the unlock month, clearDCLevelRound_day 0 gives GUIDE_WAIT_2 whatever the month flags
        // say. With 1, the month flags decide: if isShowPanelOne_mon and isLoadOneRound_mon are
        // both 0 the result is GUIDE_WAIT_1, otherwise the state is left alone.
        if (unlockMonth && clearDCLevelRound_day == 0) {
            guideType_day = GuideType::GUIDE_WAIT_2;
            MyLog("DCG 等待指引面板222弹出_1");
        } else if (isShowPanelOne_mon != 0 || isLoadOneRound_mon != 0) {
            // A daily level already won today: the state stands and is not saved.
            if (clearDCLevelRound_day != 0) return;
            guideType_day = GuideType::GUIDE_WAIT_2;
            MyLog("DCG 等待指引面板222弹出_2");
        } else {
            guideType_day = GuideType::GUIDE_WAIT_1;
            MyLog("DCG 等待指引面板111弹出");
        }
    }
    // The state itself is stored in the day record, so a new decision has to be saved to survive a
    // restart on the same day.
    SaveGuideData('a');
}

// Takes 'm' for the month record, 'd' for the day record and 'a' for both; another mark writes
// nothing. The parsed arrays are rebuilt from the text just stored, which keeps them in step with
// it.
void DailyChallengeManager::SaveGuideData(char mark) {
    MyLog(std::string("DCG SaveGuideData ") + mark);
    auto* store = UserFileData::Instance();
    auto month = [&] {
        MonthGuideKeepData = Join({guide_year, guide_month, guide_day, isShowPanelOne_mon,
                                   isClearOneRound_mon, isLoadOneRound_mon});
        store->SetStringForKey("MonthGuideKeepData", MonthGuideKeepData, true);
        MonGuideDataArr = Entries(MonthGuideKeepData);
    };
    // The order of values is the record's format and must match the indexes in GetGuideData: the
    // date takes 0 to 2, isShowPanelTow_day is 3 and isShowPanelOne_day is 8. A value added here
    // also changes the count of 9 tested there.
    auto day = [&] {
        DayGuideKeepData = Join({guide_year, guide_month, guide_day, isShowPanelTow_day,
                                 clearLevelRound_day, static_cast<int>(guideType_day),
                                 loginLevel_day, clearDCLevelRound_day, isShowPanelOne_day});
        store->SetStringForKey("DayGuideKeepData", DayGuideKeepData, true);
        DayGuideDataArr = Entries(DayGuideKeepData);
    };
    if (mark == 'm') {
        month();
        MyLog("DCG 存储了月数据" + MonthGuideKeepData);
    } else if (mark == 'd') {
        day();
        MyLog("DCG 存储了日数据" + DayGuideKeepData);
    } else if (mark == 'a') {
        month();
        day();
        MyLog("DCG 存储了月数据" + MonthGuideKeepData + " 并且 存储了日数据" + DayGuideKeepData);
    }
}

// Reads the store again instead of using the parsed arrays, and does not copy the record's date
// into guide_year, guide_month or guide_day. Callers compare the date first.
void DailyChallengeManager::GetGuideData(char mark) {
    auto* store = UserFileData::Instance();
    if (mark == 'm') {
        MyLog("DCG 获取每日挑战 mmmmm");
        const auto e = Entries(store->GetStringForKey("MonthGuideKeepData", ""));
        // A record of another length is refused whole and the flags keep their present values. An
        // empty field shortens the split, so "1^2^3^^0^0^" has five entries and is refused instead
        // of shifting the later flags.
        if (e.size() != 6) {
            MyLog("DCG 获取每日挑战 引导的数据错误 月数据");
            return;
        }
        isShowPanelOne_mon = Int(e[3]);
        isClearOneRound_mon = Int(e[4]);
        isLoadOneRound_mon = Int(e[5]);
    } else if (mark == 'd') {
        MyLog("DCG 获取每日挑战 dddddd");
        const auto e = Entries(store->GetStringForKey("DayGuideKeepData", ""));
        if (e.size() != 9) {
            MyLog("DCG 获取每日挑战引导的数据错误 日数据 ");
            return;
        }
        isShowPanelTow_day = Int(e[3]);
        clearLevelRound_day = Int(e[4]);
        guideType_day = static_cast<GuideType>(Int(e[5]));
        loginLevel_day = Int(e[6]);
        clearDCLevelRound_day = Int(e[7]);
        isShowPanelOne_day = Int(e[8]);
    }
}
