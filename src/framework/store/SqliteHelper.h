#pragma once
// The SQLite mirror of the player store: one table "VNBaseTable" in
// "VNSQLite/VNSQLite.db" (WAL mode). A file that is damaged at open is set
// aside as ".bad"; a new one is filled from the store (NeedsRebuild). Writers on the main thread
// only enqueue a small record; the writer applies everything queued in one transaction per pass
// (every 500 ms), drops a batch that fails, and writes the text export "SqliteExport.dat" when
// asked. At stop it drains once more, so the last writes are kept. The game never reads the mirror
// back, except to refill a store whose files were lost or older than it.
//
// Every write, clear and removal of the store reaches it (an empty string is
// a value too), and each record carries the store's count of commits after it:
// the table "VNMirrorState" keeps the count of the last record applied
// ("commits"), so that a start that finds the store behind its mirror knows
// the mirror is the newer copy. The file is closed to other users at open.
//
//   SqliteMirror  the queue, the connections and one pass (testable by hand)
//   SqliteHelper  the manager: one mirror and the writer thread

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "framework/Loom.h"
#include "framework/MonoSingleton.h"

struct sqlite3;

namespace GameFrameWork::Sqlite {

enum class SetType : int {
    NONE = 0,
    BOOL = 1,
    INT = 2,
    LONG = 3,
    FLOAT = 4,
    DOUBLE = 5,
    TEXT = 6,
    BLOB = 7,
    DELETE = 8
};

// One queued write; only the field of its type is set.
struct SetData {
    SetType Type = SetType::NONE;
    std::string Key;
    bool DataBool = false;
    int DataInt = 0;
    std::int64_t DataLong = 0;
    float DataFloat = 0;
    double DataDouble = 0;
    std::string DataText;
    std::vector<std::uint8_t> DataBlob;
    std::int64_t Commit = 0;  // the store's count of commits after this write; 0: not known
};

// Outcome of one writer pass.
enum class PassResult { Idle, Applied, Failed };

class SqliteMirror {
  public:
    // Opens (creating) the database file and the table; logs and stays closed on failure.
    explicit SqliteMirror(std::string databasePath, std::string exportPath);
    ~SqliteMirror();
    SqliteMirror(const SqliteMirror&) = delete;
    SqliteMirror& operator=(const SqliteMirror&) = delete;

    bool IsOpen() const { return mainConnection_ != nullptr; }
    const std::string& DatabasePath() const { return databasePath_; }
    const std::string& ExportPath() const { return exportPath_; }

    // Any thread; never waits for the database. Nothing is queued while closed.
    void Enqueue(SetData data);
    std::size_t Pending() const { return pending_.load(); }
    // Asks for one export after the next pass.
    void TriggerUpLoad() { ifUpLoad_ = true; }

    // One pass of the writer, on the calling thread with the writer's own
    // connection: everything queued now in one transaction, then the export.
    PassResult RunPass();

    // True while the file has never been filled from the store (new, or set
    // aside as damaged at open): the store's owner then calls Rebuild once.
    bool NeedsRebuild() const { return needsRebuild_; }
    // Replaces the whole table with `rows`, the store's content at its count
    // `commits`, in one transaction on the calling thread, and marks the file as
    // filled; what was queued before is dropped (the rows hold it). False
    // (logged, nothing changed) on failure.
    bool Rebuild(const std::vector<SetData>& rows, std::int64_t commits);
    // Marks the file as no copy of the store's save (its rows are about to
    // belong to a save being replaced), durably and at once: until the next
    // Rebuild it is never compared with or read back. False (logged) on failure.
    bool Invalidate();
    // Empties the table (the player's data is deleted) and leaves nothing of
    // the old rows in the file, its log, its export or a copy set aside;
    // false when one of them may still hold them.
    bool Clear(std::int64_t commits);
    // Closes the mirror for the rest of the run and removes its file, log,
    // export and the copies set aside (the player's deletion, where Clear
    // failed); answers those that stay (the database's companions count as it).
    std::vector<std::string> Remove();
    // The store's count of commits the table holds the state of; 0 when not known.
    std::int64_t Commits();
    // Every typed row as written last (main thread; what the writer has not
    // applied yet is not there). For a store whose files were both lost.
    std::vector<SetData> ReadAll();

