#pragma once
// Keeps the downloadable content up to date. Three levels of CSV manifests on
// the content host: the group manifest assigns the player a resource group and
// names its total manifest, which lists the download tables, each listing
// resource files. The manager fetches them in that order, keeps the accepted
// manifests on disk (a manifest is replaced by one of a higher version),
// downloads changed tables one at a time, and serves
// requests for single resources with their stored states ("none_",
// "downloading_", "update_", "use_" + version, in the Extra store). A
// resource lives in "Use_" + table (in use) and "Update_" + table (downloads,
// and a finished newer copy that waits for the next start).
//
// The kept files name what they lead to by full addresses, which stay behind
// when the content host moves without raising a version. A host other than
// the host in use that fails is left for the rest of the run, and the kept
// files that name it, or the download that failed, give way from the top to
// the copies of the same version this start is served: a group or total
// manifest to the one just served, while a table is fetched again. A failed
// job whose kept file gave way is not asked again in that run; the stored
// files keep their format.
//
// Every path built from a manifest is confined to its expected folder; a row
// that would leave it is logged and skipped. A row may be an archive
// ("IsUnzip"): a pack unpacks into a folder inside its table's "Use_" folder
// and counts as usable only while that folder is there; a table unpacks into a
// folder of its own inside "LocalResConfig" and must hold "<name>.csv", which
// then becomes the table. A zipped table's archive is checked for that table
// before it takes any file, and is kept under "<name>.zip", never under a
// name read as a table. A table is taken only as a table of its format,
// chosen by its name: a resource table with its "Version" row, by which every
// later start compares it; the session events' table ("SessionDownload") with
// an "Event_Str" column, its type and "Version" rows optional (without a
// "Version" row, it is fetched again at every start). Manifests and tables are bounded at
// DownloadUnit::ManifestMaxSize, packs by their "Size" or their answer's length.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "framework/CSVTable.h"
#include "framework/MonoSingleton.h"
#include "remote/DownloadUnit.h"

using GameFrameWork::Download::DownloadCompleteCallBack;
using GameFrameWork::Download::DownloadErrorCallBack;
using GameFrameWork::Download::DownloadProgressCallBack;
using GameFrameWork::Download::DownloadUnit;
using GameFrameWork::Download::DownloadUnitPtr;

enum class AssetState { None = 0, NeedUpdate = 1, CanUseInUpdate = 2, CanUse = 3 };

struct DownloadAssetCallback {
    DownloadErrorCallBack errorFunc;
    DownloadProgressCallBack progressFunc;
    DownloadCompleteCallBack completeFunc;
    std::string dirName;  // the table's name
    bool force = false;   // replace a copy in use at once
};

class ResDownloadManager : public GameFrameWork::MonoSingleton<ResDownloadManager> {
  public:
    using TablePtr = std::shared_ptr<GameFrameWork::CSVTable>;

    static constexpr const char* DIR_USE_PREFIX = "Use_";
    static constexpr const char* DIR_UPDATE_PREFIX = "Update_";
    static constexpr const char* VALUE_RES_VERSION_NONE = "none_";
    static constexpr const char* VALUE_RES_VERSION_DOWNLOADING = "downloading_";
    static constexpr const char* VALUE_RES_VERSION_UPDATE = "update_";
    static constexpr const char* VALUE_RES_VERSION_USE = "use_";
    static constexpr const char* PLAYER_GROUP_KEY = "PlayerResGroup";
    static constexpr const char* DIR_GROUP_TOTAL_BACKUP = "GroupConfigBackups";
    static constexpr const char* DIR_LOCAL_RES_CONFIG = "LocalResConfig";
    static constexpr const char* GroupConfigName = "GroupConfig";
    static constexpr const char* TotalConfigName = "TotalConfig";
    static constexpr const char* RemoteTempDir = "RemoteTempDir";
    static constexpr const char* EXCSV = ".csv";
    static constexpr const char* TAG = "ResDownloadManager";
    // Sent as a broadcast while the manifests come from elsewhere than production.
    static constexpr const char* NotProductionNotice = "不是正式下载地址";

    void Init() override;

    void CreateAloneDir(const std::string& dirName);
    void CreateTwinDir(const std::string& dirName);
    void ReadLocalBackupsConfig(const std::string& dirName);
    void ReadLocalResConfig(const std::string& dirName) { ReadLocalBackupsConfig(dirName); }
    // rootPath + "/" + name + ".csv"; null when missing or unparsable.
    static TablePtr LoadCSV(const std::string& name, const std::string& rootPath);

