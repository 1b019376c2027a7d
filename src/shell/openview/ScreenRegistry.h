#pragma once
// The screen classes the opener can open, by view name. Each screen adds its
// line to RegisterBuiltScreens when its class is built; until then the opener
// logs that the screen is not there yet.

class ScreenRegistry {
  public:
    // Registers every built screen class once; later calls do nothing.
    static void RegisterBuiltScreens();
};
