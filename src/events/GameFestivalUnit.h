#pragma once
// One configured festival: its issue's five times, stage targets, points per
// occasion, reward rows, texts and version window (taken in from the
// configuration), and the player's progress in it. Every value lives in the
// player store under a fixed prefix followed by the festival id; lists and
// times are also kept in memory once read. The manager's one-second clock
// gives the unit its state.
//
// Sections: stored values, configuration, state and scene check, points and
// stages, claims, button.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/Product.h"
#include "engine/DateTime.h"
#include "engine/Object.h"

class FestivalEntrance;
struct FestivalJsonUnit;
class Product;
namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

enum class eEventState : int { NULL_ = 0, STANDBY = 1, RUNING = 2, WAITING = 3, OVER = 4 };
enum class CheckScene : int { Login = 0, BackHome = 1, GameFinish = 2 };

// One stage.
struct FestivalTargetInfo {
    int TargetScore = 0;  // cumulative
    bool IsReach = false;
    bool IsGet = false;
    std::vector<int> RewardCountList;  // in the item-kind order of Product
    int RewardCount() const;
};

class GameFestivalUnit {
  public:
    explicit GameFestivalUnit(std::string id);
    const std::string& FestivalName() const { return FestivalName_; }

    // ---------------------------------------------------------------- stored values
    int CurFestivalScore() const;
    void SetCurFestivalScore(int value);
    int LastFestivalScore() const;
    void SetLastFestivalScore(int value);
    float LastFestivalEntranceProgress() const;
    void SetLastFestivalEntranceProgress(float value);
    int lastGetCount() const;
    void SetlastGetCount(int value);
    bool IsShowFestival() const;
    void SetIsShowFestival(bool value);
    bool IsShowFestival_2() const;
    void SetIsShowFestival_2(bool value);
    bool IsShowFestival_Finish() const;
    void SetIsShowFestival_Finish(bool value);
    bool isEntranceStandby() const;
    void SetisEntranceStandby(bool value);
    int CurFestivalMaxVersion() const;
    int CurFestivalMinVersion() const;
    int CurFestivalMaxVersion_IOS() const;
    int CurFestivalMinVersion_IOS() const;
    void SetVersions(int max, int min, int maxIos, int minIos);

    // Times: a kept time is returned unless its ticks are 0, which reads the store again.
    enum class TimeKind : int { Standby, Begin, End, Close, AbandonReward, LastNetworkTimeStamp };
    engine::DateTime Time(TimeKind kind);
    void SetTime(TimeKind kind, engine::DateTime value);
    engine::DateTime StandbyTime() { return Time(TimeKind::Standby); }
    engine::DateTime BeginTime() { return Time(TimeKind::Begin); }
    engine::DateTime EndTime() { return Time(TimeKind::End); }
    engine::DateTime CloseTime() { return Time(TimeKind::Close); }
    engine::DateTime AbandonRewardTime() { return Time(TimeKind::AbandonReward); }
    engine::DateTime LastNetworkTimeStamp() { return Time(TimeKind::LastNetworkTimeStamp); }
    // The kept end time, read by the shop's medal record.
    engine::DateTime CurIssueEndTimeDate() { return EndTime(); }

    // Lists: read once from the store, then kept; a setter replaces and stores the whole list.
    enum class ListKind : int { BackUp, Targets, Multipliers, Complete, GetReward };
    const std::vector<int>& List(ListKind kind);
    void SetList(ListKind kind, std::vector<int> value);
    const std::vector<int>& FestivalTargetList() { return List(ListKind::Targets); }
    const std::vector<int>& FestivalCompleteTargetList() { return List(ListKind::Complete); }
    const std::vector<int>& FestivalGetRewardList() { return List(ListKind::GetReward); }
    const std::vector<int>& BackUpRewards() { return List(ListKind::BackUp); }
    const std::vector<int>& FestivalScoreMultiplierList() { return List(ListKind::Multipliers); }
    const std::vector<std::vector<int>>& FestivalRewardList();
    void SetFestivalRewardList(std::vector<std::vector<int>> rows);
    // None while the stored text is empty (read again on the next call).
    std::optional<std::vector<int>> TempFestivalGetRewardList();
    void SetTempFestivalGetRewardList(std::optional<std::vector<int>> value);

