#include "events/CyclicalFestivalManager.h"

void CyclicalFestivalManager::Init() {
    MyLog("CyclicalFestivalManager", InEffect() ? "in effect" : "not in effect");
}
