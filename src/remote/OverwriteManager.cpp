/*
 * Decides whether a player's test groups are kept or set back to 0, and works out coins for owned
 * props. The force methods store the verdict as IsSwitchVersion, then call ForceInit, which reads
 * it back from the store and resets the groups if it is false. OverWriteInit records a verdict
 * without resetting anything. Group values live both in the SDK object and in the store, and
 * ReInit must follow a change so that the dependent managers read the new ones.
 */
#include "remote/OverwriteManager.h"

#include <cmath>

#include "economy/MobileRewardManager.h"
#include "engine/Log.h"
#include "framework/GameDef.h"
#include "framework/store/UserFileData.h"
#include "levels/PropManager.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationManager.h"
#include "settlement/ProgressRewardBetaManager.h"
#include "settlement/ProgressRewardManager.h"

namespace {

GameFrameWork::UserFileData* Store() {
    return GameFrameWork::UserFileData::Instance();
}
MySdkTool* Sdk() {
    return MySdkTool::Instance();
}
void Log(const std::string& text) {
    OverwriteManager::MyLog("<color=White>" + text + "</color>");
}
// The field is a reference into the SDK object, so memory and store change together and a log line
// written afterwards shows the new value.
void StoreGroup(const char* key, int& field, int value) {
    field = value;
    Store()->SetIntForKey(key, value, true);
}
void SetFirstLoad(bool value) {
    GameFrameWork::GameDef::IsFirstLoad_Overwrite = value;
    Store()->SetBoolForKey("IsFirstLoad_Overwrite", value, true);
}
std::string B(bool v) {
    return v ? "True" : "False";
}

}  // namespace

void OverwriteManager::Init() {
    IsSwitchVersion = Store()->GetBoolForKey("IsSwitchVersion", false);
    IsSecondLoad = Store()->GetBoolForKey("IsSecondLoad", false);
}

void OverwriteManager::StoreSwitchVersion(bool value) {
    IsSwitchVersion = value;
    Store()->SetBoolForKey("IsSwitchVersion", value, true);
}

void OverwriteManager::MarkSwitched() {
    StoreSwitchVersion(true);
    IsSecondLoad = true;
    Store()->SetBoolForKey("IsSwitchVersion", IsSwitchVersion, true);
}

// The other groups, the overwrite group among them, keep their values. ReInit comes last so that
// the managers see the zeros.
void OverwriteManager::GroupReset() {
    auto* sdk = Sdk();
    StoreGroup("PropFirebaseGroup", sdk->PropFirebaseGroup, 0);
    StoreGroup("SpinFirebaseGroup", sdk->SpinFirebaseGroup, 0);
    StoreGroup("ProgressBarFirebaseGroup", sdk->ProgressBarFirebaseGroup, 0);
    StoreGroup("MobileRewardFirebaseGroup", sdk->MobileRewardFirebaseGroup, 0);
    ReInit();
}

// The managers that read the test groups read them again, tables included.
void OverwriteManager::ReInit() {
    PropManager::Instance()->PropDivideIntoGroups();
    ProgressRewardManager::Instance()->FirebaseInit();
    ProgressRewardBetaManager::Instance()->InitDataForCSV();
    MobileRewardManager::Instance()->InitDataForCSV();
}

// The stored flag decides, not the one in memory, so a caller must store its verdict first.
void OverwriteManager::ForceInit() {
    IsSwitchVersion = Store()->GetBoolForKey("IsSwitchVersion", false);
    GameFrameWork::GameDef::IsFirstLoad_Overwrite =
        Store()->GetBoolForKey("IsFirstLoad_Overwrite", false);
    IsSecondLoad = Store()->GetBoolForKey("IsSecondLoad", false);
    if (IsSwitchVersion) {
        IsSecondLoad = true;
        Store()->SetBoolForKey("IsSwitchVersion", IsSwitchVersion, true);
        // A player already switched keeps the groups unless both conditions hold.
        if (Sdk()->IsUnlockProgressBar() && Sdk()->IsOverwriteDone()) GroupReset();
        return;
    }
    GroupReset();
    // The language serves only the log line; asking HasInstance first avoids using the manager
    // before it exists.
    const int language = LocalizationManager::HasInstance()
                             ? LocalizationManager::Instance()->GetCurLanguageIndex()
                             : 0;
    Log("开始进行覆盖：" + std::to_string(Sdk()->OverwriteInstallFirebaseGroup) + "  当前语言为：" +
        std::to_string(language) + " ");
}

