/*
 * Lists the sources as an int-backed enum with explicit consecutive values, starting from None at
 * zero.
 */
#pragma once
// The reward box's sources.

enum class ReawrdBoxType : int {
    None = 0,
    DaliyChallengesReawrd = 1,
    NewRankReawrd = 2,
    Thanksgiving = 3,
    FestivalGen2 = 4,
    FestivalGen2_Error = 5,
    DeepLink = 6,
    Cyclical = 7,
    Arena = 8,
    ExtraReward = 9,
    FreeCoins = 10,
};
