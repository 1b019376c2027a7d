#pragma once
// The game's remotely controlled switches and numbers: the interstitial pacing
// of the restart button and of level ends, the coins after repeated restarts,
// the extra level rewards, and the test-group key and country. Created last at
// start-up: it reads its four tables from csvconfig/cloudctrl, asks for the
// test group and applies the answer through the group value grammar.
//
// Contents: types, fields, start-up and plain operations (CloudCtrlManager.cpp),
// the group handler and switches (CloudCtrlManagerGroup.cpp), ad pacing and
// restart coins (CloudCtrlManagerPacing.cpp), extra level rewards
// (CloudCtrlManagerExtraReward.cpp).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/JsonModel.h"
#include "framework/MonoSingleton.h"
#include "sdk/facade/MySdkTool.h"

namespace GameFrameWork {
class CSVTable;
}
namespace VNGameFramework::RemoteGroup {
struct GroupInfo;
struct ExtraInfo;
}  // namespace VNGameFramework::RemoteGroup

namespace Flaskwise::Manager {

enum class RestartCoinType : int { none = 0, Dynamic = 1, Static = 2, off = 3 };

struct ExtraReward {
    int startLevel = 0;
    int loop = 0;
    int targetLevel = 0;
    std::string reward;  // "faucet" or "coins"
    int spanLevel = 0;
    int num = 0;
};

// The interstitial test record, stored as JSON with these member names.
struct IntersCDTestInfo {
    std::map<int, float> LastTimeRecord;
    std::map<int, float> TimeRecord;
    std::map<int, float> OldLevelRecord;
    std::map<int, std::map<int, int>> PropUsageRecord;  // prop type -> level -> uses

    std::string ToJson() const;
    // The record of `text`; none (the error in `error`) when it cannot be read.
    static std::optional<IntersCDTestInfo> FromJson(std::string_view text, std::string& error);
};


class CloudCtrlManager : public GameFrameWork::MonoSingleton<CloudCtrlManager> {
  public:
    enum class CCPosition : int { start = 0, restart = 1, item = 2 };
    using Placement = MySdkTool::INTERSTITIAL_INDEX;

    static constexpr int VNAppID = 10003;

    // ---- start-up and plain operations
    void Init() override;
    void BaseInit();
    // Applies the four tables (a null one is passed over); then the stored
    // restart level, the two start-up switches and the group request.
    void OnTablesLoaded(const GameFrameWork::CSVTable* adCoolDown,
                        const GameFrameWork::CSVTable* evenEndAD,
                        const GameFrameWork::CSVTable* extraReward,
                        const GameFrameWork::CSVTable* restartCoins);
    void LoadADCoolDownConfig(const GameFrameWork::CSVTable& table);
    void LoadEvenEndADConfig(const GameFrameWork::CSVTable& table);
    void LoadExtarRewardConfig(const GameFrameWork::CSVTable& table);
    void LoadRestartCoinsConfig(const GameFrameWork::CSVTable& table);
    void InitIntersCDTestInfo();
    void SetIntersCDTestInfo();
    std::map<std::string, int> GetCondition() const;
    // At each level set-up: restart counter, cool-down resumed, restart limit drawn.
    void GameInit();
    // After a cloud download replaced the save: re-applies the stored record.
    void SyncInit();
    // Debug (developer setting only): moves the device into bucket `id`.
    void RemoteGroupTestMethod(int id);

    int Version() const;
    std::string Platform() const { return "android"; }
    bool ActiDaily() const;
    void ActiDaily(bool value);
    bool ActiShort() const;
    void ActiShort(bool value);
    bool ActiLabel() const;
    void ActiLabel(bool value);
    bool ActiRst20t30() const;
    void ActiRst20t30(bool value);
    bool ActiItem20t30() const;
    void ActiItem20t30(bool value);

