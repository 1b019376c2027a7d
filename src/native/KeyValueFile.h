#pragma once
// One encrypted key-value store in one SQLite file (WAL, synchronous=NORMAL,
// exclusive locking), with an optional checksum file and an optional backup.
//
// Every write is one commit: when Put returns, the value is in the data file
// (or its "-wal" companion) and survives the process being killed at any
// moment. Damage is found at open, never by trusting the file: the engine's
// own check, the store's format, and every value opening under its key. A
// damaged data file is set aside as ".bad" (0600) and the backup is used; a
// value that does not open is set aside alone (its row moves to the "aside" table,
// the backup's value of the key taking its place when it has one); only a
// check value that does not open, while no value opens either, means another
// crypt word, and the files are then left alone. Files that cannot be written
// are never taken for damage: the store then stays closed and says so.
//
// The checksum file of the live store names no hash (nothing is hashed per
// write); snapshots (the backup, copies for the cloud) carry the size and
// SHA-256 of their data file. The backup is a snapshot taken at open, only
// from a data file that passed every check, whenever the owner asks during the
// run (RefreshBackup, skipped while nothing changed) and at a clean close. One
// process at a time: the store holds the lock file data + ".lock" while open.
// Its files are closed to other users at every open, whatever mode they had.
//
// A whole store whose files the user cannot write (or made read-only) opens to
// be read: reads answer, writes are dropped, nothing is written to it.
//
// Each commit also counts one up in the store and in data + ".commits" beside
// it (with a check, so a damaged count is no count): an open that finds the
// store behind the count beside says in the log that a damaged or missing
// "-wal" lost the last commits, and answers LostLatest; a count without its
// check (as earlier builds wrote it) cannot prove a loss: MayHaveLostLatest.
// A clean close marks the count it closed at in the store (a snapshot carries
// that mark too) and beside it; an open clears both, so that a store not
// closed cleanly whose count beside is missing or damaged answers
// MayHaveLostLatest, one closed cleanly never reports a loss, and a backup
// taken at that clean close, put in place of a lost data file, answers
// RecoveredWhole. Commits() tells copies apart: a snapshot carries the count
// it was taken at (and the generation of the store it came from). A store
// that lost commits (or cannot tell) while its backup was taken at a later
// count gives way to the backup: RecoveredFromBackup. Data file and backup
// both missing beside a count of commits made is a lost store (Lost), not a
// new one.
//
// The player's deletion (Clear) brings the backup to the emptied store or
// removes it. One it can do neither with stays, marked beside it (backup +
// ".cleared") as taken before the clear: no open puts it in the store's place.
//
// Thread-safe: one lock serialises every use of the connection.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace native {

class ValueCipher;
class KeyValueFileLock;

// Where one store keeps its files. An empty checksum path: no checksum file;
// an empty backup path: no backup.
struct StoreFiles {
    std::string data;
    std::string checksum;
    std::string backup;
    std::string backupChecksum;
    // The player store's files in `folder`, under the names the game gives them.
    static StoreFiles In(const std::string& folder);
};

enum class OpenOutcome {
    Opened,               // the data file as it was
    StartedEmpty,         // no data file, no backup, no count beside of commits made: a new
                          // store
    RecoveredFromBackup,  // the data file was missing or damaged, or lost commits its backup
                          // holds; the backup took its place
    Refused,              // the store is under another crypt word; left alone, stays closed
    InUse,                // another process (or handle) has the store open; stays closed
    Unavailable,          // the files cannot be read now (access, memory); left alone, closed
    ReadOnly,             // the files or their folder cannot be written; left alone, open
                          // to read when the data file is whole, else closed
    Lost,                 // the data file and the backup were unusable (set aside, logged),
                          // or both missing while the count beside says commits were made;
                          // empty
    LostLatest,           // opened, but a damaged or missing "-wal" lost the last commits
    MayHaveLostLatest,    // opened after a run cut short, with no count beside (or none with
                          // its check) to tell whether its last commits were kept
    RecoveredWhole,       // as RecoveredFromBackup, from the backup taken as the store closed
                          // cleanly at its last commit: nothing was lost
};

