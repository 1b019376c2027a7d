#include "framework/store/RestoreSwap.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/Files.h"
#include "engine/Log.h"
#include "framework/store/UserFileData.h"

namespace GameFrameWork {

namespace {

void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

RestoreSwap::RestoreSwap(std::string rootFolder, std::string stagingFolder)
    : root_(std::move(rootFolder)), staging_(std::move(stagingFolder)) {}

std::string RestoreSwap::MarkerPath() const {
    return engine::Files::Combine(staging_, MarkerName);
}

bool RestoreSwap::MoveIn(int file) {
    using engine::Files::Combine;
    const std::string from = Combine(staging_, UserFileData::StagedFiles[file]);
    const std::string to = Combine(root_, UserFileData::LiveFiles[file]);
    if (!engine::Files::Exists(from)) return true;  // moved in before a cut
    // What SQLite kept beside the old file belongs to it, never to the new one.
    engine::Files::Remove(to + "-wal");
    engine::Files::Remove(to + "-shm");
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        engine::Log::Error("mmkv restore FileMove fail:" +
                           std::string(UserFileData::StagedFiles[file]) + " path:" + from);
        return false;
    }
    engine::Log::Info("mmkv restore FileMove success:" +
                      std::string(UserFileData::StagedFiles[file]) + " path:" + from);
    return true;
}

bool RestoreSwap::RunStep(int step) {
    if (step == 0) {
        if (engine::Files::WriteAtomic(MarkerPath(), "swap\n")) return true;
        engine::Log::Error("mmkv restore marker not written; the live save stays");
        return false;
    }
    if (!MoveIn(step - 1)) return false;
    SyncFolder(root_);
    if (step == StepCount - 1) engine::Files::Remove(MarkerPath());
    return true;
}

bool RestoreSwap::Run() {
    for (int step = 0; step < StepCount; ++step)
        if (!RunStep(step)) return false;
    return true;
}

void RestoreSwap::ResumeIfCut() {
    // A marker cut while being written never counted.
    std::error_code ec;
    const std::string prefix = std::string(MarkerName) + ".tmp";
    for (const auto& entry : std::filesystem::directory_iterator(staging_, ec))
        if (entry.path().filename().string().compare(0, prefix.size(), prefix) == 0)
            std::filesystem::remove(entry.path(), ec);
    if (!engine::Files::Exists(MarkerPath())) return;
    engine::Log::Warning("mmkv restore was cut; finishing it");
    for (int step = 1; step < StepCount; ++step)
        if (!RunStep(step)) return;
}

}  // namespace GameFrameWork
