#pragma once
// Positions of the player's saved settings array ("PlayerSet"). Every value is
// a decimal text; switches are "1" (on) and "0" (off).

#include <cstdint>

enum class PlayerDataType : std::int32_t {
    AchromatopsiaState = 0,  // colour-blind palette
    PlugState = 1,           // corks on completed bottles
    BGMState = 2,            // music
    ClipState = 3,           // sound effects
    VibrateState = 4,        // vibration
    GuideState = 5,          // kept, read by nothing
    NameState = 6,           // kept, read by nothing
    LanguageState = 7,       // index of the current language
    SpinNum = 8,             // spin-wheel chances held
    UsedFaucet = 9,
    UsedSkipCount = 10,
    UsedAddCount = 11,
    UsedShuffleCount = 12,
    UsedHintCount = 13,
    UsedUndoCount = 14,
    ForgetReward = 15,    // main progress reward earned and not collected, "0" for none
    NeedAnimeLevel = 16,  // level whose progress animation the settlement still plays
    IsReviewedGame = 17,  // "1" once the player went on from the rating prompt
    OldFansReward = 18,   // kept, read by nothing
};

// Number of positions in the settings array.
inline constexpr int kPlayerDataTypeCount = 19;
