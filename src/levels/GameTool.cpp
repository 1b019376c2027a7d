/*
 * Gathers state from several managers into analytics values: a log label, the prop-use event and
 * one test-group number. Booking a prop changes the prop counts first and reads them afterwards,
 * so the order of those calls decides what the event reports.
 */
#include "levels/GameTool.h"

#include "economy/CoinManager.h"
#include "economy/MobileRewardManager.h"
#include "events/DailyChallengeManager.h"
#include "framework/JsonModel.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "remote/CloudCtrlManager.h"
#include "sdk/facade/MySdkTool.h"

namespace GameFrameWork {

std::string GameTool::Level2304Lable() {
    // Group 0 stands in while the SDK facade does not exist, so the label can be built early;
    // group 89 gives "==level2304_89== ".
    int group =
        MySdkTool::HasInstance() ? MySdkTool::Instance()->LevelTest2304AndroidFirebaseGroup : 0;
    return "==level2304_" + std::to_string(group) + "== ";
}

void GameTool::SendTGAEventGroup_gga_item_normal(puzzle::PropType type, int usedProp) {
    auto* levels = LevelManager::Instance();
    auto* props = PropManager::Instance();
    const bool normal = levels->IsNormalLevel();
    if (normal) props->SetPropUsedCount(levels->CurLevelSerial, type);
    // Runs for every kind of level, while the per-level count above is kept for normal levels
    // only.
    props->UseCount(type, 1);
    const std::string name = PropManager::PropName(type);
    const int freeFlag = MobileRewardManager::Instance()->GetPropFreeState(name) ? 100 : 0;
    const int owned = props->GetCount(type);
    const puzzle::Level* level = levels->CurLevel.get();
    // The first match wins: a level with both labels and capacity bottles reports 1, and a daily
    // level reports 3 whatever it contains.
    int poolType = 0;
    if (DailyChallengeManager::Instance()->IsOpenDaliyLevel)
        poolType = 3;
    else if (levels->IsOpenInfiniteLevel())
        poolType = 4;
    else if (level && level->LabelCount >= 1)
        poolType = 1;
    else if (level && level->CapacityCount >= 1)
        poolType = 2;
    if (!normal) return;

    const int colors = level ? level->ColorCount : 0;
    const int tubes = level ? level->TubeCount : 0;
    // Keys and values are paired by position, so an addition must go into both lists at the same
    // place.
    std::vector<std::string> keys{"level",     "typeName", " poolType", "coins", "existFree",
                                  "existBuff", "seed",     "alltube",   "tube",  "speed"};
    std::vector<Json::JsonValue> values{
        levels->CurLevelSerial,
        name,
        poolType,
        CoinManager::Instance()->CoinCount(),
        usedProp + owned,
        freeFlag,
        level ? level->Seed : std::string("NULL"),
        colors,
        tubes,
        colors != 0 ? static_cast<float>(tubes) / static_cast<float>(colors * 3) : 0.0f};
    // The key is left out entirely when the level has no point, so the marker value is never sent.
    if (level && level->Point != puzzle::Level::NoPoint) {
        keys.emplace_back("point");
        values.emplace_back(level->Point);
    }
    MySdkTool::Instance()->TGAEventGroup("gga_item_normal", keys, values);
    if (levels->IsNewLevel())
        CloudCtrlManager::Instance()->OnUseProp(levels->CurLevelSerial, static_cast<int>(type));
}

// The list order is the priority: with level group 0, colour group 2 and prop group 5 the result
// is 2.
int GameTool::GroupKeyUp2Down() {
    auto* sdk = MySdkTool::Instance();
    for (int group : {sdk->LevelFirebaseGroup, sdk->ColorFirebaseGroup, sdk->PropFirebaseGroup,
                      sdk->SpinFirebaseGroup, sdk->ProgressBarFirebaseGroup,
                      sdk->MobileRewardFirebaseGroup, sdk->OverwriteInstallFirebaseGroup})
        if (group != 0) return group;
    return 0;
}

}  // namespace GameFrameWork
