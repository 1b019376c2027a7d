#include "remote/ResDownloadManager.h"
#include "framework/Extensions.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>

#include "engine/BundleFile.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "framework/GameDef.h"
#include "framework/Loom.h"
#include "framework/Messenger.h"
#include "framework/ZipWrapper.h"
#include "framework/assets/PathTools.h"
#include "framework/store/UserFileData.h"
#include "remote/DownloadManager.h"
#include "remote/RemoteSettings.h"
#include "sdk/facade/MySdkTool.h"
#include "sdk/session/MySessionEventManager.h"

namespace fs = std::filesystem;
namespace Files = engine::Files;
using GameFrameWork::Download::DownloadManager;

using GameFrameWork::Extensions;

namespace {

constexpr const char* kGroupConfigPath = "/config/androidNew/ResDownloadManager/GroupConfig.csv";

int IntOr0(const std::string& text) {
    return Extensions::StrictInt(text).value_or(0);
}

bool IsEntry(const std::string& key) {
    return key != "int" && key != "Version";
}

// A bare file name: no folder part, not "." or "..".
bool SafeName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

// A relative path that never climbs out ("a/b", not "/a" or "a/../..").
bool SafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

// A relative folder path of plain names only ("a/b"; no ".", "..", or empty part).
bool PlainRelative(const std::string& path) {
    if (!SafeRelative(path)) return false;
    size_t from = 0;
    for (size_t to; from <= path.size(); from = to + 1) {
        to = path.find('/', from);
        if (to == std::string::npos) to = path.size();
        if (!SafeName(path.substr(from, to - from))) return false;
    }
    return true;
}

bool Inside(const std::string& path, const std::string& folder) {
    const auto p = fs::path(path).lexically_normal();
    const auto f = fs::path(folder).lexically_normal();
    auto [fe, pe] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
    return fe == f.end() && pe != p.end();
}

// A row's size in bytes bounds its download, never beyond the kind's own
// bound `most`; none given, `most` does.
std::int64_t SizeBound(const GameFrameWork::CSVTable& table,
                       const GameFrameWork::CSVDataObject& row, std::int64_t most) {
    const auto size = Extensions::StrictInt(table.CellOrEmpty(row, "Size"));
    return size && *size > 0 ? std::min<std::int64_t>(*size, most) : most;
}

// The folder a row unpacks into: empty when it unpacks nothing, none when the
// folder is not strictly inside `area` (unpacking empties its folder first, so
// it may never be the store, the data folder, the manifests or the packs).
std::optional<std::string> UnpackFolder(const std::string& root, const std::string& area,
                                        const GameFrameWork::CSVTable& table,
                                        const GameFrameWork::CSVDataObject& row) {
    const std::string unzipPath = table.CellOrEmpty(row, "UnzipPath");
    if (IntOr0(table.CellOrEmpty(row, "IsUnzip")) == 0 || unzipPath.empty()) return std::string();
    const std::string folder = Files::Combine(root, unzipPath);
    if (!PlainRelative(unzipPath) || !Inside(folder, Files::Combine(root, area)))
        return std::nullopt;
    return folder;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// Where a group manifest sends a group for its total manifest: the address,
// every "config_dev" in it made "config", and the digest; none when the group
// has no row, or the row leaves either empty.
struct TotalConfigRef {
    std::string url, md5;
};

std::optional<TotalConfigRef> TotalConfigOf(const GameFrameWork::CSVTable& groupConfig,
                                            const std::string& group) {
    auto row = std::find_if(groupConfig.begin(), groupConfig.end(),
                            [&](const auto& r) { return r.first == group; });
    if (group.empty() || row == groupConfig.end()) return std::nullopt;
    TotalConfigRef total{
        ReplaceAll(groupConfig.CellOrEmpty(*row->second, "Value"), "config_dev", "config"),
        groupConfig.CellOrEmpty(*row->second, "Md5")};
    if (total.url.empty() || total.md5.empty()) return std::nullopt;
    return total;
}

// "scheme://host:port" of an address, in lower case; empty when it names none.
std::string OriginOf(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return {};
    std::string origin = url.substr(0, url.find_first_of("/?#", scheme + 3));
    std::transform(origin.begin(), origin.end(), origin.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return origin;
}

// The "DownUrl" of the total manifest's row for the table `name`; none when
// it lists no such table.
std::optional<std::string> TableUrlOf(const GameFrameWork::CSVTable& total,
                                      const std::string& name) {
    for (const auto& [key, row] : total)
        if (IsEntry(key) && total.CellOrEmpty(*row, "Name") == name)
            return total.CellOrEmpty(*row, "DownUrl");
    return std::nullopt;
}

bool HasRow(const GameFrameWork::CSVTable& table, std::string_view key) {
    return std::any_of(table.begin(), table.end(), [&](const auto& r) { return r.first == key; });
}

// A download table's format, chosen by its name: the session events read
// their thresholds from "SessionDownload"; every other table lists resources.
enum class TableFormat { Resources, SessionEvents };

TableFormat FormatOf(const std::string& tableName) {
    return tableName == MySessionEventManager::TableName ? TableFormat::SessionEvents
                                                         : TableFormat::Resources;
}

// Why `table` is not a table of `format`; empty when it is one.
std::string FormatProblem(TableFormat format, const GameFrameWork::CSVTable& table) {
    switch (format) {
        case TableFormat::Resources:
            // A resource is requested by these columns; the "Version" row versions
            // the table at every later start, and its "DownUrl" makes the
            // resources' addresses.
            for (const char* column : {"Name", "Version", "FileRoot", "DownUrl", "SaveFileName"})
                if (!table.HasColumn(column)) return std::string("no \"") + column + "\" column";
            return HasRow(table, "Version") ? std::string() : "no \"Version\" row";
        case TableFormat::SessionEvents:
            // Its readers take any table whose first line names "Event_Str" and
            // skip the type and "Version" rows, so both are optional; the column
            // line alone is a table of no events.
            return table.HasColumn("Event_Str") ? std::string() : "no \"Event_Str\" column";
    }
    return "an unknown format";
}

// A manifest or table must read as a table before it is stored: a sign-in
// page that slipped past the digest would otherwise be kept for good.
// `format`, when given, is the format it must have; a manifest without one
// must hold at least a row.
std::string TableTextProblem(const std::string& path, std::optional<TableFormat> format) {
    auto text = Files::ReadText(path);
    if (!text) return "cannot read " + path;
    auto table = GameFrameWork::CSVTable::CreateTable("check", *text);
    if (!table) return "not a table";
    if (format) return FormatProblem(*format, *table);
    return table->begin() == table->end() ? "not a table" : std::string();
}

std::string CsvProblem(const std::string& path) {
    return TableTextProblem(path, std::nullopt);
}

// A download table is kept and compared at every later start; one taken in a
// format its readers do not know would be skipped for good, however the
// manifest is mended.
std::string TableProblem(const std::string& name, const std::string& path) {
    return TableTextProblem(path, FormatOf(name));
}

// The `column` cell of the table's "Version" row (its version, the resources'
// address); none without that row, which a table may lack without an error.
std::optional<std::string> VersionRowCell(const GameFrameWork::CSVTable& table,
                                          std::string_view column = "Version") {
    auto row = std::find_if(table.begin(), table.end(),
                            [](const auto& r) { return r.first == "Version"; });
    if (row == table.end()) return std::nullopt;
    return table.CellOrEmpty(*row->second, column);
}

// A resource's address: its table's template (the "Version" row's "DownUrl")
// with "FileRoot" made the row's "FileRoot", then the row's "DownUrl".
std::string PackUrl(const GameFrameWork::CSVTable& table, const GameFrameWork::CSVDataObject& row) {
    std::string url = VersionRowCell(table, "DownUrl").value_or("");
    if (auto at = url.find("FileRoot"); at != std::string::npos)
        url.replace(at, 8, table.CellOrEmpty(row, "FileRoot"));
    return url + table.CellOrEmpty(row, "DownUrl");
}

// Unpacks only the archive's table, to check it before anything is taken.
class TableEntryOnly : public ZipWrapper::UnzipCallback {
  public:
    explicit TableEntryOnly(std::string entry) : entry_(std::move(entry)) {}
    bool OnPreUnzip(const ZipWrapper::Entry& entry) override { return entry.Name == entry_; }

  private:
    std::string entry_;
};

// The check of a zipped table's archive: it must hold "<name>.csv" at its top
// that passes as a table, or it takes no file of the game's (neither the
// table in use nor its unpack folder).
std::function<std::string(const std::string&)> ArchivedTableProblem(const std::string& name) {
    return [name, entry = name + ResDownloadManager::EXCSV](const std::string& archive) {
        const std::string scratch = archive + ".check";
        Files::RemoveAll(scratch);
        TableEntryOnly only(entry);
        std::string why;
        if (!ZipWrapper::UnzipFile(archive, scratch, {}, &only))
            why = "not a whole archive";
        else if (!Files::Exists(Files::Combine(scratch, entry)))
            why = "no " + entry + " in the archive";
        else
            why = TableProblem(name, Files::Combine(scratch, entry));
        Files::RemoveAll(scratch);
        return why;
    };
}

// A pack without a digest must at least be a whole bundle (the format carries
// its own checksum): a web page or a cut body is refused and fetched again
// instead of being marked in use.
std::string BundleProblem(const std::string& path) {
    auto bytes = Files::ReadBytes(path);
    if (!bytes) return "cannot read " + path;
    std::vector<std::uint8_t> plain(bytes->begin(), bytes->end());
    GameFrameWork::AssetHelper::PathTools::DecryptAB(plain);
    std::string error;
    auto entries = engine::BundleFile::Decode(plain, error);
    if (!entries) return "not a bundle (" + error + ")";
    return entries->empty() ? "an empty bundle" : std::string();
}

// How a resource's copy in use is judged.
struct UseCheck {
    std::string md5;
    bool isUnzip = false;
    std::string unpackFolder;  // an archive's content; empty when nothing unpacks
    bool refused = false;      // the row unpacks outside its area: never usable
};

// A copy in use counts only when it can be used. An archive counts by its
// unpacked folder (the archive itself may be deleted); one without a digest
// (an older build kept whatever arrived) must still open as a bundle, or it is
// fetched again instead of being refused by its loader at every start.
bool UsableCopy(const std::string& path, const UseCheck& check) {
    if (check.refused) return false;
    if (!check.unpackFolder.empty()) return Files::IsDirectory(check.unpackFolder);
    if (!Files::Exists(path)) return false;
    if (!check.md5.empty() || check.isUnzip) return true;
    // States are asked for every row at each start: a file is read once for as
    // long as its size and time stay the same.
    struct Seen {
        std::uintmax_t size;
        fs::file_time_type time;
        bool good;
    };
    static std::map<std::string, Seen> seen;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    const auto time = fs::last_write_time(path, ec);
    if (auto it = seen.find(path);
        !ec && it != seen.end() && it->second.size == size && it->second.time == time)
        return it->second.good;
    const std::string why = BundleProblem(path);
    if (!why.empty())
        engine::Log::Warning("ResDownloadManager: the copy in use " + path + " is refused: " + why);
    if (!ec) seen[path] = {size, time, why.empty()};
    return why.empty();
}

UseCheck CheckOf(const DownloadUnit& unit) {
    return {unit.md5, unit.isUnzip, unit.unzipPath};
}

UseCheck RowCheck(const std::string& root, const std::string& configName,
                  const GameFrameWork::CSVTable& table, const GameFrameWork::CSVDataObject& row) {
    const auto folder =
        UnpackFolder(root, ResDownloadManager::DIR_USE_PREFIX + configName, table, row);
    return {table.CellOrEmpty(row, "Md5"), IntOr0(table.CellOrEmpty(row, "IsUnzip")) != 0,
            folder.value_or(std::string()), !folder};
}

void MoveReplacing(const std::string& from, const std::string& to) {
    Files::CreateDirectories(Files::DirectoryName(to));
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec)
        engine::Log::Error(std::string("ResDownloadManager move failed: ") + from + " -> " + to);
}

std::pair<std::string, int> ParseState(const std::string& value) {
    if (value.empty()) return {"none", 0};
    const auto cut = value.find('_');
    if (cut == std::string::npos) return {value, 0};
    return {value.substr(0, cut), IntOr0(value.substr(cut + 1))};
}

template <class F>
void Guarded(const char* step, F&& work) {
    // Manifests come from outside: a bad one ends its step, never the frame.
    try {
        work();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ResDownloadManager ") + step + " failed: " + e.what());
    }
}

GameFrameWork::UserFileData& Store() {
    return *GameFrameWork::UserFileData::Instance();
}

}  // namespace

std::string ResDownloadManager::ProductionGroupConfigUrl(const std::string& contentHost) {
    return contentHost.empty() ? std::string() : contentHost + kGroupConfigPath;
}

void ResDownloadManager::Init() {
    CanDownloadAsset = false;  // a start's tables are current only once its chain says so
    GroupConfigUrl = ProductionGroupConfigUrl(remote::RemoteSettings::Current().contentHost);
    rootPath = MySdkTool::GetInternalPath();
    CreateAloneDir(DIR_GROUP_TOTAL_BACKUP);
    CreateAloneDir(DIR_LOCAL_RES_CONFIG);
}

std::string ResDownloadManager::Under(const std::string& relative) const {
    return Files::Combine(rootPath, relative);
}

void ResDownloadManager::CreateAloneDir(const std::string& dirName) {
    const std::string dir = Under(dirName);
    if (!Files::IsDirectory(dir)) Files::CreateDirectories(dir);
}

void ResDownloadManager::CreateTwinDir(const std::string& dirName) {
    CreateAloneDir(DIR_USE_PREFIX + dirName);
    CreateAloneDir(DIR_UPDATE_PREFIX + dirName);
}

void ResDownloadManager::ReadLocalBackupsConfig(const std::string& dirName) {
    const std::string dir = Under(dirName);
    if (!Files::IsDirectory(dir)) return;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        if (!entry.is_regular_file() || file.find(EXCSV) == std::string::npos ||
            file.find(".temp") != std::string::npos)
            continue;
        const std::string name = file.substr(0, file.find('.'));
        ResCsvTable[name] = LoadCSV(name, dir);
    }
}

