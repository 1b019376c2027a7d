#pragma once
// Redeem codes, which arrive through deep links and the SDK's redeem callback.

#include "framework/MonoSingleton.h"

class RedeemManager : public GameFrameWork::MonoSingleton<RedeemManager> {};