    // True (the upsert of one statement) for 3.24 and later; "3.23.1", "3" and
    // texts that do not parse answer false.
    static bool SupportsUpsert(std::string_view versionText);

  private:
    struct Statements;
    // What a run of records leaves to write: one record per key, in key order.
    struct Plan {
        void Make(const std::vector<SetData>& records);
        std::vector<std::pair<std::string_view, std::size_t>> byKey;  // key, record index
        std::vector<const SetData*> sets;
        std::vector<const SetData*> deletes;
    };
    bool ApplyBatch(const std::vector<SetData>& batch, std::string& error);
    bool RebuildLocked(const std::vector<SetData>& rows, std::int64_t commits);
    static bool WriteCommits(Statements& statements, std::int64_t commits, std::string& error);
    // Inside the caller's transaction; false with the engine's message.
    static bool Write(sqlite3* db, Statements& statements, const Plan& plan, std::string& error);
    void WriteExport();
    // The mirror's copies beside its database: the export and the files set aside.
    std::vector<std::string> Copies() const;

    std::string databasePath_;
    std::string exportPath_;
    sqlite3* mainConnection_ = nullptr;    // main thread
    sqlite3* writerConnection_ = nullptr;  // whichever thread runs the passes
    ConcurrentLinkedQueue<SetData> _dataQueue;
    std::atomic<std::size_t> pending_{0};
    std::atomic<bool> ifUpLoad_{false};
    std::unique_ptr<Statements> writerStatements_;  // of writerConnection_
    bool needsRebuild_ = false;
    std::mutex passLock_;         // one pass or one rebuild at a time
    std::vector<SetData> batch_;  // the writer's; reused between passes
    Plan plan_;                   // the writer's, of batch_
};

class SqliteHelper : public MonoSingleton<SqliteHelper> {
  public:
    // True until Init finds a database engine of version 3.24 or later.
    static inline bool ifLowSqVersion = true;

    void Init() override;

    // Queue one write for the mirror (any thread), with the store's count of
    // commits after it (0: not known). An empty string is queued (it clears
    // the value); an empty byte array queues nothing.
    void SetBoolThread(const std::string& key, bool value, std::int64_t commit = 0);
    void SetIntThread(const std::string& key, int value, std::int64_t commit = 0);
    void SetLongThread(const std::string& key, std::int64_t value, std::int64_t commit = 0);
    void SetFloatThread(const std::string& key, float value, std::int64_t commit = 0);
    void SetDoubleThread(const std::string& key, double value, std::int64_t commit = 0);
    void SetStringThread(const std::string& key, const std::string& value, std::int64_t commit = 0);
    void SetBytesThread(const std::string& key, const std::vector<std::uint8_t>& value);
    void DeleteForKeyThread(const std::string& key, std::int64_t commit = 0);
    void TriggerUpLoad();

    // Stops the writer: it drains what is queued once more, then ends and is
    // joined. Idempotent; the framework's quit calls it after the quit's own
    // writes, and destruction calls it for a run that ends without a quit.
    void StopWriter();

    SqliteMirror* Mirror() { return mirror_.get(); }

  protected:
    void OnDestroy() override;

  private:
    void WriterLoop();

    std::unique_ptr<SqliteMirror> mirror_;
    std::thread writer_;
    std::atomic<bool> _threadExitFlag{false};
    std::mutex wakeLock_;  // guards the wait of the writer
    std::condition_variable wake_;
};

}  // namespace GameFrameWork::Sqlite