ResDownloadManager::TablePtr ResDownloadManager::LoadCSV(const std::string& name,
                                                         const std::string& rootPath) {
    const std::string path = rootPath + "/" + name + EXCSV;
    auto text = Files::ReadText(path);
    if (!text) {
        engine::Log::Error("Load err: " + path);
        return nullptr;
    }
    return GameFrameWork::CSVTable::CreateTable(name, *text);
}

void ResDownloadManager::StartDownloadGroupConfig() {
    const std::string host = remote::RemoteSettings::Current().contentHost;
    if (host.empty() || GroupConfigUrl.empty()) {
        MyLog(TAG, "no content host: downloads are off, the shipped content is used");
        return;
    }
    if (GroupConfigUrl.find(host + "/config") == std::string::npos) {
        for (int i = 0; i < 10; ++i)
            GameFrameWork::Loom::Instance()->QueueOnMainThread(
                [] {
                    GameFrameWork::Messenger::Broadcast<std::string>(
                        GameFrameWork::GameDef::MGS_BROADCAST_MESSAGE, NotProductionNotice);
                },
                static_cast<float>(5 * i));
    }
    auto unit = std::make_shared<DownloadUnit>();
    unit->name = GroupConfigName;
    unit->downUrl = GroupConfigUrl;
    unit->savePath = Under(std::string(RemoteTempDir) + "/" + GroupConfigName + EXCSV);
    unit->isS3md5 = true;
    unit->requireMd5 = true;  // a redirect or a sign-in page carries no digest
    unit->verify = CsvProblem;
    unit->maxSize = DownloadUnit::ManifestMaxSize;
    unit->autoDownloadAfterError = true;
    unit->completeFunc = [this](const DownloadUnitPtr&) {
        Guarded("group manifest", [this] { OnGroupConfigComplete(); });
    };
    if (!DownloadManager::GetInstance()->DownloadRoutine(unit, true))
        MyLog(TAG, "group manifest refused: already requested in this run");
}

