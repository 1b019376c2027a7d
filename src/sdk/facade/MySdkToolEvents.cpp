// The facade's own named events: retry statistics, the follow-page answer,
// the first start of a level, the player characteristics, the ad-exposure
// milestones, the "test_decide" property and the native level counters.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Log.h"
#include "events/DailyChallengeManager.h"
#include "framework/GameDef.h"
#include "framework/store/UserFileData.h"
#include "levels/LevelManager.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/facade/MySdkTool.h"

namespace {

GameFrameWork::UserFileData* Store() {
    return GameFrameWork::UserFileData::Instance();
}

}  // namespace

// Counts one occurrence of the given type in the saved data, then tests two weighted sums. Each
// milestone has its own saved flag, which stops it from being sent again.
void MySdkTool::m_iin_bin_63(MaiLingType type) {
    auto* store = Store();
    const bool sentBin = store->GetBoolForKey("is_send_m_iin_bin_63", false);
    const bool sentSsn = store->GetBoolForKey("is_send_m_iin_ssn_12", false);
    int iin = store->GetIntForKey("iin", 0);
    int bin = store->GetIntForKey("bin", 0);
    int ssn = store->GetIntForKey("ssn", 0);
    // The count grows even after a milestone was sent or the early days are over. The increment
    // comes before the value is used, so the sums below already include this occurrence.
    switch (type) {
        case MaiLingType::interstitial:
            store->SetIntForKey("iin", ++iin, true);
            break;
        case MaiLingType::banner:
            store->SetIntForKey("bin", ++bin, true);
            break;
        case MaiLingType::logindays:
            store->SetIntForKey("ssn", ++ssn, true);
            break;
    }
    // Milestones can be reached only while LoginDays is at most 3; a missing entry reads as 0 and
    // counts as early.
    const bool early = store->GetIntForKey("LoginDays", 0) <= 3;
    if (!sentBin && early) {
        // With 60 interstitials and 67 banners the sum is 30.54 + 32.90 = 63.44, which reaches the
        // mark. Interstitials alone need 124.
        const bool reach =
            static_cast<float>(iin) * 0.509f + static_cast<float>(bin) * 0.491f >= 63;
        if (reach) MyFirebaseEvent("m_iin_bin_63", true);
        // Stores false as long as the mark is not reached, which keeps the test open for the next
        // call; the first true closes it.
        store->SetBoolForKey("is_send_m_iin_bin_63", reach, true);
    }
    if (!sentSsn && early) {
        // With 20 interstitials, 5 login days give 9.12 + 2.72 = 11.84 and fall short, while 6
        // give 12.38 and reach it.
        const bool reach =
            static_cast<float>(iin) * 0.456f + static_cast<float>(ssn) * 0.544f >= 12;
        if (reach) MyFirebaseEvent("m_iin_ssn_12", true);
        store->SetBoolForKey("is_send_m_iin_ssn_12", reach, true);
    }
}

void MySdkTool::SendTGAEventGroup_gga_daygame_start_newLvL() {
    // Runs before the checks, so it happens even when no start event follows.
    SendIntersComplete(0);
    auto* lm = LevelManager::GetInstance();
    // The null test on CurLevel must stay ahead of the dereference on the next line.
    if (!lm->IsNewLevel() || !lm->IsNormalLevel() || !lm->CurLevel) return;
    const puzzle::Level& level = *lm->CurLevel;
    // The first match wins, so the order is a ranking: an open daily level is 3 even if it has
    // labels, and a level with both labels and capacities is 1. A level that fits no case stays 0.
    // HasInstance is asked first so that Instance() is not called without need.
    int poolType = 0;
    if (DailyChallengeManager::HasInstance() && DailyChallengeManager::Instance()->IsOpenDaliyLevel)
        poolType = 3;
    else if (lm->IsOpenInfiniteLevel())
        poolType = 4;
    else if (level.LabelCount >= 1)
        poolType = 1;
    else if (level.CapacityCount >= 1)
        poolType = 2;
    // Indexed by the numeric value of newLvLState, so that enum must keep to 0, 1 and 2 in this
    // order.
    static constexpr const char* kStates[] = {"home", "game", "end"};
    std::vector<std::string> keys = {"level",   "poolType", "abtest", "seed", "location",
                                     "isfirst", "alltube",  "tube",   "speed"};
    // Matched to keys by position, so an entry must be added to both lists at the same place. The
    // last value is tubes over three times the colours: 12 tubes with 4 colours give 1.0. No
    // colours gives 0 instead of a division by zero.
    std::vector<Json::JsonValue> values = {
        lm->CurLevelSerial,
        poolType,
        GetFirebaseKey(),
        level.Seed,
        std::string(kStates[static_cast<int>(newLvLState)]),
        lm->IsFirstEnter ? 1 : 0,
        level.ColorCount,
        level.TubeCount,
        level.ColorCount != 0
            ? static_cast<float>(level.TubeCount) / (3.0f * static_cast<float>(level.ColorCount))
            : 0.0f};
    // The key is left out entirely when the level has no point; key and value are added together
    // so the lists stay equally long.
    if (level.Point != puzzle::Level::NoPoint) {
        keys.push_back("point");
        values.emplace_back(level.Point);
    }
    TGAEventGroup("gga_daygame_start_newLvL", keys, values);
}