    // ---- group handler and switches
    void GetRemoteGroupCallback(std::shared_ptr<VNGameFramework::RemoteGroup::GroupInfo> info,
                                std::shared_ptr<VNGameFramework::RemoteGroup::ExtraInfo> extra);
    static GameFrameWork::JsonObject GetBaseJsonObject();
    // Reads a group test value into `record` for `country`; answers how many
    // assignments were applied.
    static int ApplyGroupValue(GameFrameWork::JsonObject& record, std::string_view value,
                               std::string_view country);
    void CodeInit(const GameFrameWork::JsonObject& record);
    void SetGroupKey(const std::string& key);
    void SetRestartIntersIntervalCD_CC(int sec);
    void SetADRule(bool value);
    void SetLevelRule(bool value);
    void SetLevelConfig(const std::string& value);
    void SetProgressConfig(const std::string& value);
    void SetEndEvenAD(bool value);
    void SetRestartCDType(bool value);
    void SetExtraReward(bool value);
    void SetCyclical(bool value);
    void SetLocalNotice(bool value);
    void SetRestartCoinsType(int value);
    void SetSpecialLevelRules(const std::string& value);
    void SetBannerRefreshSec(int value);
    void CCConditionDetermination(CCPosition position);

    // ---- ad pacing and restart coins
    bool TryPlayEvenEndAD(Placement adsIndex);
    bool TryPlayRestartAD(Placement adsIndex);
    int TryGetRestartCoins();
    void TryRefreshRestartCD();
    void PauseCdTimer();
    void ResumeCdTimer();
    bool CanSetRestartIntersIntervalCD() const;
    void SetRestartIntersIntervalCD();
    // The stored level rule admits interstitials.
    bool LevelRuleAdmits() const;
    void OnUseProp(int levelSerial, int propType);
    void OnNewLevelComplete(int levelSerial, int lastTime, int time, int oldLevel);
    void OnLevel19Complete();
    int GetIntersCDTestLevel();

    // ---- extra level rewards
    void TryGetExtraReward();
    bool CheckExtraRewardIcon();
    void GetExtarReward(const std::string& name, int num);

    // ---- fields
    float BaseDynamicCd = 0;
    float ClickDynamicCd = 0;
    float EndDynamicCd = 0;
    float UpperDynamicCd = 0;
    int EvenStartLevel = 0;
    int EvenEndLevel = 0;
    int RestartCoinsNum = 0;
    std::map<int, int> RandRestartCoinsNumDic;
    int RestartLimit = 0;
    int RestartLowerLimit = 0;
    int RestartUpperLimit = 0;
    int RestartTimer_CC = 0;
    RestartCoinType RestartCoinState = RestartCoinType::off;
    bool IsRunCdTimer = false;
    bool IsRunNormalCdTimer = true;
    std::map<int, ExtraReward> ExtraRewardDic_CC;  // by "ID"; rows in table order below
    ExtraReward CurExtraReward;
    int GroupKey_CC = 0;
    int RestarCount_CC = 0;
    int RestartLimit_CC = 0;
    bool EvenEndADFlag_CC = false;
    float RestartCD_CC = 60;
    bool IsShowExtraReward = false;
    bool IsPlayExtraRewardAni = false;
    int RestartCoinsLevel_CC = 0;
    bool IsUseAdRule_CC = false;
    bool IsUseLevelRule_CC = false;
    bool IsUseEvenEndAD_CC = false;
    std::string LevelConfigID_CC;
    std::string ProgressConfigID_CC = "F";
    bool IsUseExtraReward_CC = false;
    bool IsUseCyclical_CC = false;
    bool IsUseLocalNotice_CC = false;
    bool IsUseDynamicCD_CC = false;
    std::string SetSpecialLevelname_CC;
    int BannerRefreshSec_CC = 10;
    int RestartIntersIntervalCD_CC = 60;
    std::string CountryCode;
    ::Flaskwise::Manager::IntersCDTestInfo IntersCDTestInfo;

  protected:
    // The dynamic cool-down, or the SDK facade's interstitial timers.
    void Update() override;

  private:
    // "ExtarRewardConfig" ids in table order (the map is keyed by id).
    std::vector<int> extraRewardOrder_;
};

}  // namespace Flaskwise::Manager

using Flaskwise::Manager::CloudCtrlManager;
