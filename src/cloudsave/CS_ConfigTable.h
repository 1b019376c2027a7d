#pragma once
// The names and places of cloud save: the archive and its staged copies in the
// sync folder, the developer tool's output folder, the game name of every
// cloud-file call and the remote switch. Paths are computed anew from the
// player store's root on every call, so they follow a store that moved.

#include <string>

#include "framework/store/UserFileData.h"

namespace MyCloudSync {

class CS_ConfigTable {
  public:
    using Store = GameFrameWork::UserFileData;
    static constexpr const char* cs_fileName = Store::ArchiveName;
    static constexpr const char* cs_fileNameTmp = Store::ArchiveTempName;
    static constexpr const char* cs_fileNameBackUp = Store::ArchiveBackupName;
    static constexpr const char* cs_PlayerFileName_Main = Store::StagedFiles[0];
    static constexpr const char* cs_PlayerCRCFileName_Main = Store::StagedFiles[1];
    static constexpr const char* cs_PlayerFileName_Backup = Store::StagedFiles[2];
    static constexpr const char* cs_PlayerCRCFileName_Backup = Store::StagedFiles[3];
    static constexpr const char* cs_gameName = "flaskwise";
    static constexpr const char* cs_serverDataAndroid = "cloud_open_android";
    static constexpr const char* cs_googleClientID_Andrid = "";
    static constexpr const char* cs_toolFolderName = GameFrameWork::UserFileData::ToolFolderName;

    // The sync folder, where the archive is made and a download lands.
    static std::string GetRootFilePath();
    static std::string GetLocalPlayerFilePath_Main();
    static std::string GetLocalPlayerFilePath_CRC_Main();
    static std::string GetLocalPlayerFilePath_Backup();
    static std::string GetLocalPlayerFilePath_CRC_Backup();
    static std::string GetCloudSyncFilePath();        // the archive
    static std::string GetCloudSyncTempFilePath();    // where a download lands
    static std::string GetCloudSyncBackUpFilePath();  // the archive a download replaced
    // The developer tool's folder and its four staged copies and archive.
    static std::string GetToolFolderPath();
    static std::string GetLocalPlayerFilePath_Tool_Main();
    static std::string GetLocalPlayerFilePath_Tool_CRC_Main();
    static std::string GetLocalPlayerFilePath_Tool_Backup();
    static std::string GetLocalPlayerFilePath_Tool_CRC_Backup();
    static std::string GetCloudSyncFileToolPath();
    static std::string GetGoogleClientID() { return cs_googleClientID_Andrid; }
};

}  // namespace MyCloudSync
