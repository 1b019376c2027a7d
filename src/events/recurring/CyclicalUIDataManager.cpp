/*
 * Lays the festival path out as numbered cells and answers what each cell holds. init() copies the
 * current level, level count and path shape from CyclicalFestivalManager and then maps cells to
 * keys, so the later queries share ItemIndexDic, CurIndex and PathState and need init() first. A
 * chest takes a cell of its own, so past a chest the cell numbers run ahead of the levels. The
 * limit and start getters depend on one another, because the list and its cells both combine them
 * to find a cell.
 */
#include "events/recurring/CyclicalUIDataManager.h"

#include <algorithm>
#include <cstdio>

#include "events/CyclicalFestivalManager.h"

namespace {

CyclicalFestivalManager* Cf() {
    return CyclicalFestivalManager::GetInstance();
}

bool IsChestKey(const std::string& key) {
    const std::string suffix = CyclicalFestivalManager::RewardsSuffix;
    return key.size() > suffix.size() &&
           key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int LevelOf(const std::string& key) {
    try {
        return std::stoi(key.substr(0, key.find('_')));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

// 3725 s gives "01:02:05"; 93784 s is 1 day, 2 h, 3 min and 4 s and gives "1D2H".
std::string CyclicalUIDataManager::GetLeftTime(std::int64_t s) {
    if (s < 0) return "--:--:--";
    const std::int64_t d = s / 86400;
    const std::int64_t h = (s - d * 86400) / 3600;
    const std::int64_t m = (s % 3600) / 60;
    const std::int64_t c = s % 60;
    char out[40];
    if (d < 1)
        std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", static_cast<long long>(h),
                      static_cast<long long>(m), static_cast<long long>(c));
    else
        std::snprintf(out, sizeof out, "%lldD%lldH", static_cast<long long>(d),
                      static_cast<long long>(h));
    return out;
}

void CyclicalUIDataManager::init() {
    ItemIndexDic.clear();
    // Cells bound while this is false take their look without starting an animation.
    IsItemInitDone = false;
    CurIndex = Cf()->CurCFLevel();
    ItemCount = Cf()->GetLevelCount();
    PathState = Cf()->SpriteType != 0 ? CFItemPathType::Straight : CFItemPathType::Bend;
    // Has to come last: it reads ItemCount and, through GetShowCount(), PathState.
    SetItemIdnex();
}

void CyclicalUIDataManager::ClearData() {
    ItemIndexDic.clear();
    CFLayerState = CFLayerType::None;
    CFLayerStack.clear();
    ClearLevelIndex = 0;
    NextLeveIndex = 0;
}

int CyclicalUIDataManager::GetShowCount() const {
    switch (PathState) {
        case CFItemPathType::Straight:
            return 15;
        case CFItemPathType::Bend:
            return 25;
        default:
            return -1;
    }
}

std::pair<float, float> CyclicalUIDataManager::GetItemSize() const {
    return {1080.0f, PathState == CFItemPathType::Straight ? 400.0f : 200.0f};
}

// k is the cell and c the chests placed so far, so k - c is the level. With the first chest after
// level 3, cells 3 and 4 take the level and its chest, k jumps to 5, c becomes 1, and cell 5 takes
// level 4.
void CyclicalUIDataManager::SetItemIdnex() {
    const int S = GetShowCount();
    const int L = Cf()->CurCFLevel();
    const auto& path = Cf()->RewardsDic;
    int k = L - S >= 1 ? L - S : 0;
    const int n = std::min(ItemCount, L + S);
    int c = 0;
    while (k <= n + 2 * c) {
        const int d = k - c;
        const std::string level = std::to_string(d);
        if (!ItemIndexDic.contains(k) && path.Find(level)) ItemIndexDic[k] = level;
        const std::string chest = level + CyclicalFestivalManager::RewardsSuffix;
        if (!ItemIndexDic.contains(k + 1) && path.Find(chest)) {
            ItemIndexDic[k + 1] = chest;
            k += 2;
            ++c;
        } else {
            ++k;
        }
    }
}

std::string CyclicalUIDataManager::GetItemIdnex(int cell) const {
    if (cell < 1) return "0";
    auto it = ItemIndexDic.find(cell);
    return it != ItemIndexDic.end() ? it->second : "-1";
}

CFItemClearType CyclicalUIDataManager::GetLevelItemType(int cell) const {
    auto it = ItemIndexDic.find(cell);
    if (it == ItemIndexDic.end()) return CFItemClearType::None;
    if (IsChestKey(it->second)) {
        // A chest counts as earned once the level in the cell before it lies below CurIndex.
        auto before = ItemIndexDic.find(cell - 1);
        const int level = before != ItemIndexDic.end() ? LevelOf(before->second) : 0;
        return level < CurIndex ? CFItemClearType::ClearReward : CFItemClearType::LockReward;
    }
    const int level = LevelOf(it->second);
    if (level > CurIndex) return CFItemClearType::Lock;
    if (level < CurIndex) return CFItemClearType::Clear;
    return CFItemClearType::Current;
}

int CyclicalUIDataManager::GetMaxLimitCount() const {
    if (PathState == CFItemPathType::None) return 0;
    const int limit = PathState == CFItemPathType::Bend ? 17 : 8;
    // Bend with 50 levels: CurIndex 33 gives 17, since 33 + 17 = 50; CurIndex 34 gives 0, which
    // sends GetStartIndex() to its end-of-path sum.
    return ItemCount >= CurIndex + limit ? limit : 0;
}

int CyclicalUIDataManager::GetMinLimitCount() const {
    if (PathState == CFItemPathType::None) return -1;
    return CurIndex < 3 ? 0 : 3;
}

int CyclicalUIDataManager::GetStartIndex() const {
    if (PathState == CFItemPathType::None) return GetMaxLimitCount() != 0 ? CurIndex : ItemCount;
    if (GetMaxLimitCount() != 0) return CurIndex < 3 ? 0 : CurIndex;
    int chests = 0;
    for (const auto& [cell, key] : ItemIndexDic) chests += IsChestKey(key);
    // 21 and 11 are the window size less 1 and less the 3 that ScrollCellIndex() subtracts.
    // Straight, 30 levels, 4 chests: start is 23, and the window's last cell is 23 + 14 - 3 = 34 =
    // 30 + 4.
    int start = ItemCount + chests - (PathState == CFItemPathType::Bend ? 21 : 11);
    // ScrollCellIndex() subtracts nothing for these levels, so the 3 comes off here.
    if (CurIndex < 3) start -= 3;
    MyLog("GetStartIndex:" + std::to_string(start) + " rewardCount:" + std::to_string(chests) +
          " ItemCount:" + std::to_string(ItemCount) +
          "  GetShowCount:" + std::to_string(GetShowCount()) +
          " GetMinLimitCount:" + std::to_string(GetMinLimitCount()));
    return start;
}

int CyclicalUIDataManager::GetClearRewardCount(int level) const {
    const int cur = Cf()->CurCFLevel();
    int count = 0;
    const std::string target = std::to_string(level);
    for (int cell = cur < 6 ? 0 : cur - 5; cell < static_cast<int>(ItemIndexDic.size()); ++cell) {
        if (GetItemIdnex(cell) == target) break;
        if (GetItemIdnex(cell) == std::to_string(cell - 1) + CyclicalFestivalManager::RewardsSuffix)
            ++count;
    }
    return count;
}