class KeyValueFile {
  public:
    // `storeId` binds the values to this store (a value copied into another store does not open).
    explicit KeyValueFile(std::string storeId);
    ~KeyValueFile();
    KeyValueFile(const KeyValueFile&) = delete;
    KeyValueFile& operator=(const KeyValueFile&) = delete;

    // Closes what is open, then opens `files` under `cryptWord`. Temporary
    // files a cut run left behind are removed first.
    OpenOutcome Open(const StoreFiles& files, std::string_view cryptWord);
    // A clean close: the backup is refreshed from the store first. Destruction
    // closes without it.
    void Close();
    // Refreshes the backup from the open store (during play and at the game's
    // quit); nothing to do while no commit came since the last one. False
    // (logged) when the store is closed or read-only, has no backup or it could
    // not be written.
    bool RefreshBackup();
    // The end of the game's session (its quit work): the backup is refreshed and
    // the store marked closed cleanly at its last commit, so that a process that
    // ends without destroying the store (a lost display) still counts as closed;
    // a later commit first undoes the mark in the data file itself, so that a
    // log lost after it cannot leave the mark standing. False as RefreshBackup.
    bool EndSession();
    bool IsOpen() const;
    // The store's count of commits (0 while closed): which of two copies is newer.
    std::int64_t Commits() const;
    const StoreFiles& Files() const { return files_; }

    // False (logged) when the store is closed or the write failed.
    bool Put(std::string_view key, std::string_view value);
    // Nothing when the key is missing, the store is closed or the value does not open.
    std::optional<std::string> Get(std::string_view key) const;
    bool Contains(std::string_view key) const;
    bool Remove(std::span<const std::string> keys);
    // Every key gone, and with them the values set aside, the free pages and
    // the log that still held them, the damaged files set aside, and the
    // backup's old content: the backup follows the cleared store or is
    // removed. Nothing when the store refused the clear (closed, read-only,
    // failed); else the files of the old values it could neither clear nor
    // remove (none when all went). A backup that stays is never put in the
    // store's place (a mark beside it says it predates the clear).
    std::optional<std::vector<std::string>> Clear();
    // Whether the backup on disk predates a clear it could not follow.
    bool BackupPredatesClear() const;
    std::vector<std::string> Keys() const;

    // A consistent snapshot of the store at `data` with its checksum file
    // (each replaced atomically); what a later VerifyCopy accepts.
    bool Snapshot(const std::string& data, const std::string& checksum) const;

    // True when a snapshot matches its checksum file and opens whole as store
    // `storeId` under `cryptWord`.
    static bool VerifyCopy(const std::string& data, const std::string& checksum,
                           std::string_view storeId, std::string_view cryptWord);

  private:
    struct Db;
    OpenOutcome OpenLocked();
    bool OpenDbLocked(bool create, std::string& error, int& code);
    bool CreateLocked();
    bool PrepareLocked();
    bool PrepareStatementsLocked();
    bool OpenToReadLocked();
    bool WritableLocked();
    void CloseLocked();
    bool RefreshBackupLocked();
    bool CommitLocked(const char* what, const std::function<bool()>& change);
    // Whether the store opened with its latest commits.
    enum class Latest { Kept, Lost, Unknown };
    Latest CheckCommitsLocked();
    void MarkClosedLocked();
    bool BackupPredatesClearLocked();
    bool ClearCloseMarkLocked();
    std::string Context(std::string_view key) const;

    const std::string storeId_;
    StoreFiles files_;
    std::unique_ptr<ValueCipher> cipher_;
    std::unique_ptr<Db> db_;
    std::shared_ptr<KeyValueFileLock> claim_;
    bool droppedLogged_ = false;  // a write to the closed or read-only store was logged
    bool backupStale_ = false;    // the backup predates a clear it could not follow
    mutable std::mutex lock_;     // guards everything above
};

}  // namespace native