void ResDownloadManager::OnGroupConfigComplete() {
    bool accept = !ResCsvTable.contains(GroupConfigName);
    equalGroupConfig.reset();
    if (!accept) {
        TablePtr fresh = LoadCSV(GroupConfigName, Under(RemoteTempDir));
        TablePtr local = ResCsvTable[GroupConfigName];
        if (fresh && local) {
            auto a = fresh->GetDataObject("RemoteVersion");
            auto b = local->GetDataObject("RemoteVersion");
            if (a && b) {
                auto va = Extensions::StrictInt(fresh->CellOrEmpty(*a, "Value"));
                auto vb = Extensions::StrictInt(local->CellOrEmpty(*b, "Value"));
                accept = va && vb && *va > *vb;
                if (va && vb && *va == *vb) equalGroupConfig = fresh;
            }
        }
    }
    if (accept) SaveBigVersionConfig(RemoteTempDir, DIR_GROUP_TOTAL_BACKUP, GroupConfigName);
    StartDownloadTotalConfig();
}

void ResDownloadManager::StartDownloadTotalConfig() {
    auto it = ResCsvTable.find(GroupConfigName);
    if (it == ResCsvTable.end() || !it->second) return;
    const auto& table = *it->second;
    auto groups = table.GetDataObject("GroupValue");
    if (!groups || table.CellOrEmpty(*groups, "Value").empty()) return;
    const std::string groupList = table.CellOrEmpty(*groups, "Value");
    const std::string stored = Store().GetStringForKeyExtra(PLAYER_GROUP_KEY);
    if (stored.empty() || groupList.find(stored) == std::string::npos) SetPlayerResGroup(groupList);
    const std::string group = Store().GetStringForKeyExtra(PLAYER_GROUP_KEY);
    if (group.empty()) return;
    const auto total = TotalConfigOf(table, group);
    if (!total) return;
    auto unit = std::make_shared<DownloadUnit>();
    unit->name = TotalConfigName;
    unit->downUrl = total->url;
    unit->savePath = Under(std::string(RemoteTempDir) + "/" + TotalConfigName + EXCSV);
    unit->md5 = total->md5;
    unit->verify = CsvProblem;
    unit->maxSize = DownloadUnit::ManifestMaxSize;
    unit->autoDownloadAfterError = true;
    unit->completeFunc = [this](const DownloadUnitPtr&) {
        Guarded("total manifest", [this] { OnTotalConfigComplete(); });
    };
    unit->errorFunc = [this](const DownloadUnitPtr& u, const std::string& text) {
        Guarded("total manifest", [&] { OnNamedDownloadError(Namer::Group, u, text); });
    };
    if (!DownloadManager::GetInstance()->DownloadRoutine(unit, true))
        MyLog(TAG, "total manifest refused: already requested in this run");
}