void OverwriteManager::OverWriteInit() {
    auto* sdk = Sdk();
    int& o = sdk->OverwriteInstallFirebaseGroup;
    // Copied, because SetFirstLoad changes the flag below while the branches need the value from
    // the start.
    const bool first = GameFrameWork::GameDef::IsFirstLoad_Overwrite;
    if (first && o != 0) {
        MarkSwitched();
        SetFirstLoad(false);
        // Group 38 has its own branch for returning players below; a new player moves to 39 and so
        // stays out of it on later calls.
        if (o == 38) StoreGroup("OverwriteInstallFirebaseGroup", o, 39);
        ReInit();
        Log("新玩家 不需要进行补偿" + std::to_string(o));
    } else if (first) {
        // No overwrite group has arrived yet. The first-load flag stays set, so a later call with
        // a non-zero group still takes the branch above.
        StoreGroup("ProgressBarFirebaseGroup", sdk->ProgressBarFirebaseGroup, 28);
        ReInit();
        Log("新玩家 未拉取到分组的情况  不需要进行补偿" +
            std::to_string(sdk->ProgressBarFirebaseGroup));
    } else if (o == 0) {
        Log("????? + " + std::to_string(o) + " + " + B(first));
    } else if (o == 38) {
        MarkSwitched();
        Log("老玩家 38组 不需要进行补偿");
    } else if (sdk->SpinFirebaseGroup != 22 && sdk->ProgressBarFirebaseGroup < 24) {
        // Either sign of a current group is enough: spin 22, or progress 24 and up. Spin 0 with
        // progress 23 has neither, so false is stored and a later ForceInit resets the groups.
        StoreSwitchVersion(false);
        Log("老玩家 分组不正常 需要进行补偿  " + std::to_string(sdk->ProgressBarFirebaseGroup));
    } else {
        StoreSwitchVersion(true);
        Log("老玩家 已经分组正常 不需要进行补偿");
    }
}

void OverwriteManager::ForceOverwrite() {
    auto* sdk = Sdk();
    int& o = sdk->OverwriteInstallFirebaseGroup;
    // A non-zero group means the player has been through an overwrite before: the groups are kept,
    // only the overwrite group becomes 50, and ForceInit is not reached.
    if (o != 0) {
        MarkSwitched();
        SetFirstLoad(false);
        StoreGroup("OverwriteInstallFirebaseGroup", o, 50);
        ReInit();
        Log("经历过覆盖安装版本 不需要进行补偿" + std::to_string(o));
        return;
    }
    StoreGroup("OverwriteInstallFirebaseGroup", o, 50);
    // The same test as in OverWriteInit, turned round: for whole numbers, above 23 is the opposite
    // of below 24.
    if (sdk->SpinFirebaseGroup == 22 || sdk->ProgressBarFirebaseGroup > 23) {
        StoreSwitchVersion(true);
        Log("老玩家 已经分组正常 不需要进行补偿");
    } else {
        StoreSwitchVersion(false);
        Log("老玩家 分组不正常 需要进行补偿  " + std::to_string(sdk->ProgressBarFirebaseGroup) +
            " " + B(Store()->GetBoolForKey("IsSwitchVersion", false)));
    }
    Log("强制进行覆盖");
    // Has to come after the verdict is stored, since ForceInit reads it from there; a false one
    // leads to GroupReset.
    ForceInit();
}

// Unlike ForceOverwrite, it does not stop at a non-zero overwrite group: the spin and progress
// groups alone give the verdict.
void OverwriteManager::ForceOverwrite_38Group() {
    auto* sdk = Sdk();
    StoreGroup("OverwriteInstallFirebaseGroup", sdk->OverwriteInstallFirebaseGroup, 50);
    if (sdk->SpinFirebaseGroup == 22 || sdk->ProgressBarFirebaseGroup > 23) {
        StoreSwitchVersion(true);
        Log("老玩家 已经分组正常 不需要进行补偿");
    } else {
        StoreSwitchVersion(false);
        Log("老玩家 分组不正常 需要进行补偿  " + std::to_string(sdk->ProgressBarFirebaseGroup));
    }
    Log("更改分组后 强制进行覆盖");
    ForceInit();
}

