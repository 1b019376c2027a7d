#pragma once
// The recurring festival's screen data. Least form: where its board was opened
// from, which the coin shop reads to close in the way that suits that screen.

#include "framework/MonoSingleton.h"

// Where the recurring festival's board was opened from.
enum class CFLayerType : int { None = 0, HomePlayLayer = 1, SettLayer = 2, SettPlayLayer = 3 };

class CyclicalUIDataManager : public GameFrameWork::MonoSingleton<CyclicalUIDataManager> {
  public:
    CFLayerType CFLayerState = CFLayerType::None;
};