// A download named by a kept file failed. Its host, unless it is the host in
// use, is left for the rest of the run; the kept files then give way (GiveWay),
// and a kept table that names a pack on a left host is fetched again. The
// failed job is not asked again once what named it gave way or is fetched
// again: its replacement comes down the chain.
void ResDownloadManager::OnNamedDownloadError(Namer namer, const DownloadUnitPtr& unit,
                                              const std::string& text, const std::string& table) {
    const std::string host = OriginOf(unit->downUrl);
    if (!host.empty() && host != OriginOf(remote::RemoteSettings::Current().contentHost))
        leftHosts.insert(host);
    const bool gaveWay = GiveWay(namer, unit.get(), text);
    bool replaced = gaveWay;
    if (namer == Namer::Table) {
        // A stale table is fetched again by the chain that goes on from a
        // manifest that gave way, or by a walk of the kept total manifest now.
        replaced = Stale(table);
        if (replaced && !gaveWay) StartDownloadOtherConfig();
    }
    if (!replaced) return;  // the job manager asks again by itself
    unit->autoDownloadAfterError = false;
    DownloadManager::GetInstance()->RemoveErrorDownloadUnit(unit);
}

bool ResDownloadManager::GiveWay(Namer upTo, const DownloadUnit* failed, const std::string& text) {
    auto kept = [this](const char* name) {
        auto it = ResCsvTable.find(name);
        return it == ResCsvTable.end() ? nullptr : it->second;
    };
    auto takePlace = [&](const char* name, const std::string& what) {
        engine::Log::Warning(
            "ResDownloadManager: " +
            (failed ? failed->downUrl + " cannot be fetched (" + text + ")"
                    : "the kept " + what + " names a host that failed in this run") +
            "; the " + what + " just served, of the same version, takes the kept one's place");
        configQueue.clear();
        SaveBigVersionConfig(RemoteTempDir, DIR_GROUP_TOTAL_BACKUP, name);
    };
    // The group manifest: when the one just served sends the group elsewhere.
    if (equalGroupConfig) {
        const std::string group = Store().GetStringForKeyExtra(PLAYER_GROUP_KEY);
        const auto fresh = TotalConfigOf(*equalGroupConfig, group);
        const auto keptGroup = kept(GroupConfigName);
        const auto old = keptGroup ? TotalConfigOf(*keptGroup, group) : std::nullopt;
        const bool named = (upTo == Namer::Group && failed) || (old && OnLeftHost(old->url));
        if (fresh && named && !(old && old->url == fresh->url && old->md5 == fresh->md5)) {
            equalGroupConfig.reset();
            equalTotalConfig.reset();  // its file is fetched over
            takePlace(GroupConfigName, "group manifest");
            StartDownloadTotalConfig();
            return true;
        }
    }
    const auto keptTotal = kept(TotalConfigName);
    if (upTo == Namer::Group || !equalTotalConfig || !keptTotal) return false;
    // The total manifest: when the one just served lists a table elsewhere.
    auto moved = [&](const std::string& name, const std::string& url) {
        return TableUrlOf(*equalTotalConfig, name) != url;
    };
    bool named = upTo == Namer::Total && failed && moved(failed->name, failed->downUrl);
    for (const auto& [key, row] : *keptTotal) {
        const std::string url = keptTotal->CellOrEmpty(*row, "DownUrl");
        named |=
            IsEntry(key) && OnLeftHost(url) && moved(keptTotal->CellOrEmpty(*row, "Name"), url);
    }
    if (!named) return false;
    equalTotalConfig.reset();
    takePlace(TotalConfigName, "total manifest");
    StartDownloadOtherConfig();
    return true;
}

bool ResDownloadManager::OnLeftHost(const std::string& url) const {
    return leftHosts.contains(OriginOf(url));
}

bool ResDownloadManager::Stale(const std::string& table) const {
    auto it = ResCsvTable.find(table);
    if (leftHosts.empty() || takenTables.contains(table) || it == ResCsvTable.end() || !it->second)
        return false;
    return std::any_of(it->second->begin(), it->second->end(), [&](const auto& r) {
        return IsEntry(r.first) && OnLeftHost(PackUrl(*it->second, *r.second));
    });
}