// True means that no overwrite is needed, and false that the player's groups were not carried
// over. The first branch also changes state, so this is more than a query.
bool OverwriteManager::IsOldVersionPlayer() {
    auto* sdk = Sdk();
    int& o = sdk->OverwriteInstallFirebaseGroup;
    const bool first = GameFrameWork::GameDef::IsFirstLoad_Overwrite;
    if (o == 50 || sdk->NewbiesGiftFirebaseGroup != 0 || first) {
        MarkSwitched();
        SetFirstLoad(false);
        // A player with a newbies group keeps the present overwrite group; the others are marked
        // with 50.
        if (sdk->NewbiesGiftFirebaseGroup == 0) StoreGroup("OverwriteInstallFirebaseGroup", o, 50);
        Log("不需要进行版本覆盖 firstload" + B(first) + " overwrite" + std::to_string(o) +
            " newbies" + std::to_string(sdk->NewbiesGiftFirebaseGroup));
        return true;
    }
    // The first non-zero group in this order counts. As an overwrite group of 50 has already
    // returned above, 50 can only be found here when that group is 0. If all are 0, the answer is
    // false.
    int group = 0;
    for (int g :
         {o, sdk->MobileRewardFirebaseGroup, sdk->ProgressBarFirebaseGroup, sdk->SpinFirebaseGroup,
          sdk->PropFirebaseGroup, sdk->ColorFirebaseGroup, sdk->LevelFirebaseGroup})
        if (g != 0) {
            group = g;
            break;
        }
    if (group == 50) {
        Log("是覆盖了的老用户 + " + std::to_string(group));
        return true;
    }
    engine::Log::Error("是没有覆盖的老用户 + " + std::to_string(group));
    return false;
}

// Works like tax brackets: the part of c inside a bracket is reduced by that bracket's offset, and
// the lower parts keep what they were worth. With levels 1000 and 2000 and an offset of 0.5 for
// the second, 1500 gives 1000 + 500 * 0.5 = 1250. The result is 200 at least, even for 0.
// CoinOffsetLevel must not be empty, and CoinOffset needs an entry for each level.
float OverwriteManager::GetCoins(float c) const {
    if (c <= 200) return 200;
    if (c <= CoinOffsetLevel[0]) return c;
    float value = CoinOffsetLevel[0];
    for (size_t i = 1; i < CoinOffsetLevel.size(); ++i) {
        const float lo = CoinOffsetLevel[i - 1];
        const float hi = CoinOffsetLevel[i];
        if (c <= hi) return value + (c - lo) * (1 - CoinOffset[i]);
        value += (hi - lo) * (1 - CoinOffset[i]);
    }
    // Above the last level there is no upper end, so the rest is reduced by the last offset.
    return value + (c - CoinOffsetLevel.back()) * (1 - CoinOffset.back());
}

float OverwriteManager::GetCompensateCoins() {
    auto* props = PropManager::Instance();
    const int h = props->GetCount(puzzle::PropType::Hint);
    const int s = props->GetCount(puzzle::PropType::Shuffle);
    MyLog("金币补偿Hint" + std::to_string(h) + "  Shuffle" + std::to_string(s));
    // Three shuffles and two hints make 210 + 80 = 290. The sum is a multiple of 10, so only a
    // reduction in GetCoins can make rounding necessary.
    const float v = GetCoins(static_cast<float>(70 * s + 40 * h));
    if (std::fmod(v, 5.0f) == 0) {
        MyLog("已经是5的倍数" + std::to_string(v));
        return v;
    }
    // Rounds up, never down: 1253 / 5 is 250.6, raised to 251, which gives 1255.
    const float raised = std::ceil(v / 5.0f) * 5.0f;
    MyLog(" " + std::to_string(v) + " 增加到5的倍数后 " + std::to_string(raised));
    return raised;
}