    // The festival's own texts: one list per text index, one entry per language
    // index. Held in memory only; filled when the configuration is applied.
    // Read before that: empty, with an error line.
    const std::vector<std::vector<std::string>>& FestivaLanguageList() const;
    void SetFestivaLanguageList(std::vector<std::vector<std::string>> rows);

    // ---------------------------------------------------------------- configuration
    // Takes a whole record in, or nothing: a record with a part that does not
    // convert is logged and leaves every stored value as it was.
    bool LoadJsonData(const FestivalJsonUnit& record);
    void LoadJsonLanguageData(const FestivalJsonUnit& record);
    void LoadJsonUnlockVersiongData(const FestivalJsonUnit& record);

    // ---------------------------------------------------------------- state and scene check
    eEventState CurFestivalState = eEventState::NULL_;
    // Top level above 20, the clock not set back, the app version in the window.
    bool IsUnLockFestival();
    // The state the window gives at `now` (strict at every boundary).
    eEventState StateAt(engine::DateTime now);
    void ChangeState(eEventState state);
    // Writes the "ended" text while waiting.
    void TimeCheck(engine::ui::Text* text);
    // Opens the festival screen or the reward box when due, otherwise broadcasts
    // "MSG_CLOSE_FESTICVAL_GEN2" so the caller's chain goes on.
    void SceneCheck(CheckScene scene);

    // ---------------------------------------------------------------- points and stages
    // Rebuilds the stage list from the stored lists.
    void Init();
    void Init_Sync() { Init(); }
    void ClearDataSync();
    // Points of one occasion (0 = a won level), after the join, while running.
    void AddScore(int getScoreScene);
    // The test tool's points: while running, capped at the last target.
    void AddScoreTest(int get);
    void ApplyReachTarget(int index);

    int CanGetRewardCount();
    bool isCanGetReward() { return CanGetRewardCount() > 0; }
    int curTargetIndex();
    int curGetRewardIndex();
    bool isGetAllReward();
    int curTarget();
    int curTargetProgress();
    int curTarget_Entrance();
    int curTargetProgress_Entrance();
    bool isJoin() const { return IsShowFestival(); }
    std::vector<FestivalTargetInfo> FestivalInfoList;

    // ---------------------------------------------------------------- claims
    // Records the claim of stage `index`; refused (false, nothing recorded) when
    // nothing is collectable or the stage is collected already.
    bool TempGetReward(int index);
    // Grants the stage just recorded.
    void ApplyGetReward(int index);
    // After the close: grants every reached, uncollected stage from the configured rows.
    Product GetAllReward();
    std::shared_ptr<Product> needReward;

    // Wipes the stored progress and configuration (the test tool's clear).
    void DataClear();
    // A diagnostic dump of the unit to the log.
    void CheckData();

    // ---------------------------------------------------------------- button
    // Attaches the festival button and decides whether it shows.
    void RegisterEntrance(engine::SceneObject* button);
    void RefreshEntranceView();
    engine::Handle<FestivalEntrance> entrance;

  private:
    std::string Key(const char* prefix) const { return prefix + FestivalName_; }
    std::optional<std::vector<int>>& Kept(ListKind kind);
    std::vector<int> TargetsBelow(int index);
    int TargetAt(int index);  // T(-1) = 0
    void OpenFestivalScreen();

    std::string FestivalName_;
    std::optional<std::vector<int>> backUp_, targets_, multipliers_, complete_, getReward_;
    std::optional<std::vector<std::vector<int>>> rewards_;
    std::optional<std::vector<int>> temp_;
    std::optional<std::vector<std::vector<std::string>>> languages_;
    engine::DateTime times_[6];
};