void ResDownloadManager::OnTotalConfigComplete() {
    auto versionOf = [](const TablePtr& t) {
        return t ? IntOr0(VersionRowCell(*t).value_or("")) : 0;
    };
    equalTotalConfig.reset();
    if (auto it = ResCsvTable.find(TotalConfigName); it != ResCsvTable.end()) {
        TablePtr fresh = LoadCSV(TotalConfigName, Under(RemoteTempDir));
        if (!fresh || versionOf(it->second) >= versionOf(fresh)) {
            if (fresh && it->second && versionOf(it->second) == versionOf(fresh))
                equalTotalConfig = fresh;
            if (!GiveWay(Namer::Total, nullptr, {})) StartDownloadOtherConfig();
            return;
        }
    }
    SaveBigVersionConfig(RemoteTempDir, DIR_GROUP_TOTAL_BACKUP, TotalConfigName);
    StartDownloadOtherConfig();
}

void ResDownloadManager::StartDownloadOtherConfig() {
    auto it = ResCsvTable.find(TotalConfigName);
    if (it == ResCsvTable.end() || !it->second) return;
    const auto& total = *it->second;
    const std::string tablesDir = Under(DIR_LOCAL_RES_CONFIG);
    for (const auto& [key, row] : total) {
        if (!IsEntry(key)) continue;
        const std::string name = total.CellOrEmpty(*row, "Name");
        const std::string saveRoot = total.CellOrEmpty(*row, "SaveRootPath");
        const std::string saveFile = total.CellOrEmpty(*row, "SaveFileName");
        const std::string savePath = Under(saveRoot + "/" + saveFile);
        // A zipped table unpacks into a folder of its own among the tables,
        // which must not hold the archive.
        const auto unpackFolder = UnpackFolder(rootPath, DIR_LOCAL_RES_CONFIG, total, *row);
        if (!SafeName(name) || !SafeRelative(saveRoot) || !SafeName(saveFile) ||
            !Inside(savePath, tablesDir) || !unpackFolder ||
            (!unpackFolder->empty() && Inside(savePath, *unpackFolder))) {
            engine::Log::Error("ResDownloadManager: table row " + key +
                               " leaves \"LocalResConfig\"; skipped");
            continue;
        }
        auto unit = std::make_shared<DownloadUnit>();
        unit->name = name;
        unit->version = IntOr0(total.CellOrEmpty(*row, "Version"));
        unit->downUrl = total.CellOrEmpty(*row, "DownUrl");
        unit->savePath = savePath;
        // A zipped table's archive never takes a name that is read as a table
        // (the table's own one included): its table is written from the
        // unpacked copy, so the file in use never holds an archive's bytes.
        if (!unpackFolder->empty() && saveFile.find(EXCSV) != std::string::npos)
            unit->savePath = Files::Combine(Files::DirectoryName(savePath), name + ".zip");
        unit->md5 = total.CellOrEmpty(*row, "Md5");
        unit->isUnzip = IntOr0(total.CellOrEmpty(*row, "IsUnzip")) != 0;
        unit->unzipPath = *unpackFolder;
        unit->isDeleAfterUnzip = IntOr0(total.CellOrEmpty(*row, "IsDeleAfterUnzip")) != 0;
        // A row without a digest takes the host's; a table without any is refused.
        unit->isS3md5 = unit->md5.empty();
        unit->requireMd5 = true;
        if (unpackFolder->empty())
            unit->verify = [name](const std::string& path) { return TableProblem(name, path); };
        else
            unit->verify = ArchivedTableProblem(name);
        unit->maxSize = SizeBound(total, *row, DownloadUnit::ManifestMaxSize);
        unit->autoDownloadAfterError = true;
        unit->completeFunc = [this](const DownloadUnitPtr& u) {
            Guarded("download table", [&] { OnTableComplete(u); });
        };
        unit->errorFunc = [this](const DownloadUnitPtr& u, const std::string& text) {
            engine::Log::Error("ResDownloadManager: the table " + u->name + " is not taken (" +
                               text + "); the table in use stays");
            configIsDownloading = false;
            Guarded("download table", [&] { OnNamedDownloadError(Namer::Total, u, text); });
        };
        // Queued by an earlier walk in this run.
        if (std::any_of(configQueue.begin(), configQueue.end(),
                        [&](const DownloadUnitPtr& queued) { return queued->name == name; }))
            continue;
        auto local = ResCsvTable.find(name);
        if (local == ResCsvTable.end()) {
            configQueue.push_back(unit);
            continue;
        }
        // A table in use that does not read as a table of its format is
        // damaged (an older build left an archive's bytes there): it is fetched
        // again rather than skipped at every start.
        if (!local->second || !FormatProblem(FormatOf(name), *local->second).empty()) {
            engine::Log::Error("ResDownloadManager: the table " + name +
                               " in use is damaged; fetched again");
            configQueue.push_back(unit);
            continue;
        }
        // A table that names a host which failed in this run is fetched again
        // from where the total manifest sends it, whatever its version.
        if (Stale(name)) {
            engine::Log::Warning("ResDownloadManager: the table " + name +
                                 " names a host that failed in this run; fetched again");
            configQueue.push_back(unit);
            continue;
        }
        // A table without a "Version" row cannot tell that it is current: it is
        // fetched again, so that a change on the host still reaches the player.
        const auto version = VersionRowCell(*local->second);
        const auto localVersion = version ? Extensions::StrictInt(*version) : std::nullopt;
        if (!version || (localVersion && *localVersion != unit->version)) {
            configQueue.push_back(unit);
        } else if (AssetTableDownloadOverCallback && announcedTables.insert(name).second) {
            AssetTableDownloadOverCallback(unit);  // once a run, however often this walk runs
        }
    }
    CheckAllSubTableIsNew();
}

