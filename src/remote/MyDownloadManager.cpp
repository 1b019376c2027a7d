/*
 * Walks a download table, requests the packs that are not yet usable and hands finished ones to
 * the manager that loads them. StartDownloadRes requests plain rows at once and gathers the
 * alternatives by remote key; after the delay, ChooseAlternatives picks one row per key on the
 * main thread. Request registers the shared callbacks, and the completion callback finds the table
 * again through the unit's name. festivalIsUpdate has to be set before a festival request, because
 * the completion passes it on.
 */
#include "remote/MyDownloadManager.h"
#include "framework/Extensions.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Files.h"
#include "events/CyclicalFestivalManager.h"
#include "events/GameFestivalManager.h"
#include "framework/Loom.h"
#include "framework/Mydebug.h"
#include "framework/store/UserFileData.h"
#include "levels/RemoteBottleManager.h"
#include "remote/ResDownloadManager.h"
#include "sdk/bridge/VNSDK.h"

using GameFrameWork::Extensions;

namespace {

// Group numbers index a vector that grows to fit them, so this bounds what one row can allocate:
// group 9999 makes 10000 entries, group 10000 is skipped.
constexpr int kMaxGroups = 10000;

// Built-in skins are listed by number, so a name that is not a strict integer is not one of them.
bool IsBuiltInSkin(const std::string& name) {
    auto number = Extensions::StrictInt(name);
    if (!number) return false;
    const auto& local = RemoteBottleManager::GetInstance()->LocalBottles;
    return std::find(local.begin(), local.end(), *number) != local.end();
}

// Relies on the order of AssetState: each state from CanUseInUpdate upwards counts as usable.
bool Usable(const std::string& csvKey, const std::string& rowKey) {
    return ResDownloadManager::GetInstance()->GetAssetItemState(csvKey, rowKey) >=
           AssetState::CanUseInUpdate;
}

void Request(const std::string& csvKey, const std::string& name, int group) {
    ResDownloadManager::GetInstance()->DownloadAsset(
        csvKey, name, group, MyDownloadManager::DownloadResErrorCallBack,
        MyDownloadManager::DownloadResProgressCallBack,
        MyDownloadManager::DownloadResCompleteCallBack, false);
}

// Remote key -> row keys by group number; an empty entry is a gap.
using GroupLists = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Runs after the delay, so it looks the table up again by name instead of keeping a reference to
// it; if the table is gone, nothing is chosen.
void ChooseAlternatives(const std::string& csvKey, const GroupLists& lists) {
    auto& downloads = *ResDownloadManager::GetInstance();
    auto it = downloads.ResCsvTable.find(csvKey);
    if (it == downloads.ResCsvTable.end() || !it->second) return;
    const auto& table = *it->second;
    auto& store = *GameFrameWork::UserFileData::Instance();
    for (const auto& [key, rows] : lists) {
        const int stored = store.GetIntForKey(key, 0);
        const int remote =
            static_cast<int>(VELUNOR::Tools::Wrapper::VNSDK::getFireBaseCfgLong(key));
        // A remote 0 counts as no answer and keeps the stored group. With 2 stored, remote 0 or 2
        // gives group 2 unchanged, and remote 3 gives group 3 changed.
        const bool changed = remote != 0 && remote != stored;
        const int group = changed ? remote : stored;
        if (group < 0 || static_cast<size_t>(group) >= rows.size() || rows[group].empty()) {
            MyDownloadManager::MyLog(MyDownloadManager::Tag,
                                     "no row of group " + std::to_string(group) + " for " + key);
            continue;
        }
        const std::string& rowKey = rows[group];
        // Stored only once the group is known to have a row key, so a bad remote value does not
        // replace a good choice. If the download then fails, the next pass sees an unchanged group
        // that is not usable and requests it again.
        if (changed) store.SetIntForKey(key, remote, true);
        // A changed group skips this test and goes on even when its row is already usable.
        if (!changed && Usable(csvKey, rowKey)) continue;
        auto row = table.GetDataObject(rowKey);
        if (!row) continue;
        const std::string name = table.CellOrEmpty(*row, "Name");
        if (csvKey == "FestivalDownload") MyDownloadManager::festivalIsUpdate = true;
        if (csvKey == "BottleDownload" && IsBuiltInSkin(name)) {
            GameFrameWork::Mydebug::Log("本地存在，不下载" + name);
            continue;
        }
        Request(csvKey, name, group);
    }
}

}  // namespace