void MySdkTool::SendEvent_TrytoPlay() {
    using GameFrameWork::GameDef;
    const bool daily =
        DailyChallengeManager::HasInstance() && DailyChallengeManager::Instance()->IsOpenDaliyLevel;
    // IsUSRegion_EventTest lets every try through, daily levels included. Without it, only tries
    // outside the daily level and with country code US are reported.
    if (!GameDef::IsUSRegion_EventTest && (daily || VNSDK::getCountryCode() != "US")) return;
    auto* lm = LevelManager::GetInstance();
    auto* store = Store();
    // The saved counters belong to the level stored in CurLevel_Event. If another level is
    // current, nothing is sent and the counters stay untouched.
    if (store->GetIntForKey("CurLevel_Event", 0) != lm->CurLevelSerial) return;
    // The saved number covers the earlier tries; the one added here is the try now being reported.
    const int count = store->GetIntForKey("ChallengesCount_Play", 0) + 1;
    const int step = store->GetIntForKey("EfficientStep_Play", 0);
    // Rounded half to even, as the analytics schema's 16-bit field; a try
    // longer than its range is clamped rather than wrapped.
    const float seconds = std::nearbyint(store->GetFloatForKey("SpnetTimeCount_Play", 0));
    // The clamp must come before the cast, since converting a float outside the 16-bit range is
    // undefined. 2.5 seconds rounds to 2, 3.5 to 4, and 40000 is sent as 32767.
    const auto time = static_cast<std::int16_t>(
        std::clamp(seconds, static_cast<float>(std::numeric_limits<std::int16_t>::min()),
                   static_cast<float>(std::numeric_limits<std::int16_t>::max())));
    const int cancel = store->GetIntForKey("CancelClickBottleNum_Play", 0);
    const int error = store->GetIntForKey("ErrorClickBottleNum_Play", 0);
    const std::string detail = store->GetStringForKey("OperateDetail_Play", "");
    const std::string detailTime = store->GetStringForKey("SpendTimeDetail_Play", "");
    TGAEventGroup(
        "gga_action_TrytoPlay",
        {"level", "count", "step", "time", "cancelCount", "errorCount", "detail", "detailTime"},
        {lm->CurLevelSerial, count, step, static_cast<int>(time), cancel, error, detail,
         detailTime});
    engine::Log::Info(
        "<color=green>TrytoPlay---ChallengNum:" + std::to_string(count) +
        " EfficientStep:" + std::to_string(step) + " SpnetTime:" + std::to_string(time) +
        " CancelClick:" + std::to_string(cancel) + " ErrorClick:" + std::to_string(error) +
        " OperateDetail:" + detail + " SpendTimeDetail:" + detailTime + "</color>");
    // The try count is kept so the next report continues from it, while the figures of the single
    // try go back to zero or empty. This has to follow the sending, which uses the values read
    // above.
    store->SetIntForKey("ChallengesCount_Play", count, true);
    store->SetIntForKey("EfficientStep_Play", 0, true);
    store->SetFloatForKey("SpnetTimeCount_Play", 0, true);
    store->SetIntForKey("CancelClickBottleNum_Play", 0, true);
    store->SetIntForKey("ErrorClickBottleNum_Play", 0, true);
    store->SetStringForKey("OperateDetail_Play", "", true);
    store->SetStringForKey("SpendTimeDetail_Play", "", true);
}

void MySdkTool::SendEvent_FollowFaceBook() {
    if (!Store()->GetBoolForKey("FollowFaceBook", false)) return;
    MyTGAEvent("gga_fb_lead", {"click"}, {"no"}, true, false);
    // Clearing the flag after the event makes each setting of it produce one event.
    Store()->SetBoolForKey("FollowFaceBook", false, true);
}

