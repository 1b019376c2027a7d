#pragma once
// The framework's background writer of whole save files. SaveFile queues the
// latest content of a file by name; the writer thread writes one pending file
// per pass (every 500 ms), each atomically (temporary file, sync, rename), with
// the optional XOR of the crypt word. At stop the writer writes everything
// still pending before it ends. Reads answer the file's bytes or nothing.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/MonoSingleton.h"

namespace GameFrameWork {

struct SaveFileInfo {
    std::string FileName;
    std::string SavePath;
    std::string DataStr;
    bool Encrypt = false;
    std::vector<std::uint8_t> DataByte;
    bool ifByte = false;
};

class UserFileDataHelper : public MonoSingleton<UserFileDataHelper> {
  public:
    void Init() override;

    // Queues the content of `fileName` (in `folder`, or the helper's folder
    // when empty); a name already pending keeps its path and gets the new content.
    void SaveFile(const std::string& data, const std::string& fileName, bool encrypt,
                  const std::string& folder = {});
    void SaveFile(const std::vector<std::uint8_t>& data, const std::string& fileName, bool encrypt,
                  const std::string& folder = {});
    // The file's text or bytes; nothing (logged) when it is missing or unreadable.
    std::optional<std::string> GetFileData(const std::string& fileName, bool decrypt,
                                           const std::string& folder = {});
    std::optional<std::vector<std::uint8_t>> GetFileDataByByte(const std::string& fileName,
                                                               bool decrypt,
                                                               const std::string& folder = {});

    // Writes one pending file on the calling thread; false when none was pending.
    bool WriteOnePending();
    std::size_t PendingCount();
    // Stops the writer after it has written every pending file; idempotent.
    void StopWriter();

    const std::string& RootPath() const { return _rootPath; }

  protected:
    void OnDestroy() override;

  private:
    std::string PathOf(const std::string& fileName, const std::string& folder) const;
    void Queue(SaveFileInfo info);
    void WriterLoop();

    std::string _internalPath;
    std::string _rootPath;
    std::vector<std::uint8_t> _encryptkey;  // never logged
    std::mutex _saveLock;                   // guards saveFileInfo and currentSaveFile
    std::mutex _writeAndReadLock;           // guards the files on disk
    std::map<std::string, SaveFileInfo> saveFileInfo;
    std::string currentSaveFile;
    std::atomic<bool> _threadExitFlag{false};
    std::mutex wakeLock_;  // guards the writer's wait
    std::condition_variable wake_;
    std::thread writer_;
};

}  // namespace GameFrameWork
