#pragma once
// The arena's front end. Its creation does nothing beyond existing.

#include "framework/MonoSingleton.h"

class ArenaForntEndManager : public GameFrameWork::MonoSingleton<ArenaForntEndManager> {};