    // The manifest chain. With no content host configured it logs that it is off.
    void StartDownloadGroupConfig();
    void SetPlayerResGroup(const std::string& groupValue);
    void SaveBigVersionConfig(const std::string& tempDir, const std::string& targetDir,
                              const std::string& fileName);
    void CheckAllSubTableIsNew();
    void SetGroupConfigUrl(const std::string& path) { GroupConfigUrl = path; }

    // Single resources.
    void DownloadAsset(const std::string& configName, const std::string& resName, int firebaseGroup,
                       DownloadErrorCallBack errorF, DownloadProgressCallBack progressF,
                       DownloadCompleteCallBack completeF, bool isForce);
    std::optional<std::map<std::string, AssetState>> GetAssetState(const std::string& configName);
    AssetState GetAssetItemState(const std::string& configName, const std::string& itemKey);
    void ReplaceUseAsset(const std::string& dirName);
    std::optional<std::string> GetNameBySaveFileName(const std::string& table,
                                                     const std::string& saveFileName);
    std::map<std::string, std::string> GetLocalAssetUrl(const std::string& dirName, bool isPrefix);
    std::map<std::string, DownloadAssetCallback>& GetAssetCallbackDic() { return assetCallbackDic; }

    // The group manifest's production address on a content host.
    static std::string ProductionGroupConfigUrl(const std::string& contentHost);

    std::string rootPath;
    bool configIsDownloading = false;
    bool assetIsDownloading = false;
    std::deque<DownloadUnitPtr> configQueue;
    std::deque<DownloadUnitPtr> assetQueue;
    std::map<std::string, DownloadAssetCallback> assetCallbackDic;
    std::string GroupConfigUrl;
    std::map<std::string, TablePtr> ResCsvTable;
    static inline bool CanDownloadAsset = false;
    std::map<std::string, std::string> AssetUrlDic;
    std::function<void()> ConfigDownloadOverCallback;
    std::function<void(const DownloadUnitPtr&)> AssetTableDownloadOverCallback;

  protected:
    void Update() override;

  private:
    // The kept file that names a download: the group manifest its total
    // manifest, the total manifest the tables, a table its packs.
    enum class Namer { Group, Total, Table };

    void OnGroupConfigComplete();
    void StartDownloadTotalConfig();
    void OnTotalConfigComplete();
    void StartDownloadOtherConfig();
    // A download named by the kept `namer` failed (`table`: a pack's table).
    void OnNamedDownloadError(Namer namer, const DownloadUnitPtr& unit, const std::string& text,
                              const std::string& table = {});
    // From the top down to `upTo`, the first kept manifest that names a left
    // host, or names `failed`, gives way to the one of the same version just
    // served, and the chain goes on from it; true when one did.
    bool GiveWay(Namer upTo, const DownloadUnit* failed, const std::string& text);
    bool OnLeftHost(const std::string& url) const;
    // A kept table, not taken in this run, that names a pack on a left host:
    // it is fetched again, whatever its version.
    bool Stale(const std::string& table) const;
    void OnTableComplete(const DownloadUnitPtr& unit);
    // Copies a zipped table's unpacked "<name>.csv" over the table file; false
    // (logged) when the archive held no readable table.
    bool TakeUnpackedTable(const DownloadUnit& unit);
    void OnAssetError(const DownloadUnitPtr& unit, const std::string& text);
    void OnAssetProgress(const DownloadUnitPtr& unit, std::int64_t cur, std::int64_t all);
    void OnAssetComplete(const DownloadUnitPtr& unit);
    void ReportAssetComplete(const DownloadUnitPtr& unit);
    void StartJob(const DownloadUnitPtr& unit);
    std::string StateKey(const std::string& table, const std::string& name) const;
    void SetState(const std::string& key, const char* kind, int version);
    std::string Under(const std::string& relative) const;

    // This start's group and total manifests when they came with the kept
    // ones' versions (waiting in "RemoteTempDir"), to give way to.
    TablePtr equalGroupConfig, equalTotalConfig;
    // This run's: the hosts left ("scheme://host:port"), the tables taken, and
    // the tables announced to AssetTableDownloadOverCallback while current.
    std::set<std::string> leftHosts, takenTables, announcedTables;
};
