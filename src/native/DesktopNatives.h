#pragma once
// Registers every desktop stand-in for the native classes the game calls.

namespace native {

void RegisterDesktopNatives();

}  // namespace native
