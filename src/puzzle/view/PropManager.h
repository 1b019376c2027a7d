#pragma once
// Counts of the props the player owns.

#include <map>

#include "framework/MonoSingleton.h"
#include "puzzle/GameMode.h"

class PropManager : public GameFrameWork::MonoSingleton<PropManager> {
public:
    // Sets the count (never below 0).
    void SetCount(puzzle::PropType type, int count, bool /*refresh*/) {
        PropCountDic[type] = count < 0 ? 0 : count;
    }
    // Writes every held count again (when the store re-saves the managers' data).
    void StoragePropCount() {}

    std::map<puzzle::PropType, int> PropCountDic;
};
