#pragma once
// Counts of the props the player owns, the props the play screen offers, the
// grant of one rewarded video and the use counters. Every change is written
// through to the player store; the starting counts come from "PropConfig"
// on the first run only. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"
#include "puzzle/GameMode.h"

class PropManager : public GameFrameWork::MonoSingleton<PropManager> {
  public:
    using PropType = puzzle::PropType;

    std::map<PropType, int> PropCountDic;
    std::map<PropType, int> PropRewardDic;
    std::map<PropType, int> PropLimitDic;
    std::map<PropType, int> LevelUsePropCountDic;
    std::vector<PropType> AvailableProps;
    bool FaucetTutorialFinished = false;

    // The type's name as stored ("Undo"); false for a name that is no type.
    static std::string PropName(PropType type);
    static bool TryParsePropType(const std::string& name, PropType& type);

    void Init() override;
    void PropDivideIntoGroups();
    // Sets the count (never below 0), stores it, books a positive count in the history.
    void SetCount(PropType propType, int count, bool refresh);
    // Adds `count` (negative spends; never below 0) to the held count, read from
    // the store first when not yet read; stores it, books gains in the history.
    void ChangeCount(PropType propType, int count, bool refresh);
    // SetCount unless the type has a count already.
    void SetDefaultCount(PropType propType, int count, bool refresh);
    // The held count; the stored one while the table has not read it yet.
    int GetCount(PropType propType) const;
    void GetStorage(PropType propType);
    void SetStorage(PropType propType);
    void StoragePropCount();
    void RefreshPropCount();
    void UseCount(PropType propType, int count);
    int GetUseCount(PropType propType) const;
    void SetPropUsedCount(int levelSerial, PropType propType);
    int GetPropUsedCount(int levelSerial, PropType propType);
    void ClearPropUsedCount(int levelSerial, PropType propType);
    void OnPropBeUsedInNormalGame(PropType propType, int count);
    int GetPropUsedCountInNormalGame(PropType propType);
    void ReplacePropCountByFirebaseConfig();
    // D1 with D2's value of each of D1's keys subtracted.
    static std::map<PropType, int> SUB(const std::map<PropType, int>& D1,
                                       const std::map<PropType, int>& D2);

    // Applies the prop table "PropConfig" of "csvconfig"/"prop".
    void AssetBundleLoadedCallback();

  private:
    // "Prop" + T from the store, never below 0.
    static int StoredCount(PropType propType);
    void AddHistory(PropType propType, int count, bool sendProperty);
    void Refresh(PropType propType, bool refresh);
    bool SpecialLevelOpen() const;
};
