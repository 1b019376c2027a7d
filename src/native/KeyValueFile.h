#pragma once
// One encrypted key-value store in one LMDB data file (no lock file, no
// sub-folder), with an optional checksum file and an optional backup copy.
//
// Every write is one committed, synced transaction: when Put returns, the value
// is in the data file and survives a crash of the process or the machine. The
// checksum file names the data file's transaction, size and SHA-256; it is
// rewritten after every commit so that a plain file copy taken between calls
// can be checked later. After a crash it may lag one transaction behind, which
// Open recognises and repairs; a checksum that disagrees with a data file of
// the same transaction means damage, and the backup is used instead. The
// backup (data and checksum) is refreshed from the data file at every open.
//
// Thread-safe: one lock serialises every transaction of the store.

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct MDB_txn;

namespace native {

class ValueCipher;

// Where one store keeps its files. An empty checksum path: no checksum file;
// an empty backup path: no backup copy.
struct StoreFiles {
    std::string data;
    std::string checksum;
    std::string backup;
    std::string backupChecksum;
};

enum class OpenOutcome {
    Opened,               // the data file as it was (a lagging checksum repaired)
    StartedEmpty,         // no usable data file and no usable backup
    RecoveredFromBackup,  // the data file was missing or damaged; the backup took its place
    Refused,              // the file does not open with this crypt word or format; left alone
};

class KeyValueFile {
  public:
    // `storeId` binds the values to this store (a value copied into another store does not open).
    explicit KeyValueFile(std::string storeId);
    ~KeyValueFile();
    KeyValueFile(const KeyValueFile&) = delete;
    KeyValueFile& operator=(const KeyValueFile&) = delete;

    // Closes what is open, then opens `files` under `cryptWord`. A damaged data
    // file is set aside under its name + ".bad", never deleted.
    OpenOutcome Open(const StoreFiles& files, std::string_view cryptWord);
    void Close();
    bool IsOpen() const;
    const StoreFiles& Files() const { return files_; }

    // False (logged) when the store is closed or the write failed.
    bool Put(std::string_view key, std::string_view value);
    // Nothing when the key is missing, the store is closed or the value does not open.
    std::optional<std::string> Get(std::string_view key) const;
    bool Contains(std::string_view key) const;
    bool Remove(std::span<const std::string> keys);
    bool Clear();
    std::vector<std::string> Keys() const;
    // Writes a consistent copy of the data file and its checksum file (atomically each).
    bool CopyTo(const std::string& data, const std::string& checksum) const;

    // True when a copied data file matches its checksum file exactly and opens
    // as a store `storeId` under `cryptWord`.
    static bool VerifyCopy(const std::string& data, const std::string& checksum,
                           std::string_view storeId, std::string_view cryptWord);

  private:
    struct Env;
    bool OpenEnvLocked(bool create);
    void CloseLocked();
    bool CommitLocked(MDB_txn* txn, std::string_view what);
    void WriteChecksumLocked();
    void RefreshBackupLocked();
    std::string Context(std::string_view key) const;

    const std::string storeId_;
    StoreFiles files_;
    std::unique_ptr<ValueCipher> cipher_;
    std::unique_ptr<Env> env_;
    mutable std::mutex lock_;  // guards everything above
};

}  // namespace native