void ResDownloadManager::CheckAllSubTableIsNew() {
    auto it = ResCsvTable.find(TotalConfigName);
    if (it == ResCsvTable.end() || !it->second) return;
    const auto& total = *it->second;
    bool any = false;
    bool allCurrent = true;
    for (const auto& [key, row] : total) {
        if (!IsEntry(key)) continue;
        any = true;
        const std::string name = total.CellOrEmpty(*row, "Name");
        auto local = ResCsvTable.find(name);
        if (local == ResCsvTable.end() || !local->second ||
            !FormatProblem(FormatOf(name), *local->second).empty() || Stale(name)) {
            allCurrent = false;
            break;
        }
        // A table whose format lets it go without a "Version" row counts as current
        // while it is in use; it is still asked for again at every start.
        const auto version = VersionRowCell(*local->second);
        if (version && IntOr0(*version) != IntOr0(total.CellOrEmpty(*row, "Version"))) {
            allCurrent = false;
            break;
        }
    }
    if (!any || !allCurrent) return;
    CanDownloadAsset = true;
    if (ConfigDownloadOverCallback) ConfigDownloadOverCallback();
}

void ResDownloadManager::OnTableComplete(const DownloadUnitPtr& unit) {
    if (!unit->isUnzip || unit->unzipPath.empty() || TakeUnpackedTable(*unit))
        if (TablePtr table = LoadCSV(unit->name, Under(DIR_LOCAL_RES_CONFIG))) {
            ResCsvTable[unit->name] = table;
            takenTables.insert(unit->name);
        }
    announcedTables.insert(unit->name);
    configIsDownloading = false;
    CheckAllSubTableIsNew();
    if (AssetTableDownloadOverCallback) AssetTableDownloadOverCallback(unit);
}

bool ResDownloadManager::TakeUnpackedTable(const DownloadUnit& unit) {
    const std::string from = Files::Combine(unit.unzipPath, unit.name + EXCSV);
    const std::string to = Under(std::string(DIR_LOCAL_RES_CONFIG) + "/" + unit.name + EXCSV);
    std::string why = TableProblem(unit.name, from);
    if (why.empty()) {
        const auto text = Files::ReadText(from);
        if (!text || !Files::WriteAtomic(to, *text)) why = "cannot write " + to;
    }
    if (why.empty()) return true;
    engine::Log::Error("ResDownloadManager: the zipped table " + unit.name + " gives no " +
                       unit.name + EXCSV + " (" + why + "); the table in use stays");
    return false;
}

void ResDownloadManager::SaveBigVersionConfig(const std::string& tempDir,
                                              const std::string& targetDir,
                                              const std::string& fileName) {
    const std::string from = Under(tempDir + "/" + fileName + EXCSV);
    if (!Files::Exists(from)) return;
    MoveReplacing(from, Under(targetDir + "/" + fileName + EXCSV));
    ResCsvTable[fileName] = LoadCSV(fileName, Under(targetDir));
}

void ResDownloadManager::SetPlayerResGroup(const std::string& groupValue) {
    std::vector<std::pair<std::string, int>> entries;  // name, running sum or 0
    int sum = 0;
    size_t from = 0;
    while (from <= groupValue.size()) {
        size_t to = groupValue.find('#', from);
        if (to == std::string::npos) to = groupValue.size();
        const std::string entry = groupValue.substr(from, to - from);
        from = to + 1;
        const auto caret = entry.find('^');
        if (caret == std::string::npos) {
            if (!entry.empty())
                engine::Log::Error("ResDownloadManager: group entry without \"^\" skipped: " +
                                   entry);
            continue;
        }
        const int weight = IntOr0(entry.substr(caret + 1));
        sum += weight;
        entries.emplace_back(entry.substr(0, caret), weight == 0 ? 0 : sum);
    }
    if (entries.empty()) return;
    const int r = sum > 0 ? engine::Random::Shared().Range(0, sum) : 0;
    std::string chosen = entries.front().first;
    for (const auto& [name, mark] : entries) {
        if (mark > r) {
            chosen = name;
            break;
        }
    }
    Store().SetStringForKeyExtra(PLAYER_GROUP_KEY, chosen);
}

void ResDownloadManager::Update() {
    auto* jobs = DownloadManager::GetInstance();
    if (!configIsDownloading && !configQueue.empty()) {
        configIsDownloading = true;
        DownloadUnitPtr unit = configQueue.front();
        configQueue.pop_front();
        if (!jobs->DownloadRoutine(unit, true)) {
            MyLog(TAG, "table job refused, already known in this run: " + unit->name);
            configIsDownloading = false;
        }
    }
    if ((CanDownloadAsset || AssetTableDownloadOverCallback) && !assetIsDownloading &&
        !assetQueue.empty()) {
        assetIsDownloading = true;
        DownloadUnitPtr unit = assetQueue.front();
        assetQueue.pop_front();
        auto cb = assetCallbackDic.find(unit->name);
        if (cb != assetCallbackDic.end())
            SetState(StateKey(cb->second.dirName, unit->name), VALUE_RES_VERSION_DOWNLOADING,
                     unit->version);
        if (!jobs->DownloadRoutine(unit, true)) {
            MyLog(TAG, "resource job refused, already known in this run: " + unit->name);
            assetIsDownloading = false;
            if (cb != assetCallbackDic.end() && cb->second.errorFunc) {
                auto errorF = cb->second.errorFunc;
                Guarded("resource error callback",
                        [&] { errorF(unit, "refused: the same file is already requested"); });
            }
        }
    }
}

std::string ResDownloadManager::StateKey(const std::string& table, const std::string& name) const {
    return table + "_" + name;
}

void ResDownloadManager::SetState(const std::string& key, const char* kind, int version) {
    Store().SetStringForKeyExtra(key, kind + std::to_string(version));
}