void MyDownloadManager::MyLog(const std::string& tag, const std::string& text) {
    GameFrameWork::Mydebug::Log(engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss") +
                                " GameFramework: " + tag + " " + text);
}

void MyDownloadManager::StartDownloadRes(const std::string& csvKey) {
    auto& downloads = *ResDownloadManager::GetInstance();
    auto it = downloads.ResCsvTable.find(csvKey);
    if (it == downloads.ResCsvTable.end() || !it->second) return;
    const auto& table = *it->second;
    GroupLists lists;
    for (const auto& [key, row] : table) {
        if (key == "int" || key == "Version") continue;
        const std::string remoteKey = table.CellOrEmpty(*row, "FirebaseKey");
        if (remoteKey.empty()) {
            if (Usable(csvKey, key)) continue;
            const std::string name = table.CellOrEmpty(*row, "Name");
            if (csvKey == "FestivalDownload") festivalIsUpdate = true;
            if (csvKey == "BottleDownload" && IsBuiltInSkin(name)) continue;
            Request(csvKey, name, 0);
            continue;
        }
        // A missing or non-numeric group counts as group 0.
        const int group =
            Extensions::StrictInt(table.CellOrEmpty(*row, "FirebaseGroup")).value_or(0);
        auto list = std::find_if(lists.begin(), lists.end(),
                                 [&](const auto& l) { return l.first == remoteKey; });
        if (list == lists.end()) list = lists.insert(lists.end(), {remoteKey, {}});
        if (group < 0 || group >= kMaxGroups) continue;
        // Skipped numbers become empty entries: groups 1 and 3 give four entries, with 0 and 2 as
        // gaps. Two rows with the same key and group leave the later one.
        if (list->second.size() <= static_cast<size_t>(group)) list->second.resize(group + 1);
        list->second[group] = key;
    }
    if (lists.empty()) return;
    // Both values are captured by copy, because the lists are gone when the delayed call runs.
    GameFrameWork::Loom::Instance()->QueueOnMainThread(
        [csvKey, lists] { ChooseAlternatives(csvKey, lists); }, ChoiceDelaySeconds);
}

void MyDownloadManager::DownloadResCompleteCallBack(
    const GameFrameWork::Download::DownloadUnitPtr& unit) {
    auto& callbacks = ResDownloadManager::GetInstance()->GetAssetCallbackDic();
    // The dictionary entry tells which table the pack came from; without one the arrival is
    // ignored.
    auto entry = callbacks.find(unit->name);
    if (entry == callbacks.end()) return;
    const std::string table = entry->second.dirName;
    std::string use = unit->savePath;
    // Only the first prefix is replaced, so a path with "Update_7" becomes one with "Use_7"; a
    // path without the prefix stays as it is.
    if (auto at = use.find(DIR_UPDATE_PREFIX); at != std::string::npos)
        use.replace(at, std::string(DIR_UPDATE_PREFIX).size(), DIR_USE_PREFIX);
    // A pack still lying at savePath counts as waiting, and the managers below are then not told
    // about it.
    const bool waiting = engine::Files::Exists(unit->savePath);
    if (table == "FestivalDownload") {
        if (!waiting) GameFestivalManager::GetInstance()->LoadForRemot(use, festivalIsUpdate);
    } else if (table == "BottleDownload") {
        if (!waiting) RemoteBottleManager::GetInstance()->InitStorePath(unit->name, use);
    } else if (table == "CyclicalDownload") {
        if (!waiting) CyclicalFestivalManager::GetInstance()->OnResDownload();
    } else if (table == "ArenaDownload") {
        MyLog(Tag,
              std::string("竞技场资源下载完毕,updateExists = ") + (waiting ? "True" : "False"));
    }
}
