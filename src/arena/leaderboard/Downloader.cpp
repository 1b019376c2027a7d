/*
 * Keeps a local copy of the event's bundle in step with the announced version and turns it into
 * shared asset loaders. DownloadAllAssets compares the version record and the file on disk, then
 * either finishes at once or goes through Request and OnArchive. OnArchive deletes the old record
 * first and writes the new one last, so a record stands only for a bundle that was fully put in
 * place. Finish then tells the subscribers, and GetAssetLoaderAsyn deciphers the file and caches
 * one loader per id. The target id, version and address are read from DataController's static
 * fields at each step.
 */
#include "arena/leaderboard/Downloader.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "arena/DataController.h"
#include "arena/leaderboard/ParamDefine.h"
#include "engine/Bundle.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/net/WebRequests.h"
#include "framework/ZipWrapper.h"
#include "framework/assets/AssetLoader.h"
#include "sdk/bridge/VNSDK.h"

namespace MyLeaderboard {

namespace {

constexpr const char* kBundleFolder = "leaderboard";
constexpr const char* kBundleFile = "leaderboard.ab";
constexpr const char* kStagingFolder = "leaderboard.staging";

void Log(const std::string& text) {
    engine::Log::Info("Leaderboard " + text);
}

// Refuses the whole archive at its first rooted name or name that climbs out with "..".
class CheckedEntries : public ZipWrapper::UnzipCallback {
  public:
    // Names are compared segment by segment, split at both kinds of slash. "a/../b" is refused
    // because its second segment is exactly "..", while "a..b" passes. A second character ':'
    // catches drive names such as "C:x", and an empty name is refused too.
    bool OnPreUnzip(const ZipWrapper::Entry& entry) override {
        const std::string& name = entry.Name;
        bool bad = name.empty() || name.front() == '/' || name.front() == '\\' ||
                   (name.size() > 1 && name[1] == ':');
        std::size_t begin = 0;
        // With <= a trailing slash yields one last empty segment; begin then becomes size + 1 and
        // the loop ends.
        while (!bad && begin <= name.size()) {
            std::size_t end = name.find_first_of("/\\", begin);
            if (end == std::string::npos) end = name.size();
            if (name.compare(begin, end - begin, "..") == 0) bad = true;
            begin = end + 1;
        }
        // Kept as a flag as well as returned, since OnArchive tests it apart from the unzip
        // result.
        if (bad) refused = true;
        return !bad;
    }
    bool refused = false;
};

engine::Routine RetryAfter(std::function<void()> request) {
    co_await engine::WaitRealSeconds{3.0};
    request();
}

}  // namespace

Downloader* Downloader::Instance() {
    // The handle reads null once the component is gone, and the next call then makes a new one.
    // OnCreate stores the new instance.
    if (Downloader* live = instance_.Get()) return live;
    engine::SceneObject* object = engine::CreateObject("MyLeaderboard.Downloader");
    object->MarkDontDestroyOnLoad();  // its loaders serve the event for the whole run
    return object->AddComponent<Downloader>();
}

void Downloader::OnCreate() {
    instance_ = this;
    Init();
}

void Downloader::Init() {
    rootPath = engine::Files::Combine(VNSDK::GetInternalPath(), "leaderboard");
    Log("排行榜AB包加载路径" + rootPath);
    // The folder must exist before version records are written into it.
    if (!engine::Files::IsDirectory(rootPath)) engine::Files::CreateDirectories(rootPath);
}

std::string Downloader::BundlePath() const {
    return engine::Files::Combine(engine::Files::Combine(rootPath, kBundleFolder), kBundleFile);
}

std::string Downloader::VersionPath(int id) const {
    return engine::Files::Combine(rootPath, "AssetsVersion" + std::to_string(id));
}

// Ids start at 1 and only count up, so an id from a removed subscription is not handed out again.
int Downloader::AddDownloadFinish(std::function<void()> action) {
    onDownloadFinish[nextSubscription] = std::move(action);
    return nextSubscription++;
}

void Downloader::RemoveDownloadFinish(int subscription) {
    onDownloadFinish.erase(subscription);
}

// ---------------------------------------------------------------- version record

namespace {
// Gives nothing for a missing file, for text that is not JSON and for JSON that is not an object.
// Parsing runs with exceptions off, so bad input comes back as a discarded value. A field that is
// absent or of the wrong type keeps its default: "version":"7" reads as 0, not 7.
std::optional<VersionConfigItem> ReadVersion(const std::string& path) {
    auto bytes = engine::Files::ReadBytes(path);
    if (!bytes) return std::nullopt;
    std::vector<std::uint8_t> plain(bytes->begin(), bytes->end());
    ParamDefine::Decrypt(plain);
    auto json = nlohmann::json::parse(plain.begin(), plain.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    VersionConfigItem item;
    const auto number = [&](const char* key, int& out) {
        if (auto it = json.find(key); it != json.end() && it->is_number_integer())
            out = it->get<int>();
    };
    number("id", item.id);
    number("version", item.version);
    if (auto it = json.find("path"); it != json.end() && it->is_string())
        item.path = it->get<std::string>();
    return item;
}
}  // namespace

int Downloader::GetLocalAssetsVersion(int id) const {
    auto item = ReadVersion(VersionPath(id));
    return item ? item->version : -1;
}

std::string Downloader::GetLocalAssetsVersionPath(int id) const {
    auto item = ReadVersion(VersionPath(id));
    return item ? item->path : std::string();
}

bool Downloader::WriteVersion(int id, int version) const {
    // The id inside the record is written as 0 for each bundle; the file name from VersionPath
    // tells the records apart.
    nlohmann::ordered_json json{{"id", 0}, {"version", version}, {"path", ""}};
    const std::string text = json.dump();
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    ParamDefine::Encrypt(bytes);
    return engine::Files::WriteAtomic(
        VersionPath(id),
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void Downloader::DeleteFile(const std::string& path) {
    if (engine::Files::Exists(path)) engine::Files::Remove(path);
}

// ---------------------------------------------------------------- download

void Downloader::DownloadAllAssets() {
    const std::string& url = DataController::AssetsUrl;
    Log("开始下载排行榜资源数据    下载路径：" + url + "    存储路径：" + BundlePath());
    if (url.empty()) {
        Log("下载路径错误： " + url);
        return;
    }
    Log("DownloadAllAssets_1");
    const int local = GetLocalAssetsVersion(DataController::Id);
    Log(std::to_string(local) + "," + std::to_string(DataController::AssetsVersion));
    // Both tests are needed: with version 3 recorded and 3 announced, a deleted bundle file still
    // leads to a new download. A missing record reads as -1.
    if (local == DataController::AssetsVersion && engine::Files::Exists(BundlePath())) {
        Finish();
        return;
    }
    Log("DownloadAllAssets_2");
    Request();
}

void Downloader::Request() {
    Log("DownloadAllAssets_3");
    // Stays set through failed attempts and their waits; OnArchive clears it once a reply with a
    // 2xx status arrives.
    downloading = true;
    engine::WebRequestDef def;
    def.url = DataController::AssetsUrl;
    // The reply and the retry can come after this component is destroyed. Both go through the
    // handle and do nothing then, where a captured this would dangle.
    engine::Handle<Downloader> self(this);
    engine::Runtime::Current()->Service<engine::WebRequests>().Send(
        std::move(def), [self](const engine::WebResponse& r) {
            Downloader* d = self.Get();
            if (!d) return;
            if (!r.transportOk || r.status < 200 || r.status >= 300) {
                Log("数据拉取失败时等待3秒继续拉取");
                // Each failure schedules one more Request after 3 s, with no limit on attempts.
                // The address is read anew each time, so a changed AssetsUrl takes effect on the
                // next try.
                d->StartRoutine(RetryAfter([self] {
                    if (Downloader* again = self.Get()) again->Request();
                }));
                return;
            }
            d->OnArchive(r.body);
        });
}

void Downloader::OnArchive(const std::string& body) {
    downloading = false;
    Log("DownloadAllAssets_4");
    // Removed before anything is unpacked, so a run that stops halfway leaves no record claiming a
    // finished bundle.
    DeleteFile(VersionPath(DataController::Id));
    const std::string staging = engine::Files::Combine(rootPath, kStagingFolder);
    // Clears what an interrupted unpack may have left, so old files cannot pass for part of this
    // archive.
    engine::Files::RemoveAll(staging);
    Log("DownloadAllAssets_5");
    CheckedEntries checks;
    const bool unpacked =
        ZipWrapper::UnzipFile(std::span<const std::uint8_t>(
                                  reinterpret_cast<const std::uint8_t*>(body.data()), body.size()),
                              staging, "", &checks);
    // The bundle has to sit directly in the staging folder; an archive that holds it only in a
    // subfolder is refused.
    const std::string stagedBundle = engine::Files::Combine(staging, kBundleFile);
    if (!unpacked || checks.refused || !engine::Files::Exists(stagedBundle)) {
        // The old bundle stays; without a version record the next announcement fetches again.
        engine::Log::Error("Leaderboard bundle archive refused (damaged, unsafe names or no " +
                           std::string(kBundleFile) + ")");
        engine::Files::RemoveAll(staging);
        return;
    }
    const std::string folder = engine::Files::Combine(rootPath, kBundleFolder);
    // The target is removed first because renaming a directory onto one that is not empty fails.
    // Both folders lie under rootPath, so the rename moves the whole tree without copying files.
    engine::Files::RemoveAll(folder);
    std::error_code error;
    std::filesystem::rename(staging, folder, error);
    if (error) {
        engine::Log::Error("Leaderboard bundle folder not replaced: " + error.message());
        engine::Files::RemoveAll(staging);
        return;
    }
    Log("DownloadAllAssets_6");
    // Only the cache entry goes; whoever still holds the old shared loader keeps it alive.
    assetLoaders.erase(DataController::Id);  // the next load reads the new bundle
    if (!WriteVersion(DataController::Id, DataController::AssetsVersion)) {
        engine::Log::Error("Leaderboard version record not written");
        return;
    }
    Finish();
}

// Runs the actions in ascending id order, which is the order of subscription. One that is removed
// by an earlier action in the same round still runs, because the loop walks the copy.
void Downloader::Finish() {
    Log("DownloadAllAssets_7");
    auto subscribers = onDownloadFinish;  // a subscriber may unsubscribe while it runs
    for (auto& [id, action] : subscribers)
        if (action) action();
}

// ---------------------------------------------------------------- loading

void Downloader::GetAssetLoaderAsyn(int id, OnLoad onLoad) {
    if (auto it = assetLoaders.find(id); it != assetLoaders.end()) {
        if (onLoad) onLoad(id, it->second);
        return;
    }
    const std::string path = BundlePath();
    if (!engine::Files::Exists(path)) return;
    auto bytes = engine::Files::ReadBytes(path);
    if (!bytes) return;
    std::vector<std::uint8_t> plain(bytes->begin(), bytes->end());
    // Deciphers the copy in memory; the file on disk stays enciphered.
    ParamDefine::Decrypt(plain);
    std::string error;
    auto bundle = engine::Bundle::LoadFromMemory(plain, error);
    if (!bundle) {
        engine::Log::Error("Leaderboard bundle does not load: " + error);
        return;
    }
    auto loader = std::make_shared<AssetLoader>(std::move(bundle));
    // Cached before the callback, so a nested request for the same id finds this loader instead of
    // reading the file again.
    assetLoaders[id] = loader;
    if (onLoad) onLoad(id, std::move(loader));
}

}  // namespace MyLeaderboard