void ResDownloadManager::DownloadAsset(const std::string& configName, const std::string& resName,
                                       int firebaseGroup, DownloadErrorCallBack errorF,
                                       DownloadProgressCallBack progressF,
                                       DownloadCompleteCallBack completeF, bool isForce) {
    auto badRequest = [&](const std::string& why) {
        if (!why.empty()) engine::Log::Error("ResDownloadManager: " + why);
        if (!errorF) return;
        auto unit = std::make_shared<DownloadUnit>();
        unit->name = "input correct name and config name";
        errorF(unit, "please input correct name and config name");
    };
    auto tableIt = ResCsvTable.find(configName);
    if (configName.empty() || resName.empty() || tableIt == ResCsvTable.end() || !tableIt->second)
        return badRequest({});
    const auto& table = *tableIt->second;
    const GameFrameWork::CSVDataObject* entry = nullptr;
    std::string key;
    for (const auto& [k, row] : table) {
        if (!IsEntry(k) || table.CellOrEmpty(*row, "Name") != resName) continue;
        const std::string group = table.CellOrEmpty(*row, "FirebaseGroup");
        if (group.empty() || Extensions::StrictInt(group) == firebaseGroup) {
            entry = row.get();
            key = k;
            break;
        }
    }
    if (!entry) return badRequest({});
    auto id = Extensions::StrictInt(key);
    const std::string saveFile = table.CellOrEmpty(*entry, "SaveFileName");
    if (!id || !SafeName(configName) || !SafeName(saveFile))
        return badRequest("resource row " + key + " of " + configName + " is malformed");
    const bool isUnzip = IntOr0(table.CellOrEmpty(*entry, "IsUnzip")) != 0;
    // A pack unpacks only into a folder of its table's own area in use.
    const auto unzipPath = UnpackFolder(rootPath, DIR_USE_PREFIX + configName, table, *entry);
    if (!unzipPath)
        return badRequest("resource row " + key + " of " + configName + " unpacks into \"" +
                          table.CellOrEmpty(*entry, "UnzipPath") + "\", outside a folder of \"" +
                          DIR_USE_PREFIX + configName + "\"; refused");

    assetCallbackDic[resName] = {errorF, progressF, completeF, configName, isForce};

    auto unit = std::make_shared<DownloadUnit>();
    unit->downloadID = *id;
    unit->name = resName;
    unit->version = IntOr0(table.CellOrEmpty(*entry, "Version"));
    unit->downUrl = PackUrl(table, *entry);
    unit->savePath = Under(DIR_UPDATE_PREFIX + configName + "/" + saveFile);
    unit->md5 = table.CellOrEmpty(*entry, "Md5");
    unit->isUnzip = isUnzip;
    unit->unzipPath = *unzipPath;
    unit->isDeleAfterUnzip = IntOr0(table.CellOrEmpty(*entry, "IsDeleAfterUnzip")) != 0;
    unit->maxSize = SizeBound(table, *entry, DownloadUnit::DefaultMaxSize);
    // An archive is checked by its unpacking; a bundle without a digest by its format.
    if (unit->md5.empty() && !unit->isUnzip) unit->verify = BundleProblem;
    unit->clearTempFile = false;  // a retry goes on from the bytes already here
    unit->autoDownloadAfterError = true;
    unit->errorFunc = [this](const DownloadUnitPtr& u, const std::string& t) {
        OnAssetError(u, t);
    };
    unit->progressFunc = [this](const DownloadUnitPtr& u, std::int64_t c, std::int64_t a) {
        OnAssetProgress(u, c, a);
    };
    unit->completeFunc = [this](const DownloadUnitPtr& u) { OnAssetComplete(u); };

    const auto [kind, number] =
        ParseState(Store().GetStringForKeyExtra(StateKey(configName, resName), "none_0"));
    const int v = unit->version;
    const std::string update = unit->savePath;
    const std::string temp = update + ".temp";
    const std::string use = Under(DIR_USE_PREFIX + configName + "/" + saveFile);
    auto dropPartial = [&] {
        Files::Remove(update);
        Files::Remove(temp);
    };
    if (kind == "none") {
        assetQueue.push_back(unit);
    } else if (kind == "downloading" || kind == "update") {
        if (v < 1 || v != number) {
            dropPartial();
            assetQueue.push_back(unit);
        } else if (kind == "downloading") {
            assetQueue.push_back(unit);
        } else if (!Files::Exists(update)) {
            Files::Remove(temp);
            assetQueue.push_back(unit);
        } else if (UsableCopy(use, CheckOf(*unit)) && !isForce) {
            ReportAssetComplete(unit);
        } else {
            Files::Remove(use);
            MoveReplacing(update, use);
            SetState(StateKey(configName, resName), VALUE_RES_VERSION_USE, v);
            ReportAssetComplete(unit);
        }
    } else if (kind == "use") {
        if (v > 0 && v == number && UsableCopy(use, CheckOf(*unit)))
            ReportAssetComplete(unit);
        else
            assetQueue.push_back(unit);
    }
}

void ResDownloadManager::ReportAssetComplete(const DownloadUnitPtr& unit) {
    auto it = assetCallbackDic.find(unit->name);
    if (it == assetCallbackDic.end()) return;
    auto completeF = it->second.completeFunc;
    if (completeF) Guarded("resource completion callback", [&] { completeF(unit); });
    assetCallbackDic.erase(unit->name);
}

void ResDownloadManager::OnAssetError(const DownloadUnitPtr& unit, const std::string& text) {
    assetIsDownloading = false;
    auto it = assetCallbackDic.find(unit->name);
    if (it == assetCallbackDic.end()) return;
    const std::string table = it->second.dirName;
    auto errorF = it->second.errorFunc;  // the callback may replace the entry
    if (errorF) errorF(unit, text);
    Guarded("resource error", [&] { OnNamedDownloadError(Namer::Table, unit, text, table); });
}

void ResDownloadManager::OnAssetProgress(const DownloadUnitPtr& unit, std::int64_t cur,
                                         std::int64_t all) {
    auto it = assetCallbackDic.find(unit->name);
    if (it == assetCallbackDic.end() || !it->second.progressFunc) return;
    auto progressF = it->second.progressFunc;
    progressF(unit, cur, all);
}

