#pragma once
// The purpose of the loading screen, handed over in AnimeManager::NowLoadType.
// The numbers are fixed.

enum class FadeLoadType : int {
    Null = 0,  // no purpose: the screen never closes by itself (the design's NULL)
    LoadSyncData = 1,
    FirstLoadHome = 2,  // no handler: the screen never closes by itself
    LoadHome = 3,
    LoadGame = 4,
    LoadHomeCyclical = 5,
    LoadSettCyclical = 6,
    LoadArenaHome = 7,
    FakeLoad = 8,
    ColdstartGame = 9,
};
