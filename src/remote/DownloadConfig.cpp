/*
 * Fetches a published table of files, compares it with the copy kept from an earlier run, and
 * brings the listed files up to date. Init has to fill the address and folders before
 * StartDownLoadConfig requests the table into a temporary file. The completion callback then
 * decides row by row between using the local file and downloading it, and puts the new table in
 * place of the stored one last. If the table cannot be fetched, the error callback works from the
 * stored copy. Either way a level file reaches the level manager through ApplyLevels.
 */
#include "remote/DownloadConfig.h"
#include "framework/Extensions.h"

#include <charconv>
#include <filesystem>
#include <optional>

#include "engine/Files.h"
#include "engine/Log.h"
#include "framework/CSVDataHelper.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "levels/LevelManager.h"
#include "remote/DownloadManager.h"
#include "remote/RemoteSettings.h"
#include "sdk/facade/MySdkTool.h"

namespace fs = std::filesystem;
namespace Files = engine::Files;
using GameFrameWork::Download::DownloadManager;
using GameFrameWork::Download::DownloadUnit;
using GameFrameWork::Download::DownloadUnitPtr;

using GameFrameWork::Extensions;

namespace {

constexpr const char* TAG = "DownloadConfig";

// Row "0" carries the version of the table itself and "int" is no file row either, so both are
// left out when files are handled.
bool IsRow(const std::string& key) {
    return !key.empty() && key != "0" && key != "int";
}

// Empty when the table has no row "0" or its Version cell is not a plain integer; the caller then
// cannot rank the two tables and compares them row by row.
std::optional<int> TableVersion(const GameFrameWork::CSVTable& table) {
    for (const auto& [key, row] : table)
        if (key == "0") return Extensions::StrictInt(table.CellOrEmpty(*row, "Version"));
    return std::nullopt;
}

// Does nothing for other names or for a missing file, so callers can pass it any row without
// checking first.
void ApplyLevels(const std::string& name, const std::string& path) {
    if (name == "LevelConfig" && Files::Exists(path))
        LevelManager::Instance()->AddRemoteLevelConfig(path);
}

}  // namespace

void DownloadConfig::Init() {
    DownLoadConfigUrl = remote::RemoteSettings::Current().remoteConfigUrl;
    _rootPath = MySdkTool::GetInternalPath();
    _remoteConfigPath = Files::Combine(_rootPath, FolderName);
}

// Builds the local path of a row and refuses one that would land outside the folder. "Levels" with
// "a.csv" gives Levels/a.csv below _remoteConfigPath; a file name with a slash, or an absolute
// root, gives an empty string, which callers skip.
std::string DownloadConfig::RowPath(const std::string& key, const std::string& saveRoot,
                                    const std::string& saveFile) const {
    bool safe = !saveFile.empty() && saveFile.find_first_of("/\\") == std::string::npos &&
                saveFile != "." && saveFile != ".." && (saveRoot.empty() || saveRoot[0] != '/');
    // Compares whole path components, so a folder named "a..b" passes while "a/../b" does not.
    for (const auto& part : fs::path(saveRoot))
        if (part == "..") safe = false;
    if (!safe) {
        engine::Log::Error(std::string(TAG) + ": row " + key + " leaves \"RemoteConfig\"; skipped");
        return {};
    }
    return Files::Combine(Files::Combine(_remoteConfigPath, saveRoot), saveFile);
}

void DownloadConfig::StartDownLoadConfig() {
    if (DownLoadConfigUrl.empty()) {
        MyLog(TAG, "no remote configuration address: the shipped tables are used");
        return;
    }
    const std::string prefix = remote::RemoteSettings::Current().remoteConfigProductionPrefix;
    // The empty prefix needs its own test, because find reports an empty string as present in any
    // address. The warning does not stop the download.
    if (DownLoadConfigUrl.find(prefix) == std::string::npos || prefix.empty()) {
        // Queues ten messages five seconds apart, with delays from 0 to 45 seconds.
        for (int i = 0; i < 10; ++i)
            GameFrameWork::Loom::Instance()->QueueOnMainThread(
                [] {
                    GameFrameWork::Messenger::Broadcast<std::string>(
                        GameFrameWork::GameDef::MGS_BROADCAST_MESSAGE, "不是正式下载地址");
                },
                static_cast<float>(5 * i));
    }
    // The table goes to the temporary name so that the stored one survives for the version
    // comparison.
    CreateNewDownload(
        VNRemoteConfigName, DownLoadConfigUrl, Files::Combine(_remoteConfigPath, TempTableFile),
        [this](const DownloadUnitPtr& u, const std::string& m) { DownloadErrorCallBack(u, m); },
        [this](const DownloadUnitPtr& u, std::int64_t c, std::int64_t a) {
            DownloadProgressCallBack(u, c, a);
        },
        [this](const DownloadUnitPtr& u) { DownloadConfigCompleteCallBack(u); });
}

void DownloadConfig::CreateNewDownload(
    const std::string& name, const std::string& downUrl, const std::string& savePath,
    GameFrameWork::Download::DownloadErrorCallBack errorF,
    GameFrameWork::Download::DownloadProgressCallBack progressF,
    GameFrameWork::Download::DownloadCompleteCallBack completeF) {
    auto unit = std::make_shared<DownloadUnit>();
    unit->name = name;
    unit->downUrl = downUrl;
    unit->savePath = savePath;
    unit->maxSize = DownloadUnit::ManifestMaxSize;  // the table and its files are text
    unit->autoDownloadAfterError = true;
    unit->errorFunc = std::move(errorF);
    unit->progressFunc = std::move(progressF);
    unit->completeFunc = std::move(completeF);
    // A refusal means the same file is already on its way in this run.
    if (!DownloadManager::GetInstance()->DownloadTask(unit, true).valid())
        MyLog(TAG, "already requested: " + name);
}