void ResDownloadManager::OnAssetComplete(const DownloadUnitPtr& unit) {
    assetIsDownloading = false;
    auto it = assetCallbackDic.find(unit->name);
    if (it == assetCallbackDic.end()) return;
    const DownloadAssetCallback& entry = it->second;
    const std::string update = unit->savePath;
    std::string use = update;
    if (auto at = use.find(DIR_UPDATE_PREFIX); at != std::string::npos)
        use.replace(at, std::string(DIR_UPDATE_PREFIX).size(), DIR_USE_PREFIX);
    const std::string file = Files::FileName(update);
    const std::string key = StateKey(entry.dirName, unit->name);
    // An unpacked archive's content is in use already, whatever came before.
    const bool unpacked = unit->isUnzip && !unit->unzipPath.empty();
    if (entry.force || unpacked || !UsableCopy(use, CheckOf(*unit))) {
        Files::Remove(use);
        if (Files::Exists(update)) {
            MoveReplacing(update, use);
            AssetUrlDic[file] = use;
        }
        SetState(key, VALUE_RES_VERSION_USE, unit->version);
    } else {
        SetState(key, VALUE_RES_VERSION_UPDATE, unit->version);
    }
    ReportAssetComplete(unit);
}

void ResDownloadManager::ReplaceUseAsset(const std::string& dirName) {
    auto it = ResCsvTable.find(dirName);
    const std::string updateDir = Under(DIR_UPDATE_PREFIX + dirName);
    const std::string useDir = Under(DIR_USE_PREFIX + dirName);
    if (it == ResCsvTable.end() || !it->second || !Files::IsDirectory(updateDir) ||
        !Files::IsDirectory(useDir))
        return;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(updateDir, ec)) {
        const std::string file = entry.path().filename().string();
        if (file.find(".temp") != std::string::npos || !entry.is_regular_file()) continue;
        const std::string key =
            StateKey(dirName, GetNameBySaveFileName(dirName, file).value_or(""));
        const int number = ParseState(Store().GetStringForKeyExtra(key, "none_0")).second;
        const std::string use = useDir + "/" + file;
        Files::Remove(use);
        MoveReplacing(entry.path().string(), use);
        SetState(key, VALUE_RES_VERSION_USE, number);
    }
}

std::optional<std::string> ResDownloadManager::GetNameBySaveFileName(
    const std::string& table, const std::string& saveFileName) {
    auto it = ResCsvTable.find(table);
    if (it == ResCsvTable.end() || !it->second) return std::nullopt;
    for (const auto& [key, row] : *it->second)
        if (IsEntry(key) && it->second->CellOrEmpty(*row, "SaveFileName") == saveFileName)
            return it->second->CellOrEmpty(*row, "Name");
    return std::nullopt;
}

std::map<std::string, std::string> ResDownloadManager::GetLocalAssetUrl(const std::string& dirName,
                                                                        bool isPrefix) {
    std::map<std::string, std::string> found;
    const std::string dir = Under(isPrefix ? DIR_USE_PREFIX + dirName : dirName);
    if (!Files::IsDirectory(dir)) return found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        if (file.find(".temp") != std::string::npos) continue;
        found[file] = entry.path().string();
        AssetUrlDic[file] = entry.path().string();
    }
    return found;
}

std::optional<std::map<std::string, AssetState>> ResDownloadManager::GetAssetState(
    const std::string& configName) {
    auto it = ResCsvTable.find(configName);
    if (!CanDownloadAsset || it == ResCsvTable.end() || !it->second) return std::nullopt;
    std::map<std::string, AssetState> states;
    try {
        const auto& table = *it->second;
        for (const auto& [key, row] : table) {
            if (!IsEntry(key)) continue;
            const std::string name = table.CellOrEmpty(*row, "Name");
            const std::string file = table.CellOrEmpty(*row, "SaveFileName");
            const int v = IntOr0(table.CellOrEmpty(*row, "Version"));
            const auto [kind, n] =
                ParseState(Store().GetStringForKeyExtra(StateKey(configName, name), "none_0"));
            const bool s = UsableCopy(Under(DIR_USE_PREFIX + configName + "/" + file),
                                      RowCheck(rootPath, configName, table, *row));
            const bool u = Files::Exists(Under(DIR_UPDATE_PREFIX + configName + "/" + file));
            const AssetState old = s ? AssetState::NeedUpdate : AssetState::None;
            if (kind == "none")
                states[name] = AssetState::None;
            else if (kind == "downloading")
                states[name] = old;
            else if (kind == "update")
                states[name] = n == v && u ? AssetState::CanUseInUpdate : old;
            else if (kind == "use")
                states[name] = n == v ? (s ? AssetState::CanUse : AssetState::None) : old;
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("this config is not res config or other error! ") +
                           e.what());
        return std::nullopt;
    }
    return states;
}

AssetState ResDownloadManager::GetAssetItemState(const std::string& configName,
                                                 const std::string& itemKey) {
    auto it = ResCsvTable.find(configName);
    if (it == ResCsvTable.end() || !it->second) return AssetState::None;
    const auto& table = *it->second;
    auto row =
        std::find_if(table.begin(), table.end(), [&](const auto& r) { return r.first == itemKey; });
    if (row == table.end()) return AssetState::None;
    const std::string name = table.CellOrEmpty(*row->second, "Name");
    const std::string file = name + ".ab";
    const int v = IntOr0(table.CellOrEmpty(*row->second, "Version"));
    const auto [kind, n] =
        ParseState(Store().GetStringForKeyExtra(StateKey(configName, name), "none_0"));
    const bool s = UsableCopy(Under(DIR_USE_PREFIX + configName + "/" + file),
                              RowCheck(rootPath, configName, table, *row->second));
    const bool u = Files::Exists(Under(DIR_UPDATE_PREFIX + configName + "/" + file));
    const AssetState old = s ? AssetState::NeedUpdate : AssetState::None;
    if (kind == "downloading") return old;
    if (kind == "update") return n == v && u ? AssetState::CanUseInUpdate : old;
    if (kind == "use") return n == v ? (s ? AssetState::CanUse : AssetState::None) : old;
    return AssetState::None;
}
