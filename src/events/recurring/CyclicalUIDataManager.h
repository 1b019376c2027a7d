#pragma once
// The view model of the recurring festival's board: which path key every cell
// of the list shows (a level, or a chest right after the level that earns it),
// what each cell is, where the window of cells starts, and where the board
// belongs (home or settlement). Also the festival's time-left text.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"

enum class CFItemPathType : std::int32_t { None = 0, Bend = 1, Straight = 2 };
enum class CFLayerType : std::int32_t {
    None = 0,
    HomePlayLayer = 1,
    SettLayer = 2,
    SettPlayLayer = 3
};
enum class CFItemClearType : std::int32_t {
    None = 0,
    Lock = 1,
    Current = 2,
    Clear = 3,
    LockReward = 4,
    ClearReward = 5,
    EndItem = 6,
    Outbreak = 7,
};
enum class CFItemOrientType : std::int32_t {
    None = 0,
    Left = 1,
    LeftMid = 2,
    RightMid = 3,
    Right = 4,
    End = 5
};

class CyclicalUIDataManager : public GameFrameWork::MonoSingleton<CyclicalUIDataManager> {
  public:
    // "--:--:--" below 0; "hh:mm:ss" under a day; "{d}D{h}H" from a day on.
    static std::string GetLeftTime(std::int64_t lefttime);

    // Resets for the current week (every time the board opens).
    void init();
    // Forgets the board's origin and the pending clear animation.
    void ClearData();
    // "0" below cell 1, the cell's key, or "-1" for an unmapped cell.
    std::string GetItemIdnex(int cell) const;
    CFItemClearType GetLevelItemType(int cell) const;
    int GetClearRewardCount(int level) const;
    int GetMaxLimitCount() const;
    int GetMinLimitCount() const;
    int GetStartIndex() const;
    int GetShowCount() const;
    // Width and height of one cell.
    std::pair<float, float> GetItemSize() const;

    int ItemCount = 0;
    CFItemPathType PathState = CFItemPathType::None;
    CFLayerType CFLayerState = CFLayerType::None;
    std::vector<CFLayerType> CFLayerStack;
    int CurIndex = 0;
    std::map<int, std::string> ItemIndexDic;
    int ClearLevelIndex = 0;
    int NextLeveIndex = 0;
    bool IsItemInitDone = false;

  private:
    void SetItemIdnex();
};
