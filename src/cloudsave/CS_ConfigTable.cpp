/*
 * Builds the file paths of cloud save by joining a folder with a fixed file name. Two folders are
 * in use, the player store's staging folder and the tool folder, and both hold files under the
 * same names, so only the folder tells the two sets apart. Nothing is created or checked on disk
 * here.
 */
#include "cloudsave/CS_ConfigTable.h"

#include "engine/Files.h"
#include "framework/store/MMKVWrapper.h"

namespace MyCloudSync {

namespace {

// Every staged or archive path goes through GetRootFilePath, so a change of folder there moves
// them together.
std::string InSync(const char* name) {
    return engine::Files::Combine(CS_ConfigTable::GetRootFilePath(), name);
}
std::string InTool(const char* name) {
    return engine::Files::Combine(CS_ConfigTable::GetToolFolderPath(), name);
}

}  // namespace

std::string CS_ConfigTable::GetRootFilePath() {
    return Store::Instance()->StagingFolder();
}
std::string CS_ConfigTable::GetLocalPlayerFilePath_Main() {
    return InSync(cs_PlayerFileName_Main);
}
std::string CS_ConfigTable::GetLocalPlayerFilePath_CRC_Main() {
    return InSync(cs_PlayerCRCFileName_Main);
}
std::string CS_ConfigTable::GetLocalPlayerFilePath_Backup() {
    return InSync(cs_PlayerFileName_Backup);
}
std::string CS_ConfigTable::GetLocalPlayerFilePath_CRC_Backup() {
    return InSync(cs_PlayerCRCFileName_Backup);
}
std::string CS_ConfigTable::GetCloudSyncFilePath() {
    return InSync(cs_fileName);
}
std::string CS_ConfigTable::GetCloudSyncTempFilePath() {
    return InSync(cs_fileNameTmp);
}
std::string CS_ConfigTable::GetCloudSyncBackUpFilePath() {
    return InSync(cs_fileNameBackUp);
}

// Lies under the MMKV root and not under the staging folder, which keeps the tool's output from
// overwriting staged files of the same name.
std::string CS_ConfigTable::GetToolFolderPath() {
    return engine::Files::Combine(VNGameFrameworkHelper::MMKV::MMKVWrapper::GetMMKVRootDir(),
                                  cs_toolFolderName);
}
std::string CS_ConfigTable::GetLocalPlayerFilePath_Tool_Main() {
    return InTool(cs_PlayerFileName_Main);
}
std::string CS_ConfigTable::GetLocalPlayerFilePath_Tool_CRC_Main() {
    return InTool(cs_PlayerCRCFileName_Main);
}
std::string CS_ConfigTable::GetLocalPlayerFilePath_Tool_Backup() {
    return InTool(cs_PlayerFileName_Backup);
}
std::string CS_ConfigTable::GetLocalPlayerFilePath_Tool_CRC_Backup() {
    return InTool(cs_PlayerCRCFileName_Backup);
}
std::string CS_ConfigTable::GetCloudSyncFileToolPath() {
    return InTool(cs_fileName);
}

}  // namespace MyCloudSync
