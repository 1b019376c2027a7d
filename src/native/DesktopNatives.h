#pragma once
// Registers every desktop stand-in for the native classes the game calls.

#include "native/DesktopSdk.h"

namespace native {

void RegisterDesktopNatives(DesktopSdkDef sdk = {});

}  // namespace native
