// Extra level rewards: a gift of faucets or coins that comes back every few
// levels, by the cycles of "ExtarRewardConfig".

#include "arena/ArenaManager.h"
#include "economy/CoinManager.h"
#include "engine/Log.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"
#include "levels/LevelManager.h"
#include "levels/PropManager.h"
#include "remote/CloudCtrlManager.h"

namespace Flaskwise::Manager {

namespace {

struct Cycle {
    int c = 0;  // the cycle index
    int p = 0;  // the place within the cycle
};

// Rows with a loop of 0 or below never reach the table (refused at load).
Cycle CycleOf(const ExtraReward& row, int maxLevel) {
    // Both values come from integer division. With startLevel 10, loop 10 and targetLevel 3, level
    // 12 gives c = 5 / 10 = 0 and p = 2; level 22 gives c = 15 / 10 = 1 and p = 2. Below the start
    // level p is zero or negative, which fails the lower bound of 1 in the span tests.
    return {(maxLevel + row.targetLevel - row.startLevel) / row.loop,
            (maxLevel - row.startLevel) % row.loop};
}

// Turns a row into absolute levels: level 22 of that row yields startLevel 20 and targetLevel 22,
// the place reached so far, while spanLevel keeps the row's own 3.
ExtraReward Shown(const ExtraReward& row, Cycle cy) {
    ExtraReward r;
    r.startLevel = row.startLevel + cy.c * row.loop;
    r.targetLevel = r.startLevel + cy.p;
    r.reward = row.reward;
    r.spanLevel = row.targetLevel;
    r.num = row.num;
    return r;
}

}  // namespace

void CloudCtrlManager::TryGetExtraReward() {
    if (!IsUseExtraReward_CC) return;
    if ((DailyChallengeManager::HasInstance() &&
         DailyChallengeManager::Instance()->IsOpenDaliyLevel) ||
        (CyclicalFestivalManager::HasInstance() &&
         CyclicalFestivalManager::Instance()->IsOpenCyclicalLevel) ||
        (ArenaManager::HasInstance() && ArenaManager::Instance()->IsOpenArenaLevel))
        return;
    // Cleared only after the side-mode test, so during such a level the flags keep their last
    // state.
    IsShowExtraReward = false;
    IsPlayExtraRewardAni = false;
    const int m = LevelManager::Instance()->MaxLevelSerial;
    for (int id : extraRewardOrder_) {
        const ExtraReward& row = ExtraRewardDic_CC.at(id);
        const Cycle cy = CycleOf(row, m);
        MyLog("==cc== TryGetExtraReward " + std::to_string(cy.c) + " " + std::to_string(cy.p) +
              " ");
        // The end of the span, level 13 or 23 in the example, pays out and stops the walk; later
        // rows are not looked at.
        if (cy.p == row.targetLevel) {
            IsShowExtraReward = true;
            IsPlayExtraRewardAni = true;
            CurExtraReward = Shown(row, cy);
            MyLog("==cc==  TryGetExtraReward Ani ");
            GetExtarReward(row.reward, row.num);
            return;
        }
        if (m > row.startLevel && m < row.startLevel + cy.c * row.loop + row.targetLevel &&
            cy.p >= 1 && cy.p <= row.targetLevel) {
            IsShowExtraReward = true;
            IsPlayExtraRewardAni = false;
            CurExtraReward = Shown(row, cy);
            MyLog("==cc==  TryGetExtraReward change value");
            return;
        }
    }
}

// Pays nothing. The level that completes a span fails the last test, as 13 >= 13, so for that row
// the answer comes from the flag TryGetExtraReward set; that call has to come first.
bool CloudCtrlManager::CheckExtraRewardIcon() {
    if (!IsUseExtraReward_CC) return false;
    const int m = LevelManager::Instance()->MaxLevelSerial;
    bool passed = false;
    for (int id : extraRewardOrder_) {
        const ExtraReward& row = ExtraRewardDic_CC.at(id);
        const Cycle cy = CycleOf(row, m);
        if (cy.p < 1 || cy.p > row.targetLevel ||
            m >= row.startLevel + cy.c * row.loop + row.targetLevel)
            continue;
        CurExtraReward = Shown(row, cy);
        MyLog("==cc==  TryGetExtraReward show");
        passed = true;
        break;
    }
    return passed || IsPlayExtraRewardAni;
}

void CloudCtrlManager::GetExtarReward(const std::string& name, int num) {
    MyLog("==cc== 实际领取礼物 " + name + " " + std::to_string(num));
    // The name is the table's `type` cell, compared exactly.
    if (name == "faucet") {
        PropManager::Instance()->ChangeCount(puzzle::PropType::Faucet, num, true);
    } else if (name == "coins") {
        auto* coins = CoinManager::Instance();
        coins->CoinsOffest += num;
        coins->ChangeCoinData(num, static_cast<int>(CoinLocation::hardlvlreward));
    } else {
        engine::Log::Error("==cc== 实际领取礼物 error " + name + " " + std::to_string(num));
    }
}

}  // namespace Flaskwise::Manager