// The completion callback takes name and path from the unit, so it captures nothing of this
// object. Passing no error callback means a failed row is not handled here.
void DownloadConfig::RowDownload(const std::string& name, const std::string& url,
                                 const std::string& path) {
    CreateNewDownload(name, url, path, nullptr, nullptr,
                      [](const DownloadUnitPtr& u) { ApplyLevels(u->name, u->savePath); });
}

void DownloadConfig::DownloadConfigCompleteCallBack(const DownloadUnitPtr&) {
    const std::string temp = Files::Combine(_remoteConfigPath, TempTableFile);
    const std::string stored = Files::Combine(_remoteConfigPath, TableFile);
    if (!Files::Exists(temp)) return;
    auto* csv = GameFrameWork::CSVDataHelper::Instance();
    // Shared walk over the file rows of either table; rows whose path RowPath refuses are left
    // out.
    auto rowsOf = [&](const GameFrameWork::CSVTable& table, auto&& each) {
        for (const auto& [key, row] : table) {
            if (!IsRow(key)) continue;
            const std::string path = RowPath(key, table.CellOrEmpty(*row, "SaveRootPath"),
                                             table.CellOrEmpty(*row, "SaveFileName"));
            if (!path.empty()) each(key, *row, path);
        }
    };
    // First run: there are no older versions to compare with, so the text is stored under its
    // final name, which Load expects, and each accepted row is downloaded.
    if (!Files::Exists(stored)) {
        auto text = Files::ReadText(temp);
        if (!text || !Files::WriteAtomic(stored, *text)) return;
        auto table = csv->Load("VNRemoteConfig", _remoteConfigPath);
        if (!table) return;
        rowsOf(*table, [&](const std::string&, const auto& row, const std::string& path) {
            RowDownload(table->CellOrEmpty(row, "Name"), table->CellOrEmpty(row, "downUrl"), path);
        });
        return;
    }
    auto fresh = csv->Load("VNRemoteConfigTemp", _remoteConfigPath);
    auto old = csv->Load("VNRemoteConfig", _remoteConfigPath);
    if (!fresh || !old) return;
    const auto vNew = TableVersion(*fresh);
    const auto vOld = TableVersion(*old);
    // The table is not newer, so nothing is downloaded and the local level file is applied again
    // for this run. If either version is unreadable, the rows are compared instead.
    if (vNew && vOld && *vNew <= *vOld) {
        rowsOf(*old, [&](const std::string&, const auto& row, const std::string& path) {
            ApplyLevels(old->CellOrEmpty(row, "Name"), path);
        });
        return;
    }
    rowsOf(*fresh, [&](const std::string& key, const auto& row, const std::string& path) {
        const std::string name = fresh->CellOrEmpty(row, "Name");
        // Stays false when the local file is missing or the old table has no such row; both lead
        // to a download.
        bool current = false;
        if (Files::Exists(path)) {
            for (const auto& [oldKey, oldRow] : *old) {
                if (oldKey != key) continue;
                auto a = Extensions::StrictInt(old->CellOrEmpty(*oldRow, "Version"));
                auto b = Extensions::StrictInt(fresh->CellOrEmpty(row, "Version"));
                // Old version 3 against new 4 downloads, 4 against 4 keeps the file. An unreadable
                // version on either side also keeps it.
                current = !a || !b || *a >= *b;
                break;
            }
        }
        if (current)
            ApplyLevels(name, path);
        else
            RowDownload(name, fresh->CellOrEmpty(row, "downUrl"), path);
    });
    std::error_code ec;
    // Comes last, so that the next run compares against the versions just handled. The error_code
    // form reports a failed rename without throwing.
    fs::rename(temp, stored, ec);
    if (ec) engine::Log::Error(std::string(TAG) + ": cannot replace " + stored);
}

// Fallback for a failed table download; other units are ignored. With no fresh versions to
// compare, a local file is used as it is and only a missing one is requested. Without a stored
// table there is nothing to do.
void DownloadConfig::DownloadErrorCallBack(const DownloadUnitPtr& downUnit, const std::string&) {
    if (!downUnit || downUnit->name != VNRemoteConfigName) return;
    if (!Files::Exists(Files::Combine(_remoteConfigPath, TableFile))) return;
    auto table =
        GameFrameWork::CSVDataHelper::Instance()->Load("VNRemoteConfig", _remoteConfigPath);
    if (!table) return;
    for (const auto& [key, row] : *table) {
        if (key == "0" || key == "int") continue;
        const std::string path = RowPath(key, table->CellOrEmpty(*row, "SaveRootPath"),
                                         table->CellOrEmpty(*row, "SaveFileName"));
        if (path.empty()) continue;
        if (Files::Exists(path))
            ApplyLevels(table->CellOrEmpty(*row, "Name"), path);
        else
            RowDownload(table->CellOrEmpty(*row, "Name"), table->CellOrEmpty(*row, "downUrl"),
                        path);
    }
}
