#pragma once
// Turns the stored player data into the live state of the managers at start-up
// (first-login bookkeeping, login days, levels, skins, the spin wheel and its
// daily reset), counts play time, and uploads it and re-saves the player data
// at pause and at quit.
//
// Timestamps in the store are milliseconds since 1970-01-01 as
// Tool::ConvertDateTimeToLong writes them; "now" is the SDK's network time.

#include <cstdint>
#include <string>

#include "engine/DateTime.h"
#include "engine/Routine.h"
#include "framework/MonoSingleton.h"

class DataManager : public GameFrameWork::MonoSingleton<DataManager> {
  public:
    // The bootstrap; runs once, when the framework's start-up creates the manager.
    void Init() override;

    // Adds one to PlayTime every second of real time, for ever; the start-up
    // object hosts it (StartRoutine).
    engine::Routine TimeCounter();
    // Sends "gga_user_time" with PlayTime, banks what is not banked yet, zeroes it.
    void UpLoadPlayTime();
    // Adds the seconds of PlayTime not yet in "PlayTime_l" to it and answers the
    // total; PlayTime itself runs on to the next upload.
    std::int64_t BankPlayTime();
    // On pausing: upload, then (unless the save is being deleted) check and re-save.
    void DataManagerOnApplicationPause(bool paused);
    // At quit: upload, then (unless the save is being deleted) check and re-save.
    void DataManagerOnApplicationQuit();
    // The framework's name for the quit path.
    void DataManagerOnQuit() { DataManagerOnApplicationQuit(); }

    std::string firstLoginDateStr;
    // The next local midnight: the daily spin and daily-challenge refresh.
    engine::DateTime OffsetTime;
    // Seconds of play since the last upload.
    std::int64_t PlayTime = 0;
    // The part of PlayTime already added to "PlayTime_l" (by a level end), so
    // that the upload adds each second once.
    std::int64_t PlayTimeBanked = 0;

  private:
    void FirstStart(std::int64_t nowMs);
    void NewDay(std::int64_t nowMs, std::int64_t firstLoginMs);
    void ReconcileLevels();
    void LoadSettingsAndSkins();
    void LoadSpin(std::int64_t spinLoginTime);
};
