#pragma once
// The spin wheel's saved data. It has no Init; its creation sets its defaults.

#include "framework/MonoSingleton.h"

class SpinDataManager : public GameFrameWork::MonoSingleton<SpinDataManager> {};
