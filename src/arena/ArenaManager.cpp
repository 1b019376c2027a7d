#include "arena/ArenaManager.h"

#include "engine/Log.h"

void ArenaManager::Init() {
    MyLog(TAG, std::string("是否启用：") + (InEffect ? "True" : "False"));
}

bool ArenaManager::CheckArenaCondition() {
    CanShowLBEntrance = false;
    engine::Log::Info(std::string(TAG) + " CanShowLBEntrance = False");
    return false;
}

void ArenaManager::ClearPlayerRankData() {
    if (Player) Player->ClearRankData();
}

void ArenaPlayer::ClearArenaConfig() {
    UpperLimit = LevelRangeLeft = LevelRangeRight = StageLevel = 0;
    IsUpperLimit = false;
}

void ArenaPlayer::ClearRankData() {
    LevelInitTime = 0;
    Score = 0;
    LevelSerial = 1;
    Levels.clear();
    RuleVersion = 0;
    LastRuleIndex = -1;
    Rules.clear();
    EntranceShowed = false;
}
