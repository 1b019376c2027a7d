#pragma once
// The support chat's manager. It registers its callbacks with the SDK once the
// SDK facade is wired; until then it only exists.

#include "framework/MonoSingleton.h"

class HelpshiftController : public GameFrameWork::MonoSingleton<HelpshiftController> {};
