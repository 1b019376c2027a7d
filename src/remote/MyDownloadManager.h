#pragma once
// Decides which packs of one download table to request and puts an arrived
// pack to use: the festival pack, downloadable bottle skins, the recurring
// festival's pack and the arena's. A row is plain (always wanted) or one of
// several alternatives sharing a remote-configuration key ("FirebaseKey");
// 20 s after the table arrives, that key's remote value picks the alternative
// ("FirebaseGroup"), and the choice is stored under the key.

#include <cstdint>
#include <string>

#include "remote/DownloadUnit.h"

class MyDownloadManager {
  public:
    static constexpr const char* Tag = "resdownload";
    static constexpr const char* DIR_USE_PREFIX = "Use_";
    static constexpr const char* DIR_UPDATE_PREFIX = "Update_";
    // Seconds after a table arrives before its alternatives are chosen.
    static constexpr float ChoiceDelaySeconds = 20;

    // Set once a festival pack was requested in this run; passed on when one arrives.
    static inline bool festivalIsUpdate = false;

    static void StartDownloadRes(const std::string& csvKey);
    static void DownloadResCompleteCallBack(const GameFrameWork::Download::DownloadUnitPtr& unit);
    static void DownloadResErrorCallBack(const GameFrameWork::Download::DownloadUnitPtr&,
                                         const std::string&) {}
    static void DownloadResProgressCallBack(const GameFrameWork::Download::DownloadUnitPtr&,
                                            std::int64_t, std::int64_t) {}
    static void MyLog(const std::string& tag, const std::string& text);
};
