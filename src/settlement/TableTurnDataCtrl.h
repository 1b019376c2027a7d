#pragma once
// The spin wheel's prize table. Its table ("TableTurnConfig" in
// csvconfig/tableturn) and its loading come with the spin wheel.

#include "framework/MonoSingleton.h"

class TableTurnDataCtrl : public GameFrameWork::MonoSingleton<TableTurnDataCtrl> {};