void MySdkTool::CheckAndSendEvent() {
    // Each row holds the event name, its sent flag and the two flags that must both be set. The
    // saved keys of all three rows start with "gga_characteristic1"; only the event names count
    // up. Renaming a key would lose what players have already saved under it.
    static constexpr const char* kRows[][4] = {
        {"gga_characteristic1", "gga_characteristic1_key1_Sended", "gga_characteristic1_key1_A",
         "gga_characteristic1_key1_B"},
        {"gga_characteristic2", "gga_characteristic1_key2_Sended", "gga_characteristic1_key2_A",
         "gga_characteristic1_key2_B"},
        {"gga_characteristic3", "gga_characteristic1_key3_Sended", "gga_characteristic1_key3_A",
         "gga_characteristic1_key3_B"},
    };
    auto* store = Store();
    for (const auto& row : kRows) {
        // Skips a row that was already sent or still lacks one of its two conditions; the other
        // rows are still looked at.
        if (store->GetBoolForKey(row[1], false) || !store->GetBoolForKey(row[2], false) ||
            !store->GetBoolForKey(row[3], false))
            continue;
        MyTGAEvent(row[0], {}, std::nullopt, true, false);
        store->SetBoolForKey(row[1], true, true);
    }
}

void MySdkTool::NewRankEvent() {
    const int level = LevelManager::GetInstance()->MaxLevelSerial;
    const int group = DaliyChallengesFirebaseGroup;
    std::string value;
    if (group == 0)
        value = "0";
    else if (group == 66 || group == 67)
        value = level < 6 ? "1" : "3";
    // A group other than 0, 66 and 67 leaves the value empty and reports nothing. In groups 66 and
    // 67, level 5 gives 1 and level 6 gives 3.
    if (value.empty()) return;
    // Passes through TextPairsJson, so the text "1" is sent as a number, and to Amazon as well as
    // TGA.
    MySetTGAUserProperties({"test_decide"}, {value});
    engine::Log::Info("发送事件 rank测试 test_decide " + value);
}

void MySdkTool::NewbiesGiftEven() {
    const int level = LevelManager::GetInstance()->MaxLevelSerial;
    std::string value;
    const char* prefix = "";
    switch (NewbiesGiftFirebaseGroup) {
        case 53:
        case 54:
            value = level <= 5 ? "1" : "3";
            prefix = "发送事件 道具测试 test_decide ";
            break;
        case 55:
            // Level 19 gives 1, levels 20 to 60 give 2, and 61 upwards gives 3.
            value = level <= 19 ? "1" : level <= 60 ? "2" : "3";
            prefix = "发送事件 新手礼包 test_decide ";
            break;
        case 56:
            // Levels 50 to 200 give an empty value, so nothing is sent in between. Groups 57 and
            // 58 have the same gap, starting at 100 and 150.
            value = level <= 49 ? "1" : level >= 201 ? "3" : "";
            prefix = "发送事件 关卡测试A test_decide ";
            break;
        case 57:
            value = level <= 99 ? "1" : level >= 201 ? "3" : "";
            prefix = "发送事件 关卡测试B test_decide ";
            break;
        case 58:
            value = level <= 149 ? "1" : level >= 201 ? "3" : "";
            prefix = "发送事件 关卡测试C test_decide ";
            break;
        default:
            break;
    }
    if (value.empty()) return;
    MySetTGAUserProperties({"test_decide"}, {value});
    engine::Log::Info(prefix + value);
}

void MySdkTool::addDayCompleteLevel() {
    VNSDK::addDayCompleteLevel();
}

void MySdkTool::SucPassLevel() {
    VNSDK::SucPassLevel();
}

void MySdkTool::addDayStartLevel() {
    VNSDK::addDayStartLevel();
}

// ---------------------------------------------------------------- rewarded-video events

namespace {

// The location comes first in the result; a level follows only for the three placements tested
// below, so the size tells the caller whether there is one.
std::vector<std::string> VideoValues(VIDEO_INDEX index) {
    std::vector<std::string> values = {PlacementText(index)};
    const LevelManager* levels = LevelManager::GetInstance();
    // The shop and the wheel report the highest level; the timed video on the
    // board reports the level being played.
    if (index == VIDEO_INDEX::ShopCoin || index == VIDEO_INDEX::Spin)
        values.push_back(std::to_string(levels->MaxLevelSerial));
    else if (index == VIDEO_INDEX::Time)
        values.push_back(std::to_string(levels->CurLevelSerial));
    return values;
}

}  // namespace

void Event::gga_video() {
    auto* tool = MySdkTool::GetInstance();
    // The placement is the one held in CurVideoIndex at the time of the call, not a parameter.
    const std::vector<std::string> values = VideoValues(tool->CurVideoIndex);
    std::vector<std::string> keys = {"location"};
    // The key is added only when a level value exists, which keeps both lists the same length.
    if (values.size() > 1) keys.push_back("level");
    tool->MyTGAEvent("gga_video", keys, values, true, false);
}

// Takes the placement from the caller and reports the location alone, without a level for any
// placement.
void Event::gga_video_should_1(VIDEO_INDEX videoIndex) {
    MySdkTool::GetInstance()->MyTGAEvent("gga_video_should_1", {"location"},
                                         {PlacementText(videoIndex)}, true, false);
}
