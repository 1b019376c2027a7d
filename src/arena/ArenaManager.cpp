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
    if (!Player) return;
    Player->Levels.clear();
    Player->Rules.clear();
    Player->LastRuleIndex = -1;
}
