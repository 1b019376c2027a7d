#pragma once
// Desktop form of the game's key-value helper class `com.velunor.mmkv.MMKVHelper`:
// an encrypted key-value store kept in SQLite files, with a second "Extra" store.
//
// The main store lives in the root folder (the data folder's "mmkv") as the
// files "vnuserdata" (data), "vnuserdata.crc" (its checksum), "vnuserdata_backup"
// and "vnuserdata_backup.crc" (the snapshot taken at every open of a whole
// store, when the game asks during play, and at a clean close). Every write is committed when the call returns. The Extra store is
// "vnextradata" in the same folder and opens on first use with the crypt word
// last given to Init. Values are sealed with AES-256-GCM under a key made from
// the crypt word. One process at a time: "vnuserdata.lock" is held while open;
// "vnuserdata.commits" counts the commits, to tell a log that lost some;
// "vnuserdata_backup.cleared" marks a backup the player's deletion could
// neither empty nor remove, which no open then takes.
// "CommitCount" answers the main store's count (a 64-bit integer), which the
// game's mirror records to tell which copy of the save is newest.
//
// Thread-safe: calls may come from any thread.

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/NativeBridge.h"

namespace native {

class KeyValueFile;
enum class OpenOutcome;

class MMKVHelper : public engine::NativeClass {
  public:
    static constexpr const char* ClassName = "com.velunor.mmkv.MMKVHelper";

    // `rootDir` answers the root folder; by default the data folder's "mmkv".
    explicit MMKVHelper(std::function<std::string()> rootDir = {});
    ~MMKVHelper() override;

    engine::NativeValue Call(std::string_view method, const engine::NativeArgs& args) override;

    // The root folder under a data folder, when no other is given.
    static std::string DefaultRootDir(const std::string& dataPath);
    // Claims the main store of the data folder for this process before anything
    // opens it. Hold `claim` for the whole run; null with `error` EWOULDBLOCK
    // when another process has it, else with the errno of why its lock file
    // cannot be made (a read-only folder, a plain file in the way, ...).
    struct StoreClaim {
        std::shared_ptr<void> claim;
        int error = 0;
    };
    static StoreClaim ClaimStore(const std::string& dataPath);

  private:
    std::string RootDir() const;
    KeyValueFile* Main();
    KeyValueFile* Extra();
    OpenOutcome OpenMain(const std::string& cryptWord);

    std::function<std::string()> rootDir_;
    std::unique_ptr<KeyValueFile> main_;
    std::unique_ptr<KeyValueFile> extra_;
    std::string cryptWord_;  // never logged
    std::string extraRoot_;  // root folder the Extra store was opened in
    std::mutex lock_;        // guards opening and closing of the two stores and cryptWord_
};

// Registers the helper with the native bridge (once per process is enough).
void RegisterMMKVHelper(std::function<std::string()> rootDir = {});

}  // namespace native
