// The pour angles of the skin in use: the level manager keeps the skin index.

#include "puzzle/LevelManager.h"
#include "puzzle/view/BottleParametersManager.h"

namespace puzzle {

float BottleParametersManager::GetPourOutStartAngle(int startIndex, bool isSink) {
    return GetPourOutStartAngle(LevelManager::Instance()->BottlePrefabIndex, startIndex, isSink);
}

float BottleParametersManager::GetPourOutEndAngle(int endIndex, bool isSink) {
    return GetPourOutEndAngle(LevelManager::Instance()->BottlePrefabIndex, endIndex, isSink);
}

}  // namespace puzzle
