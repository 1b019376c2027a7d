#include "arena/ArenaManager.h"

void ArenaManager::Init() {
    MyLog("ArenaManager", "the arena is not in effect");
}
