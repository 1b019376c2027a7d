#include "framework/store/RestoreSwap.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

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

RestoreSwap::Rename& TheRename() {
    static RestoreSwap::Rename rename = [](const char* from, const char* to) {
        return std::rename(from, to);
    };
    return rename;
}

bool Move(const std::string& from, const std::string& to) {
    return TheRename()(from.c_str(), to.c_str()) == 0;
}

// What SQLite keeps beside a data file.
constexpr const char* kCompanion = "-wal";

}  // namespace

namespace {
RestoreSwap::StepHook& TheStepHook() {
    static RestoreSwap::StepHook hook;
    return hook;
}
int& StepsReached() {
    static int steps = 0;
    return steps;
}
}  // namespace

void RestoreSwap::SetStepHook(StepHook hook) {
    TheStepHook() = std::move(hook);
    StepsReached() = 0;
}

void RestoreSwap::Reached() {
    if (TheStepHook()) TheStepHook()(StepsReached()++);
}

void RestoreSwap::SetRename(Rename rename) {
    TheRename() = rename ? std::move(rename)
                         : [](const char* from, const char* to) { return std::rename(from, to); };
}

std::string RestoreSwap::PreviousName(int file) {
    return std::string(UserFileData::LiveFiles[file]) + "_prev";
}

RestoreSwap::RestoreSwap(std::string rootFolder, std::string stagingFolder)
    : root_(std::move(rootFolder)), staging_(std::move(stagingFolder)) {}

std::string RestoreSwap::MarkerPath() const {
    return engine::Files::Combine(staging_, MarkerName);
}
std::string RestoreSwap::Staged(int file) const {
    return engine::Files::Combine(staging_, UserFileData::StagedFiles[file]);
}
std::string RestoreSwap::Live(int file) const {
    return engine::Files::Combine(root_, UserFileData::LiveFiles[file]);
}
std::string RestoreSwap::Previous(int file) const {
    return engine::Files::Combine(staging_, PreviousName(file));
}

bool RestoreSwap::MoveIn(int file) {
    const std::string from = Staged(file);
    const std::string to = Live(file);
    const std::string name = UserFileData::StagedFiles[file];
    if (!engine::Files::Exists(from)) return true;  // moved in before a cut
    // The live file is kept until the swap is done. Where it is missing, a cut
    // came after it was moved aside: the one aside is the previous one.
    if (engine::Files::Exists(to)) {
        engine::Files::Remove(Previous(file) + kCompanion);
        if (!Move(to, Previous(file))) {
            engine::Log::Error("mmkv restore FileMove fail:" + name + " path:" + to);
            return false;
        }
        // What SQLite kept beside the old file belongs to it, never to the new one.
        if (engine::Files::Exists(to + kCompanion))
            Move(to + kCompanion, Previous(file) + kCompanion);
    }
    engine::Files::Remove(to + "-shm");
    if (!Move(from, to)) {
        engine::Log::Error("mmkv restore FileMove fail:" + name + " path:" + from);
        return false;
    }
    engine::Log::Info("mmkv restore FileMove success:" + name + " path:" + from);
    return true;
}

// Undoes MoveIn of one file: the staged file goes back to its staged name and
// the previous live file (when there was one) to its place.
bool RestoreSwap::PutBack(int file) {
    const std::string live = Live(file);
    const std::string previous = Previous(file);
    bool ok = true;
    if (!engine::Files::Exists(Staged(file)) && engine::Files::Exists(live))
        ok = Move(live, Staged(file));
    if (ok && engine::Files::Exists(previous)) {
        ok = Move(previous, live);
        if (ok && engine::Files::Exists(previous + kCompanion))
            ok = Move(previous + kCompanion, live + kCompanion);
    }
    if (!ok) engine::Log::Error("mmkv restore could not put back " + live);
    return ok;
}

void RestoreSwap::RemovePrevious() {
    for (int file = 0; file < StepCount - 1; ++file) {
        engine::Files::Remove(Previous(file));
        engine::Files::Remove(Previous(file) + kCompanion);
    }
}

bool RestoreSwap::RunStep(int step) {
    if (step == 0) {
        RemovePrevious();  // of an earlier swap a cut left behind
        if (engine::Files::WriteAtomic(MarkerPath(), "swap\n")) return true;
        engine::Log::Error("mmkv restore marker not written; the live save stays");
        return false;
    }
    if (!MoveIn(step - 1)) return false;
    SyncFolder(root_);
    if (step == StepCount - 1) {
        engine::Files::Remove(MarkerPath());
        SyncFolder(staging_);
        RemovePrevious();
    }
    return true;
}

bool RestoreSwap::Run() {
    int step = 0;
    while (step < StepCount && RunStep(step)) {
        ++step;
        Reached();
    }
    if (step == StepCount) return true;
    if (step == 0) return false;  // nothing was touched
    // Every file back, the failed one included (it may have been moved aside).
    bool back = true;
    for (int file = step - 1; file >= 0; --file) back = PutBack(file) && back;
    SyncFolder(root_);
    if (!back) {
        engine::Log::Error(
            "mmkv restore failed and the previous save could not be put back; "
            "the next start finishes the swap");
        return false;
    }
    engine::Files::Remove(MarkerPath());
    SyncFolder(staging_);
    engine::Log::Error("mmkv restore failed; the previous save is back in place");
    return false;
}

bool RestoreSwap::ResumeIfCut() {
    // A marker cut while being written never counted.
    engine::Files::RemoveCutWrites(MarkerPath());
    if (!engine::Files::Exists(MarkerPath())) {
        RemovePrevious();  // a swap cut after its marker went
        return true;
    }
    engine::Log::Warning("mmkv restore was cut; finishing it");
    for (int step = 1; step < StepCount; ++step)
        if (!RunStep(step)) return false;
    return true;
}

}  // namespace GameFrameWork
