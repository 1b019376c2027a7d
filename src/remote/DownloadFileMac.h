#pragma once
// Downloads the one file a DownloadUnit describes: learns its length, writes
// the body into savePath + ".temp", checks the MD5, renames the flushed file
// over the old one and optionally unpacks it. Blocking (Run, on a worker
// thread) or stepwise on the main thread (DownloadRoutine, resumed each frame).
// Reports through its state, byte counters and error text only.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "remote/DownloadUnit.h"

namespace GameFrameWork::Download {

enum class DownloadMacState {
    None = 0,
    ResetSize = 1,
    Download = 2,
    Md5 = 3,
    Complete = 4,
    Error = 5
};
const char* DownloadMacStateName(DownloadMacState state);

class DownloadFileMac {
  public:
    static constexpr const char* debugTag = "DownloadFileMac";
    static constexpr std::int64_t OneReadLen = 16384;
    static constexpr std::int64_t Md5ReadLen = 16384;
    static constexpr const char* _tempFileStr = ".temp";
    // Why an answer without a length is refused: nothing bounds its body.
    static constexpr const char* NoLengthText = "the answer gives no length";
    static constexpr const char* userAgent =
        "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/100.0.4896.127 Safari/537.36";

    // `abort`, when given, ends a blocking transfer as soon as it is set (quit).
    explicit DownloadFileMac(DownloadUnitPtr downUnit, const std::atomic<bool>* abort = nullptr);

    // The whole blocking download on the calling thread; ends in Complete or Error.
    void Run();
    // The stepwise download on the main thread; keeps the worker alive while it runs.
    static engine::Routine DownloadRoutine(std::shared_ptr<DownloadFileMac> self);

    bool CheckMd5();
    // The unit's own check of the finished file; a refused file is deleted.
    bool CheckContent();
    // Lower-case hex MD5 of a file, read in 16 KiB blocks; throws when unreadable.
    static std::string GetMD5HashFromFile(const std::string& fileName);
    // Unpacks `archive` into the unit's folder when the unit asks for it; the
    // folder keeps its old content unless the whole archive is good.
    bool Unzip(const std::string& archive);
    // Deletes everything inside the folder and keeps the folder; throws on failure.
    static void DelectDir(const std::string& srcPath);
    // The end of both modes: checks, unpacks and puts the finished file in place.
    void DownloadRoutineEnd();

    DownloadMacState _state = DownloadMacState::None;
    std::atomic<std::int64_t> _curSize{0};
    std::atomic<std::int64_t> _allSize{0};
    std::string _error;
    std::map<std::string, std::string> requestHeader;

  private:
    void Fail(std::string text);
    std::string TempPath() const { return _downUnit->savePath + _tempFileStr; }

    DownloadUnitPtr _downUnit;
    const std::atomic<bool>* abort_ = nullptr;
};

}  // namespace GameFrameWork::Download
