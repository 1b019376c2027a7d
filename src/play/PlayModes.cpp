#include "play/PlayModes.h"

#include "arena/ArenaManager.h"
#include "events/CyclicalFestivalManager.h"
#include "events/DailyChallengeManager.h"

namespace play {

bool DailyOpen() {
    return DailyChallengeManager::HasInstance() &&
           DailyChallengeManager::Instance()->IsOpenDaliyLevel;
}

bool ArenaOpen() {
    return ArenaManager::HasInstance() && ArenaManager::Instance()->IsOpenArenaLevel;
}

bool CyclicalOpen() {
    return CyclicalFestivalManager::HasInstance() &&
           CyclicalFestivalManager::Instance()->IsOpenCyclicalLevel;
}

}  // namespace play
