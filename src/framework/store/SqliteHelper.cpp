#include "framework/store/SqliteHelper.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/Application.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "framework/Extensions.h"

namespace GameFrameWork::Sqlite {

namespace {

constexpr const char* kTable = "VNBaseTable";

// Clustered on the key (no separate rowid tree): one tree per write instead of two.
constexpr const char* kCreateTable =
    "CREATE TABLE VNBaseTable (\"key\" TEXT PRIMARY KEY, \"TYPE\" INTEGER, "
    "\"INTEGER\" INTEGER DEFAULT(0), \"REAL\" REAL DEFAULT(0), \"TEXT\" TEXT, \"BLOB\" BLOB) "
    "WITHOUT ROWID";

// Rows per statement of the batch: one statement over many rows saves the
// engine's per-statement work; 100 rows of 6 values stay under the 999
// variables older engines allow.
constexpr size_t kRowsPerStatement = 100;
constexpr int kColumns = 6;  // key, TYPE, INTEGER, REAL, TEXT, BLOB

// The upsert of `rows` rows; row r's values are ?(6r+1) ... ?(6r+6).
std::string UpsertSql(size_t rows) {
    std::string sql =
        "INSERT INTO VNBaseTable (\"key\", \"TYPE\", \"INTEGER\", \"REAL\", \"TEXT\", \"BLOB\") "
        "VALUES ";
    for (size_t r = 0; r < rows; ++r) {
        sql += r ? ",(" : "(";
        for (int c = 1; c <= kColumns; ++c) {
            sql += c > 1 ? ",?" : "?";
            sql += std::to_string(r * kColumns + c);
        }
        sql += ')';
    }
    sql +=
        " ON CONFLICT(\"key\") DO UPDATE SET \"TYPE\" = excluded.\"TYPE\", \"INTEGER\" = "
        "excluded.\"INTEGER\", \"REAL\" = excluded.\"REAL\", \"TEXT\" = excluded.\"TEXT\", "
        "\"BLOB\" = excluded.\"BLOB\"";
    return sql;
}

// The delete of `rows` keys, ?1 ... ?rows.
std::string DeleteSql(size_t rows) {
    std::string sql = "DELETE FROM VNBaseTable WHERE \"key\" IN (";
    for (size_t r = 1; r <= rows; ++r) {
        sql += r > 1 ? ",?" : "?";
        sql += std::to_string(r);
    }
    return sql + ")";
}

// The store's count of commits the table follows; a table of its own, so that
// the one of values keeps its columns (an older file gains it at open).
constexpr const char* kCreateState =
    "CREATE TABLE IF NOT EXISTS VNMirrorState (\"name\" TEXT PRIMARY KEY, \"value\" INTEGER) "
    "WITHOUT ROWID";
constexpr const char* kWriteCommits =
    "INSERT OR REPLACE INTO VNMirrorState (\"name\", \"value\") VALUES ('commits', ?1)";

constexpr const char* kUpdate =
    "UPDATE VNBaseTable SET \"TYPE\" = ?2, \"INTEGER\" = ?3, \"REAL\" = ?4, \"TEXT\" = ?5, "
    "\"BLOB\" = ?6 WHERE \"key\" = ?1";

// Inserts only when the update before it changed no row.
constexpr const char* kInsertIfUnchanged =
    "INSERT INTO VNBaseTable (\"key\", \"TYPE\", \"INTEGER\", \"REAL\", \"TEXT\", \"BLOB\") "
    "SELECT ?1, ?2, ?3, ?4, ?5, ?6 WHERE (SELECT changes()) = 0";

// A prepared statement, finalised on every path.
class Statement {
  public:
    Statement(sqlite3* db, const std::string& sql) : db_(db) {
        rc_ = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()),
                                 SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return rc_ == SQLITE_OK && stmt_; }
    sqlite3_stmt* Get() const { return stmt_; }
    // Parameters count from 1; texts and blobs must live until Run.
    void BindText(int i, const std::string& text) {
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    void BindInt64(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    void BindDouble(int i, double v) { sqlite3_bind_double(stmt_, i, v); }
    void BindBlob(int i, const std::vector<std::uint8_t>& bytes) {
        // An empty array is stored as the empty string, as the other columns' blanks.
        if (bytes.empty())
            sqlite3_bind_text(stmt_, i, "", 0, SQLITE_STATIC);
        else
            sqlite3_bind_blob(stmt_, i, bytes.data(), static_cast<int>(bytes.size()),
                              SQLITE_STATIC);
    }
    // Runs to completion, then is ready for the next use; false with the
    // engine's message on failure.
    bool Run(std::string& error) {
        if (!Ok()) {
            error = sqlite3_errmsg(db_);
            return false;
        }
        int rc;
        while ((rc = sqlite3_step(stmt_)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return rc == SQLITE_DONE;
    }

  private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    int rc_;
};

// Binds a set record as row `row` of an upsert (or as the one row of the
// update and the insert).
void BindRow(Statement& s, size_t row, const SetData& data) {
    std::int64_t integer = 0;
    double real = 0;
    switch (data.Type) {
        case SetType::BOOL:
            integer = data.DataBool ? 1 : 0;
            break;
        case SetType::INT:
            integer = data.DataInt;
            break;
        case SetType::LONG:
            integer = data.DataLong;
            break;
        case SetType::FLOAT:
            real = data.DataFloat;
            break;
        case SetType::DOUBLE:
            real = data.DataDouble;
            break;
        default:
            break;
    }
    static const std::string empty;
    static const std::vector<std::uint8_t> noBytes;
    const int first = static_cast<int>(row) * kColumns + 1;
    s.BindText(first, data.Key);
    s.BindInt64(first + 1, static_cast<int>(data.Type));
    s.BindInt64(first + 2, integer);
    s.BindDouble(first + 3, real);
    s.BindText(first + 4, data.Type == SetType::TEXT ? data.DataText : empty);
    s.BindBlob(first + 5, data.Type == SetType::BLOB ? data.DataBlob : noBytes);
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return false;
    }
    return true;
}

sqlite3* OpenConnection(const std::string& path) {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db,
                        // each connection is used by one thread only
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        engine::Log::Error(std::string("SqliteHelper open: ") +
                           (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    // Per connection: a commit survives a killed process; the disk is flushed at checkpoints.
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    return db;
}

std::string Base64(const void* data, size_t size) {
    if (size == 0) return {};
    std::string out(4 * ((size + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            static_cast<const unsigned char*>(data), static_cast<int>(size));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

}  // namespace

// ---- SqliteMirror

// The statements of one connection, prepared once.
struct SqliteMirror::Statements {
    explicit Statements(sqlite3* db)
        : upsert(db, UpsertSql(1)),
          upsertMany(db, UpsertSql(kRowsPerStatement)),
          update(db, kUpdate),
          insert(db, kInsertIfUnchanged),
          del(db, DeleteSql(1)),
          delMany(db, DeleteSql(kRowsPerStatement)),
          commits(db, kWriteCommits) {}
    Statement upsert, upsertMany, update, insert, del, delMany, commits;
};

void SqliteMirror::Plan::Make(const std::vector<SetData>& records) {
    // Every record sets or deletes its whole row, so of the records of one key
    // only the last one that applies decides the row: the others are skipped,
    // the end state is that of applying all in order.
    byKey.clear();
    for (size_t i = 0; i < records.size(); ++i) {
        const int code = static_cast<int>(records[i].Type);
        if (code >= 1 && code <= 8) byKey.emplace_back(records[i].Key, i);
    }
    // In key order, ties in queue order: the table's pages are then visited
    // once each, in turn, and the last record of a key ends its run. A merge
    // sort: queued keys often come in runs that send a quicksort to its slow path.
    std::stable_sort(byKey.begin(), byKey.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    sets.clear();
    deletes.clear();
    for (size_t i = 0; i < byKey.size(); ++i) {
        if (i + 1 < byKey.size() && byKey[i + 1].first == byKey[i].first) continue;
        const SetData& data = records[byKey[i].second];
        (data.Type == SetType::DELETE ? deletes : sets).push_back(&data);
    }
}

namespace {

// Runs `many` over each full run of kRowsPerStatement records, and `one` over the rest.
template <class Bind>
bool RunInChunks(const std::vector<const SetData*>& records, Statement& many, Statement& one,
                 Bind bind, std::string& error) {
    size_t done = 0;
    for (; records.size() - done >= kRowsPerStatement; done += kRowsPerStatement) {
        for (size_t r = 0; r < kRowsPerStatement; ++r) bind(many, r, *records[done + r]);
        if (!many.Run(error)) return false;
    }
    for (; done < records.size(); ++done) {
        bind(one, 0, *records[done]);
        if (!one.Run(error)) return false;
    }
    return true;
}

}  // namespace

namespace {

// Whether the file opens as a sound database (a new file does); else why not.
bool Sound(sqlite3* db, std::string& reason) {
    Statement check(db, "PRAGMA quick_check");
    if (!check.Ok() || sqlite3_step(check.Get()) != SQLITE_ROW) {
        reason = sqlite3_errmsg(db);
        return false;
    }
    reason = ColumnText(check.Get(), 0);
    return reason == "ok";
}

void SetAside(const std::string& path) {
    for (const char* suffix : {"", "-wal"})
        engine::Files::MoveAside(path + suffix, path + ".bad" + suffix);
    engine::Files::Remove(path + "-shm");
}

}  // namespace

SqliteMirror::SqliteMirror(std::string databasePath, std::string exportPath)
    : databasePath_(std::move(databasePath)), exportPath_(std::move(exportPath)) {
    engine::Files::CreateDirectories(engine::Files::DirectoryName(databasePath_));
    // Every value is in clear here: a file made readable by others is closed to them.
    engine::Files::MakePrivate(engine::Files::DirectoryName(databasePath_));
    for (const char* suffix : {"", "-wal", "-shm"})
        engine::Files::MakePrivate(databasePath_ + suffix);
    engine::Files::MakePrivate(exportPath_);
    mainConnection_ = OpenConnection(databasePath_);
    std::string reason;
    if (mainConnection_ && !Sound(mainConnection_, reason)) {
        // A damaged mirror is rebuilt from the store; the old file is kept for a person.
        engine::Log::Error("SqliteHelper: " + databasePath_ + " is damaged (" +
                           reason.substr(0, 200) + "); set aside as .bad, rebuilt");
        sqlite3_close(mainConnection_);
        SetAside(databasePath_);
        mainConnection_ = OpenConnection(databasePath_);
    }
    if (!mainConnection_) return;
    SqliteHelper::ifLowSqVersion = !SupportsUpsert(sqlite3_libversion());

    std::string error;
    // WAL: the writer's commits never block a reader and survive a crash whole.
    if (!Exec(mainConnection_, "PRAGMA journal_mode=WAL", error))
        engine::Log::Error("SqliteHelper journal: " + error);
    Statement count(mainConnection_,
                    "SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?1");
    const std::string table = kTable;
    count.BindText(1, table);
    bool exists = count.Ok() && sqlite3_step(count.Get()) == SQLITE_ROW &&
                  sqlite3_column_int(count.Get(), 0) > 0;
    if ((!exists && !Exec(mainConnection_, kCreateTable, error)) ||
        !Exec(mainConnection_, kCreateState, error)) {
        engine::Log::Error("SqliteHelper create table: " + error);
        sqlite3_close(mainConnection_);
        mainConnection_ = nullptr;
        return;
    }
    // The file's user version is 0 until it has been filled from the store once.
    Statement version(mainConnection_, "PRAGMA user_version");
    needsRebuild_ = !version.Ok() || sqlite3_step(version.Get()) != SQLITE_ROW ||
                    sqlite3_column_int(version.Get(), 0) == 0;
    writerConnection_ = OpenConnection(databasePath_);
    if (!writerConnection_) {
        sqlite3_close(mainConnection_);
        mainConnection_ = nullptr;
        return;
    }
    writerStatements_ = std::make_unique<Statements>(writerConnection_);
}

SqliteMirror::~SqliteMirror() {
    writerStatements_.reset();
    sqlite3_close(writerConnection_);
    sqlite3_close(mainConnection_);
}

bool SqliteMirror::Rebuild(const std::vector<SetData>& rows, std::int64_t commits) {
    if (!mainConnection_) return false;
    std::lock_guard pass(passLock_);
    return RebuildLocked(rows, commits);
}

bool SqliteMirror::RebuildLocked(const std::vector<SetData>& rows, std::int64_t commits) {
    // Queued before the rows were read: the rows hold what they wrote.
    SetData dropped;
    while (_dataQueue.TryDequeue(dropped)) --pending_;
    Statements statements(mainConnection_);
    Plan plan;
    plan.Make(rows);
    std::string error;
    bool ok = Exec(mainConnection_, "BEGIN IMMEDIATE", error) &&
              Exec(mainConnection_, "DELETE FROM VNBaseTable", error) &&
              Write(mainConnection_, statements, plan, error) &&
              WriteCommits(statements, commits, error);
    ok = ok && Exec(mainConnection_, "PRAGMA user_version=1", error) &&
         Exec(mainConnection_, "COMMIT", error);
    if (!ok) {
        std::string ignored;
        Exec(mainConnection_, "ROLLBACK", ignored);
        engine::Log::Error("SqliteHelper rebuild: " + error);
        return false;
    }
    needsRebuild_ = false;
    engine::Log::Info("SqliteHelper: mirror rebuilt from the store, " +
                      std::to_string(rows.size()) + " rows");
    return true;
}

bool SqliteMirror::Invalidate() {
    if (!mainConnection_) return false;
    std::lock_guard pass(passLock_);
    std::string error;
    if (!Exec(mainConnection_, "PRAGMA user_version=0", error)) {
        engine::Log::Error("SqliteHelper invalidate: " + error);
        return false;
    }
    needsRebuild_ = true;
    return true;
}

bool SqliteMirror::Clear(std::int64_t commits) {
    if (!mainConnection_) return false;
    std::lock_guard pass(passLock_);
    std::string error;
    // The file is written anew without the old rows (free pages keep old
    // values otherwise), and the log that still holds the old pages is folded
    // in and cut to nothing.
    bool ok = RebuildLocked({}, commits) && Exec(mainConnection_, "VACUUM", error) &&
              Exec(mainConnection_, "PRAGMA wal_checkpoint(TRUNCATE)", error);
    if (!ok && !error.empty()) engine::Log::Error("SqliteHelper clear: " + error);
    for (const std::string& path : Copies()) ok = engine::Files::Remove(path) && ok;
    return ok;
}

std::vector<std::string> SqliteMirror::Copies() const {
    return {exportPath_, databasePath_ + ".bad", databasePath_ + ".bad-wal"};
}

std::vector<std::string> SqliteMirror::Remove() {
    std::lock_guard pass(passLock_);
    writerStatements_.reset();
    sqlite3_close(writerConnection_);
    sqlite3_close(mainConnection_);
    writerConnection_ = nullptr;
    mainConnection_ = nullptr;
    SetData dropped;
    while (_dataQueue.TryDequeue(dropped)) --pending_;
    std::vector<std::string> left;
    bool database = true;
    for (const char* suffix : {"", "-wal", "-shm"})
        database = engine::Files::Remove(databasePath_ + suffix) && database;
    if (!database) left.push_back(databasePath_);
    for (const std::string& path : Copies())
        if (!engine::Files::Remove(path)) left.push_back(path);
    return left;
}

std::int64_t SqliteMirror::Commits() {
    if (!mainConnection_) return 0;
    Statement read(mainConnection_,
                   "SELECT \"value\" FROM VNMirrorState WHERE \"name\" = 'commits'");
    return read.Ok() && sqlite3_step(read.Get()) == SQLITE_ROW ? sqlite3_column_int64(read.Get(), 0)
                                                               : 0;
}

std::vector<SetData> SqliteMirror::ReadAll() {
    std::vector<SetData> rows;
    if (!mainConnection_) return rows;
    Statement all(mainConnection_,
                  "SELECT \"key\", \"TYPE\", \"INTEGER\", \"REAL\", \"TEXT\" FROM VNBaseTable");
    if (!all.Ok()) {
        engine::Log::Error(std::string("SqliteHelper read: ") + sqlite3_errmsg(mainConnection_));
        return rows;
    }
    while (sqlite3_step(all.Get()) == SQLITE_ROW) {
        SetData d;
        d.Key = ColumnText(all.Get(), 0);
        d.Type = static_cast<SetType>(sqlite3_column_int(all.Get(), 1));
        const std::int64_t integer = sqlite3_column_int64(all.Get(), 2);
        const double real = sqlite3_column_double(all.Get(), 3);
        switch (d.Type) {
            case SetType::BOOL:
                d.DataBool = integer != 0;
                break;
            case SetType::INT:
                d.DataInt = static_cast<int>(integer);
                break;
            case SetType::LONG:
                d.DataLong = integer;
                break;
            case SetType::FLOAT:
                d.DataFloat = static_cast<float>(real);
                break;
            case SetType::DOUBLE:
                d.DataDouble = real;
                break;
            case SetType::TEXT:
                d.DataText = ColumnText(all.Get(), 4);
                break;
            default:
                continue;  // blobs and deletions are no values of the store
        }
        rows.push_back(std::move(d));
    }
    return rows;
}

void SqliteMirror::Enqueue(SetData data) {
    if (!IsOpen()) return;
    ++pending_;
    _dataQueue.Enqueue(std::move(data));
}

bool SqliteMirror::SupportsUpsert(std::string_view versionText) {
    std::vector<std::string> parts = Extensions::StringSplitRemoveEmptyEntries(versionText, {"."});
    if (parts.size() < 2) return false;
    int major = 0;
    Extensions::IntTryParse(parts[0], major);
    if (major > 3) return true;
    if (major < 3) return false;
    int minor = 0;
    Extensions::IntTryParse(parts[1], minor);
    return minor > 23;
}

PassResult SqliteMirror::RunPass() {
    std::lock_guard pass(passLock_);
    if (!writerConnection_) return PassResult::Idle;  // closed, or removed meanwhile
    batch_.clear();
    SetData item;
    while (_dataQueue.TryDequeue(item)) {
        batch_.push_back(std::move(item));
        --pending_;
    }
    PassResult result = PassResult::Idle;
    if (!batch_.empty()) {
        std::string error;
        if (ApplyBatch(batch_, error)) {
            result = PassResult::Applied;
        } else {
            engine::Log::Info("");
            engine::Log::Error("SqliteHelper SetThreadRun " + error);
            result = PassResult::Failed;  // the batch is dropped, never retried
        }
        batch_.clear();
    }
    if (ifUpLoad_.exchange(false)) WriteExport();
    return result;
}

bool SqliteMirror::ApplyBatch(const std::vector<SetData>& batch, std::string& error) {
    plan_.Make(batch);
    std::int64_t commits = 0;
    for (const SetData& data : batch) commits = std::max(commits, data.Commit);
    bool ok = Exec(writerConnection_, "BEGIN", error) &&
              Write(writerConnection_, *writerStatements_, plan_, error) &&
              (commits == 0 || WriteCommits(*writerStatements_, commits, error)) &&
              Exec(writerConnection_, "COMMIT", error);
    if (!ok) {
        std::string ignored;
        Exec(writerConnection_, "ROLLBACK", ignored);
    }
    return ok;
}

bool SqliteMirror::WriteCommits(Statements& statements, std::int64_t commits, std::string& error) {
    statements.commits.BindInt64(1, commits);
    return statements.commits.Run(error);
}

bool SqliteMirror::Write(sqlite3* db, Statements& statements, const Plan& plan,
                         std::string& error) {
    auto bindKey = [](Statement& s, size_t row, const SetData& data) {
        s.BindText(static_cast<int>(row) + 1, data.Key);
    };
    if (!RunInChunks(plan.deletes, statements.delMany, statements.del, bindKey, error))
        return false;
    if (!SqliteHelper::ifLowSqVersion)
        return RunInChunks(plan.sets, statements.upsertMany, statements.upsert, BindRow, error);
    for (const SetData* data : plan.sets) {
        BindRow(statements.update, 0, *data);
        if (!statements.update.Run(error)) return false;
        if (sqlite3_changes(db) == 1) continue;
        BindRow(statements.insert, 0, *data);
        if (!statements.insert.Run(error)) return false;
    }
    return true;
}

void SqliteMirror::WriteExport() {
    Statement rows(writerConnection_,
                   "SELECT \"key\", \"TYPE\", \"INTEGER\", \"REAL\", \"TEXT\", \"BLOB\" FROM "
                   "VNBaseTable");
    if (!rows.Ok()) {
        engine::Log::Error(std::string("SqliteHelper export: ") +
                           sqlite3_errmsg(writerConnection_));
        return;
    }
    std::string text;
    while (sqlite3_step(rows.Get()) == SQLITE_ROW) {
        int code = sqlite3_column_int(rows.Get(), 1);
        std::string value;
        if (code >= 1 && code <= 3) {
            value = ColumnText(rows.Get(), 2);
        } else if (code == 4 || code == 5) {
            value = ColumnText(rows.Get(), 3);
        } else if (code == 6) {
            std::string utf8 = ColumnText(rows.Get(), 4);
            value = Base64(utf8.data(), utf8.size());
        } else if (code == 7) {
            value = Base64(sqlite3_column_blob(rows.Get(), 5),
                           static_cast<size_t>(sqlite3_column_bytes(rows.Get(), 5)));
        }
        text += ColumnText(rows.Get(), 0);
        text += '#';
        text += std::to_string(code);
        text += '#';
        text += value;
        text += '#';
    }
    if (!engine::Files::WriteAtomic(exportPath_, text))
        engine::Log::Error("SqliteHelper export not written: " + exportPath_);
}

// ---- SqliteHelper

void SqliteHelper::Init() {
    using engine::Files::Combine;
    std::string folder = Combine(engine::Application::PersistentDataPath(), "VNSQLite");
    mirror_ = std::make_unique<SqliteMirror>(Combine(folder, "VNSQLite.db"),
                                             Combine(folder, "SqliteExport.dat"));
    if (!mirror_->IsOpen()) {
        engine::Log::Error("SqliteHelper: the mirror is off for this run");
        return;
    }
    writer_ = std::thread([this] { WriterLoop(); });
}

void SqliteHelper::WriterLoop() {
    while (!_threadExitFlag.load()) {
        mirror_->RunPass();
        std::unique_lock lock(wakeLock_);
        wake_.wait_for(lock, std::chrono::milliseconds(500),
                       [this] { return _threadExitFlag.load(); });
    }
    mirror_->RunPass();  // what was queued before the stop still reaches the file
}

void SqliteHelper::StopWriter() {
    {
        std::lock_guard lock(wakeLock_);
        _threadExitFlag = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

void SqliteHelper::OnDestroy() {
    StopWriter();
    MonoSingleton<SqliteHelper>::OnDestroy();
}

namespace {
SetData Make(SetType type, const std::string& key, std::int64_t commit) {
    SetData d;
    d.Type = type;
    d.Key = key;
    d.Commit = commit;
    return d;
}
}  // namespace

void SqliteHelper::SetBoolThread(const std::string& key, bool value, std::int64_t commit) {
    if (!mirror_) return;
    SetData d = Make(SetType::BOOL, key, commit);
    d.DataBool = value;
    mirror_->Enqueue(std::move(d));
}
void SqliteHelper::SetIntThread(const std::string& key, int value, std::int64_t commit) {
    if (!mirror_) return;
    SetData d = Make(SetType::INT, key, commit);
    d.DataInt = value;
    mirror_->Enqueue(std::move(d));
}
void SqliteHelper::SetLongThread(const std::string& key, std::int64_t value, std::int64_t commit) {
    if (!mirror_) return;
    SetData d = Make(SetType::LONG, key, commit);
    d.DataLong = value;
    mirror_->Enqueue(std::move(d));
}
void SqliteHelper::SetFloatThread(const std::string& key, float value, std::int64_t commit) {
    if (!mirror_) return;
    SetData d = Make(SetType::FLOAT, key, commit);
    d.DataFloat = value;
    mirror_->Enqueue(std::move(d));
}
void SqliteHelper::SetDoubleThread(const std::string& key, double value, std::int64_t commit) {
    if (!mirror_) return;
    SetData d = Make(SetType::DOUBLE, key, commit);
    d.DataDouble = value;
    mirror_->Enqueue(std::move(d));
}
// An empty string is queued too: it is the value that clears the key.
void SqliteHelper::SetStringThread(const std::string& key, const std::string& value,
                                   std::int64_t commit) {
    if (!mirror_) return;
    SetData d = Make(SetType::TEXT, key, commit);
    d.DataText = value;
    mirror_->Enqueue(std::move(d));
}
void SqliteHelper::SetBytesThread(const std::string& key, const std::vector<std::uint8_t>& value) {
    if (!mirror_ || value.empty()) return;
    SetData d = Make(SetType::BLOB, key, 0);
    d.DataBlob = value;
    mirror_->Enqueue(std::move(d));
}
void SqliteHelper::DeleteForKeyThread(const std::string& key, std::int64_t commit) {
    if (!mirror_) return;
    mirror_->Enqueue(Make(SetType::DELETE, key, commit));
}
void SqliteHelper::TriggerUpLoad() {
    if (mirror_) mirror_->TriggerUpLoad();
}

}  // namespace GameFrameWork::Sqlite
