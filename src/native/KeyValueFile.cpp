#include "native/KeyValueFile.h"

// Sections: file helpers | checksum files | connection and statements |
// the whole-store check | snapshots | open and close | reads and writes

#include <fcntl.h>
#include <openssl/evp.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>

#include "engine/Files.h"
#include "engine/Log.h"
#include "native/KeyValueFileLock.h"
#include "native/ValueCipher.h"

namespace native {

namespace {

// Header fields that mark a file as one of our stores, and its format.
constexpr int kApplicationId = 0x766e6b76;  // "vnkv"
constexpr int kFormat = 2;
constexpr const char* kCheckPlain = "vnkv-check";

// ---- File helpers

void SyncFolderOf(const std::string& path) {
    int fd = ::open(engine::Files::DirectoryName(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool SyncFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Moves a file in by one rename, flushed, so a cut leaves the old or the new file.
bool RenameIn(const std::string& from, const std::string& to) {
    if (!SyncFile(from) || !engine::Files::Rename(from, to)) return false;
    SyncFolderOf(to);
    return true;
}

// The companions SQLite keeps beside a data file.
void RemoveCompanions(const std::string& data) {
    engine::Files::Remove(data + "-wal");
    engine::Files::Remove(data + "-shm");
}

// Temporary files of `path` a cut run left: ours (".tmp", a snapshot's with
// what SQLite keeps beside it while it is marked, or a copy's with the atomic
// writer's of it) and the atomic writer's of `path`.
void RemoveLeftovers(const std::string& path) {
    const std::string temp = path + ".tmp";
    engine::Files::Remove(temp);
    engine::Files::Remove(temp + "-journal");
    RemoveCompanions(temp);
    engine::Files::RemoveCutWrites(temp);
    engine::Files::RemoveCutWrites(path);
}

// Damaged files are kept for a person to look at; only the player's deletion
// (Clear) removes them.
void SetAside(const std::string& path) {
    if (!path.empty()) engine::Files::MoveAside(path, path + ".bad");
}

void SetAsideData(const std::string& data) {
    SetAside(data);
    engine::Files::MoveAside(data + "-wal", data + ".bad-wal");
    engine::Files::Remove(data + "-shm");
}

// ---- Checksum files

struct Checksum {
    bool live = false;  // the live store's: no hash
    std::uint64_t size = 0;
    std::string sha256;
};

std::string Hex(const unsigned char* bytes, size_t n) {
    static const char* digits = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 15];
    }
    return out;
}

std::optional<Checksum> DigestFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    bool ok = ctx && EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) == 1;
    std::vector<unsigned char> buffer(64 * 1024);
    Checksum c;
    while (ok) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0) ok = false;
        if (n <= 0) break;
        EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<size_t>(n));
        c.size += static_cast<std::uint64_t>(n);
    }
    ::close(fd);
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!ok || EVP_DigestFinal_ex(ctx.get(), md, &len) != 1) return std::nullopt;
    c.sha256 = Hex(md, len);
    return c;
}

std::string ChecksumText(const Checksum& c) {
    if (c.live) return "vnkv-crc 2\nlive\n";
    return "vnkv-crc 2\nsize " + std::to_string(c.size) + "\nsha256 " + c.sha256 + "\n";
}

std::optional<Checksum> ReadChecksum(const std::string& path) {
    auto text = engine::Files::ReadText(path);
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    std::string magic, version, field;
    if (!(in >> magic >> version >> field) || magic != "vnkv-crc" || version != "2")
        return std::nullopt;
    Checksum c;
    if (field == "live") {
        c.live = true;
        return c;
    }
    if (field != "size" || !(in >> c.size) || !(in >> field >> c.sha256) || field != "sha256" ||
        c.sha256.size() != 64)
        return std::nullopt;
    return c;
}

bool SameDigest(const Checksum& recorded, const Checksum& actual) {
    return recorded.size == actual.size && recorded.sha256 == actual.sha256;
}

// ---- Connection and statements

using Connection = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;

// A prepared statement, finalised with its owner.
class Statement {
  public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(Statement&& o) noexcept : stmt_(o.stmt_) { o.stmt_ = nullptr; }
    Statement& operator=(Statement&& o) noexcept {
        std::swap(stmt_, o.stmt_);
        return *this;
    }
    explicit operator bool() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }

    // Binds texts and blobs without copying: they must outlive the step.
    void Text(int i, std::string_view s) {
        sqlite3_bind_text(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    void Blob(int i, std::string_view s) {
        sqlite3_bind_blob(stmt_, i, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    int Step() { return sqlite3_step(stmt_); }
    void Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::string_view Column(int i) const {
        const void* p = sqlite3_column_blob(stmt_, i);
        return {static_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(stmt_, i))};
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool Exec(sqlite3* db, const char* sql, std::string* error = nullptr) {
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK && error) *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// One integer answered by a pragma; nothing when the engine fails.
std::optional<std::int64_t> PragmaInt(sqlite3* db, const char* sql) {
    Statement s(db, sql);
    if (!s || s.Step() != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(s.get(), 0);
}

Connection OpenConnection(const std::string& uri, int flags) {
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(uri.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
    Connection db(raw, &sqlite3_close);
    if (rc != SQLITE_OK) return Connection(nullptr, &sqlite3_close);
    // Oversized cells of a damaged page are refused rather than followed.
    Exec(db.get(), "PRAGMA cell_size_check=ON");
    return db;
}

std::string Uri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    if (query) uri += query;
    return uri;
}

// ---- The whole-store check

// Busy: another connection holds the file; Unavailable: it cannot be read
// now (no memory, no access), which says nothing of its content.
enum class Health { Whole, Damaged, OtherWord, Busy, Unavailable };

// What a failed engine call says of the file: damage only when the file
// itself was found wrong.
Health HealthOfError(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Health::Busy;
        case SQLITE_NOMEM:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_FULL:
        case SQLITE_AUTH:
            return Health::Unavailable;
        default:
            return Health::Damaged;
    }
}

Health EngineFailure(sqlite3* db, std::string& reason) {
    reason = sqlite3_errmsg(db);
    return HealthOfError(sqlite3_errcode(db));
}

// Reads the whole store: the engine's check, the format, the check value and
// every value. `reason` says what was wrong. With `unopened` given, values that
// do not open (while the check value does) leave the store whole and are
// listed there by key; without it (a snapshot must open whole) they are damage.
Health Inspect(sqlite3* db, const ValueCipher& cipher, const std::string& storeId,
               std::string& reason, std::vector<std::string>* unopened = nullptr) {
    {
        Statement check(db, "PRAGMA quick_check");
        if (!check || check.Step() != SQLITE_ROW) return EngineFailure(db, reason);
        std::string_view first = check.Column(0);
        if (first != "ok") {
            reason = "engine check: " + std::string(first.substr(0, 200));
            return Health::Damaged;
        }
    }
    if (PragmaInt(db, "PRAGMA application_id") != kApplicationId ||
        PragmaInt(db, "PRAGMA user_version") != kFormat) {
        reason = "not a store file of this format";
        return Health::Damaged;
    }
    bool checkFits = false;
    {
        Statement meta(db, "SELECT value FROM meta WHERE name='check'");
        if (!meta || meta.Step() != SQLITE_ROW) {
            reason = "no check value";
            return Health::Damaged;
        }
        checkFits = cipher.Open(meta.Column(0), storeId + "\ncheck") ==
                    std::optional<std::string>(kCheckPlain);
    }
    Statement all(db, "SELECT key, value FROM kv");
    if (!all) return EngineFailure(db, reason);
    std::size_t opened = 0, failed = 0;
    std::string context, previous;
    int rc;
    while ((rc = all.Step()) == SQLITE_ROW) {
        // A damaged key out of its place hides the keys after it from lookups,
        // which the engine's quick check does not see: the scan must ascend.
        if (opened + failed > 0 && all.Column(0) <= std::string_view(previous)) {
            reason = "keys out of order";
            return Health::Damaged;
        }
        previous = all.Column(0);
        context = storeId;
        context += '\n';
        context += all.Column(0);
        if (cipher.Open(all.Column(1), context)) {
            ++opened;
        } else {
            ++failed;
            if (unopened) unopened->emplace_back(all.Column(0));
        }
    }
    if (rc != SQLITE_DONE) return EngineFailure(db, reason);
    if (!checkFits && opened == 0) {
        reason = "the check value does not open";
        return Health::OtherWord;
    }
    if (!checkFits) {
        reason = "the check value is damaged";
        return Health::Damaged;
    }
    if (failed > 0 && !unopened) {
        reason = std::to_string(failed) + " values do not open";
        return Health::Damaged;
    }
    return Health::Whole;
}

// A snapshot (legacy journal, no companions) opened without writing anything beside it.
// An empty `checksum`: the whole-store check alone decides.
Health InspectSnapshot(const std::string& data, const std::string& checksum,
                       const ValueCipher& cipher, const std::string& storeId, std::string& reason) {
    if (!checksum.empty()) {
        std::optional<Checksum> recorded = ReadChecksum(checksum);
        std::optional<Checksum> actual = DigestFile(data);
        if (!recorded || recorded->live || !actual || !SameDigest(*recorded, *actual)) {
            reason = "does not match its checksum";
            return Health::Damaged;
        }
    }
    Connection db = OpenConnection(Uri(data, "?immutable=1"), SQLITE_OPEN_READONLY);
    if (!db) {
        reason = "does not open";
        return Health::Damaged;
    }
    return Inspect(db.get(), cipher, storeId, reason);
}

// Where a snapshot comes from: the count of commits it was taken at and the
// generation of the store it was taken from.
struct TakenAt {
    std::int64_t commits = 0;
    std::string source;  // "" in snapshots of earlier builds
};

// Where a snapshot that passed its checks comes from; nothing when it does not open.
std::optional<TakenAt> TakenAtOf(const std::string& snapshot) {
    Connection db = OpenConnection(Uri(snapshot, "?immutable=1"), SQLITE_OPEN_READONLY);
    if (!db) return std::nullopt;
    std::optional<std::int64_t> commits =
        PragmaInt(db.get(), "SELECT value FROM meta WHERE name='commits'");
    if (!commits) return std::nullopt;
    TakenAt taken{*commits, {}};
    Statement source(db.get(), "SELECT value FROM meta WHERE name='source'");
    if (source && source.Step() == SQLITE_ROW) taken.source = std::string(source.Column(0));
    return taken;
}

// The count of commits a whole snapshot was taken at; nothing when it is not whole.
std::optional<std::int64_t> SnapshotCommits(const std::string& data, const ValueCipher& cipher,
                                            const std::string& storeId) {
    std::string reason;
    if (!engine::Files::Exists(data) ||
        InspectSnapshot(data, {}, cipher, storeId, reason) != Health::Whole)
        return std::nullopt;
    const std::optional<TakenAt> taken = TakenAtOf(data);
    if (!taken) return std::nullopt;
    return taken->commits;
}

// Puts a copy of `from` in the data file's place; the old file's log goes with it.
bool CopyInPlace(const std::string& from, const std::string& data) {
    const std::string temp = data + ".tmp";
    auto bytes = engine::Files::ReadBytes(from);
    RemoveCompanions(data);
    return bytes &&
           engine::Files::WriteAtomic(
               temp,
               std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())) &&
           RenameIn(temp, data);
}

// ---- Values set aside

// A key for a log line: printable and short (a damaged key may be anything).
std::string Printable(std::string_view key) {
    std::string out;
    for (char c : key.substr(0, 60))
        out += (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7e) ? '?'
                                                                                              : c;
    return out;
}

// Values that do not open (a key a newer game wrote, one damaged cell) move
// to the "aside" table, kept for a person to look at; the rest of the store
// stays. Where the backup holds a value of the key that opens, it takes the
// key's place. False when the store could not be changed.
bool SetAsideValues(sqlite3* db, const std::vector<std::string>& keys, const std::string& backup,
                    const ValueCipher& cipher, const std::string& storeId) {
    Connection from(nullptr, &sqlite3_close);
    if (!backup.empty() && engine::Files::Exists(backup))
        from = OpenConnection(Uri(backup, "?immutable=1"), SQLITE_OPEN_READONLY);
    Statement fromGet;
    if (from) fromGet = Statement(from.get(), "SELECT value FROM kv WHERE key=?1");
    std::string error;
    if (!Exec(db, "BEGIN", &error) ||
        !Exec(db,
              "CREATE TABLE IF NOT EXISTS aside(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT "
              "NULL) WITHOUT ROWID",
              &error)) {
        Exec(db, "ROLLBACK");
        engine::Log::Error("mmkv values of " + storeId + " could not be set aside: " + error);
        return false;
    }
    Statement keep(
        db, "INSERT OR REPLACE INTO aside(key, value) SELECT key, value FROM kv WHERE key=?1");
    Statement drop(db, "DELETE FROM kv WHERE key=?1");
    Statement put(db, "INSERT INTO kv(key, value) VALUES(?1, ?2)");
    bool ok = keep && drop && put;
    for (const std::string& key : keys) {
        if (!ok) break;
        keep.Text(1, key);
        drop.Text(1, key);
        ok = keep.Step() == SQLITE_DONE && drop.Step() == SQLITE_DONE;
        keep.Reset();
        drop.Reset();
        std::string taken;
        if (ok && fromGet) {
            fromGet.Text(1, key);
            if (fromGet.Step() == SQLITE_ROW &&
                cipher.Open(fromGet.Column(0), storeId + "\n" + key))
                taken = std::string(fromGet.Column(0));
            fromGet.Reset();
        }
        if (ok && !taken.empty()) {
            put.Text(1, key);
            put.Blob(2, taken);
            ok = put.Step() == SQLITE_DONE;
            put.Reset();
        }
        engine::Log::Error(
            "mmkv value of \"" + Printable(key) + "\" in store " + storeId +
            " does not open; set aside, " +
            (taken.empty() ? "the key reads its default" : "the backup's value takes its place") +
            "; the rest of the store is kept");
    }
    if (!ok) error = sqlite3_errmsg(db);
    if (!ok || !Exec(db, "COMMIT", &error)) {
        Exec(db, "ROLLBACK");
        engine::Log::Error("mmkv values of " + storeId + " could not be set aside: " + error);
        return false;
    }
    return true;
}

// Whether its owner took the write bit off the path: the user's word that
// it is to be read only, which holds for root too (root writes through it).
bool MadeReadOnly(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

// Why the store's files cannot be written in place, or "" when they can.
// Asked before anything is opened, so that an intact store the user may only
// read is never taken for a damaged one.
std::string WhyUnwritable(const StoreFiles& files) {
    const std::string folder = engine::Files::DirectoryName(files.data);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "its folder " + folder + " cannot be written: " + std::strerror(errno);
    if (MadeReadOnly(folder)) return "its folder " + folder + " is read-only";
    for (const std::string& path : {files.data, files.data + "-wal"}) {
        if (!engine::Files::Exists(path)) continue;
        if (::access(path.c_str(), R_OK | W_OK) != 0)
            return engine::Files::FileName(path) + " cannot be written: " + std::strerror(errno);
        if (MadeReadOnly(path)) return engine::Files::FileName(path) + " is read-only";
    }
    return "";
}

// Gives the store (or a snapshot of it) a generation of its own; "" when it could not.
std::string NewGeneration(sqlite3* db) {
    std::random_device random;
    char text[40];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", random(), random(), random(), random());
    Statement write(db,
                    "INSERT INTO meta(name, value) VALUES('generation', ?1) "
                    "ON CONFLICT(name) DO UPDATE SET value=excluded.value");
    if (!write) return "";
    write.Text(1, text);
    return write.Step() == SQLITE_DONE ? text : "";
}

// ---- Snapshots

// Writes a self-contained copy of the open store at `target` (legacy journal
// mode, so it is one file) and its checksum file; each lands by one rename.
bool WriteSnapshot(sqlite3* db, const std::string& target, const std::string& checksum) {
    const std::string temp = target + ".tmp";
    RemoveLeftovers(target);  // of a snapshot a kill cut short
    if (!checksum.empty()) RemoveLeftovers(checksum);
    {
        Statement vacuum(db, "VACUUM INTO ?1");
        if (!vacuum) return false;
        vacuum.Text(1, temp);
        if (vacuum.Step() != SQLITE_DONE) {
            engine::Log::Error(std::string("mmkv snapshot failed: ") + sqlite3_errmsg(db));
            engine::Files::Remove(temp);
            return false;
        }
    }
    {
        Connection copy = OpenConnection(Uri(temp, nullptr), SQLITE_OPEN_READWRITE);
        // A snapshot is whole in its one file: marked as a store closed cleanly,
        // with the generation of the store it was taken from.
        if (!copy || !Exec(copy.get(), "PRAGMA journal_mode=DELETE") ||
            !Exec(copy.get(),
                  "INSERT OR REPLACE INTO meta(name, value) SELECT 'source', value FROM meta "
                  "WHERE name='generation'") ||
            NewGeneration(copy.get()).empty() ||
            !Exec(copy.get(),
                  "INSERT OR REPLACE INTO meta(name, value) SELECT 'closed', value FROM meta "
                  "WHERE name='commits'")) {
            engine::Files::Remove(temp);
            return false;
        }
    }
    std::optional<Checksum> digest = DigestFile(temp);
    if (!digest || !RenameIn(temp, target)) {
        engine::Files::Remove(temp);
        return false;
    }
    return checksum.empty() || engine::Files::WriteAtomic(checksum, ChecksumText(*digest));
}

}  // namespace

StoreFiles StoreFiles::In(const std::string& folder) {
    using engine::Files::Combine;
    return {Combine(folder, "vnuserdata"), Combine(folder, "vnuserdata.crc"),
            Combine(folder, "vnuserdata_backup"), Combine(folder, "vnuserdata_backup.crc")};
}

// ---- Open and close

// The count of commits, kept in the store (row "commits" of meta) and beside
// it in data + ".commits" with the store's generation (row "generation", new
// in every store and every snapshot, so that a data file put in place of
// another is never compared with the other's count). The log in "-wal"
// holds the latest commits; when it is damaged or missing the engine opens
// without them and says nothing: the count beside then runs ahead. A clean
// close writes the count as "shut", so that the backup taken then is known to
// hold every commit even when the data file is gone.
class CommitCount {
  public:
    CommitCount() = default;
    ~CommitCount() {
        if (fd_ >= 0) ::close(fd_);
    }
    CommitCount(const CommitCount&) = delete;
    CommitCount& operator=(const CommitCount&) = delete;

    // What the file beside held.
    struct Kept {
        enum class State { Missing, Damaged, Foreign, Valid } state = State::Missing;
        std::int64_t count = 0;  // as the line reads (also of another data file, or damaged)
        bool checked = false;    // its check matched; earlier builds wrote none
        bool shut = false;       // written as the store closed cleanly (a checked line)
    };
    // The count a store left beside `data`, read without touching it.
    static Kept Read(const std::string& data, const std::string& generation) {
        int fd = ::open((data + ".commits").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return {};
        Kept kept = ReadFrom(fd, generation);
        ::close(fd);
        return kept;
    }
    // Opens the count beside `data`: the count it holds for this generation of
    // the data file, or why there is none (no count yet, a count of another
    // data file, or one that does not match its check).
    Kept Open(const std::string& data, const std::string& generation) {
        fd_ = ::open((data + ".commits").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        identity_ = generation;
        return fd_ < 0 ? Kept{} : ReadFrom(fd_, generation);
    }
    // Records `count`, `shut` at a clean close; one small write in place (of
    // one length, covering any line before it), flushed with the log's own pace.
    void Write(std::int64_t count, bool shut = false) {
        if (fd_ < 0) return;
        const char* state = shut ? "shut" : "open";
        char text[96];
        int n = std::snprintf(text, sizeof text, "vnkv-commits %s %20lld %s %s\n",
                              identity_.c_str(), static_cast<long long>(count),
                              Check(identity_, count, state).c_str(), state);
        if (n > 0 && ::pwrite(fd_, text, static_cast<size_t>(n), 0) == n) return;
        engine::Log::Error("mmkv commit count not written");
    }

  private:
    static Kept ReadFrom(int fd, const std::string& generation) {
        Kept kept;
        char text[96] = {};
        ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
        if (n <= 0) return kept;
        std::istringstream in(std::string(text, static_cast<size_t>(n)));
        std::string magic, identity, check, state;
        kept.state = Kept::State::Damaged;
        if (!(in >> magic >> identity >> kept.count) || magic != "vnkv-commits") {
            kept.count = 0;
            return kept;
        }
        // The check came later, and the state after it; a count written
        // without a check is taken as it reads, but cannot prove a loss.
        if (in >> check) {
            in >> state;
            if (check != Check(identity, kept.count, state)) return kept;
            kept.checked = true;
            kept.shut = state == "shut";
        }
        kept.state = identity == generation ? Kept::State::Valid : Kept::State::Foreign;
        return kept;
    }
    // A damaged digit must not read as commits that were lost, nor an open
    // store as one closed cleanly.
    static std::string Check(const std::string& identity, std::int64_t count,
                             std::string_view state) {
        std::string text = identity + "/" + std::to_string(count);
        if (!state.empty()) (text += '/') += state;
        std::uint32_t h = 2166136261u;  // FNV-1a
        for (char c : text) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        char hex[12];
        std::snprintf(hex, sizeof hex, "%08x", h);
        return hex;
    }
    int fd_ = -1;
    std::string identity_;
};

// Whether the backup was taken as the store closed cleanly, at its last
// commit, so that it holds every one: the count beside says so, whatever
// became of the data file.
static bool TakenAtCleanClose(const StoreFiles& files) {
    const std::optional<TakenAt> taken = TakenAtOf(files.backup);
    if (!taken || taken->source.empty()) return false;
    const CommitCount::Kept kept = CommitCount::Read(files.data, taken->source);
    return kept.state == CommitCount::Kept::State::Valid && kept.shut &&
           kept.count == taken->commits;
}

// ---- The mark of a clear
//
// The player's deletion marks, beside the backup, the generation and count of
// the clear before it clears: a backup not taken from that store at that count
// or later (one the clear could not reach: a kill, a file that cannot be
// changed) holds the deleted values and is never put in the store's place.
// The mark goes once the backup follows the cleared store, or is gone.

static std::string ClearMarkPath(const StoreFiles& files) {
    return files.backup + ".cleared";
}

static bool WriteClearMark(const std::string& path, const TakenAt& cleared) {
    return engine::Files::WriteAtomic(
        path, "vnkv-cleared " + cleared.source + " " + std::to_string(cleared.commits) + "\n");
}

// Nothing without a mark; a mark that does not read is one no backup follows.
static std::optional<TakenAt> ReadClearMark(const std::string& path) {
    const std::optional<std::string> text = engine::Files::ReadText(path);
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    std::string magic;
    TakenAt cleared;
    if (!(in >> magic >> cleared.source >> cleared.commits) || magic != "vnkv-cleared")
        return TakenAt{std::numeric_limits<std::int64_t>::max(), "unreadable"};
    return cleared;
}

struct KeyValueFile::Db {
    Connection conn{nullptr, &sqlite3_close};
    Statement put, get, contains, remove, clear, keys, bump;
    std::string generation;           // of the open store
    std::int64_t commits = 0;         // the store's count of commits
    std::int64_t backupCommits = -1;  // the count the backup was last taken at; -1: not this run
    bool readOnly = false;            // opened to read: every write is dropped
    bool markedClosed = false;        // the clean-close mark stands in the file
    CommitCount beside;
};

KeyValueFile::KeyValueFile(std::string storeId) : storeId_(std::move(storeId)) {}

// No backup here: a store still open at the process's exit is destroyed
// after the libraries a snapshot needs have shut down.
KeyValueFile::~KeyValueFile() {
    std::lock_guard lock(lock_);
    MarkClosedLocked();
    db_.reset();
    claim_.reset();
}

std::string KeyValueFile::Context(std::string_view key) const {
    std::string context = storeId_;
    context += '\n';
    context += key;
    return context;
}

OpenOutcome KeyValueFile::Open(const StoreFiles& files, std::string_view cryptWord) {
    std::lock_guard lock(lock_);
    CloseLocked();
    files_ = files;
    droppedLogged_ = false;
    backupStale_ = false;
    cipher_ = std::make_unique<ValueCipher>(cryptWord);
    OpenOutcome outcome = OpenLocked();
    if (!db_) claim_.reset();
    return outcome;
}

OpenOutcome KeyValueFile::OpenLocked() {
    const std::string& data = files_.data;
    engine::Files::CreateDirectories(engine::Files::DirectoryName(data));
    int claimError = 0;
    claim_ = KeyValueFileLock::TryAcquire(data + ".lock", &claimError);
    if (!claim_ && claimError == EWOULDBLOCK) {
        engine::Log::Error("mmkv store " + storeId_ + " is in use by another process; not opened");
        return OpenOutcome::InUse;
    }
    // Files an older version or another umask made readable by others are closed to them.
    engine::Files::MakePrivate(engine::Files::DirectoryName(data));
    for (const std::string& path : {data, data + "-wal", data + ".commits", data + ".lock",
                                    files_.checksum, files_.backup, files_.backupChecksum})
        if (!path.empty()) engine::Files::MakePrivate(path);
    std::string unwritable =
        claim_ ? WhyUnwritable(files_)
               : "its lock file cannot be made: " + std::string(std::strerror(claimError));
    if (!unwritable.empty()) {
        const bool readable = claim_ && OpenToReadLocked();
        engine::Log::Error("mmkv store " + storeId_ + " cannot be written (" + unwritable + "); " +
                           (readable ? "opened to be read" : "left as it is") +
                           ", nothing is saved this run");
        return OpenOutcome::ReadOnly;
    }
    for (const std::string* path :
         {&files_.data, &files_.checksum, &files_.backup, &files_.backupChecksum})
        if (!path->empty()) RemoveLeftovers(*path);
    // A mark of a clear cut while being written never counted: the clear comes after it.
    if (!files_.backup.empty()) engine::Files::RemoveCutWrites(ClearMarkPath(files_));
    backupStale_ = BackupPredatesClearLocked();

    bool damaged = false;
    std::vector<std::string> unopened;  // keys whose values do not open
    if (engine::Files::Exists(data)) {
        std::string reason;
        Health health = Health::Whole;
        // A snapshot put in place (a restore) still carries its hash; the live
        // store's checksum file names none from its first open on.
        std::optional<Checksum> recorded =
            files_.checksum.empty() ? std::nullopt : ReadChecksum(files_.checksum);
        if (recorded && !recorded->live && !engine::Files::Exists(data + "-wal")) {
            std::optional<Checksum> actual = DigestFile(data);
            if (!actual || !SameDigest(*recorded, *actual)) {
                health = Health::Damaged;
                reason = "does not match its checksum";
            }
        }
        if (health == Health::Whole && !files_.checksum.empty() && (!recorded || !recorded->live))
            engine::Files::WriteAtomic(files_.checksum, ChecksumText(Checksum{true, 0, {}}));
        if (health == Health::Whole) {
            int code = SQLITE_OK;
            if (!OpenDbLocked(false, reason, code))
                health = HealthOfError(code);
            else
                health = Inspect(db_->conn.get(), *cipher_, storeId_, reason, &unopened);
            if (health == Health::Whole && !unopened.empty())
                SetAsideValues(db_->conn.get(), unopened, files_.backup, *cipher_, storeId_);
            if (health == Health::Whole && !PrepareLocked()) return OpenOutcome::Refused;
            if (health != Health::Whole) db_.reset();
        }
        if (health == Health::Busy) {
            engine::Log::Error("mmkv store " + storeId_ + " is already open; not opened again");
            return OpenOutcome::InUse;
        }
        if (health == Health::Unavailable) {
            engine::Log::Error("mmkv store " + storeId_ + " cannot be read now (" + reason +
                               "); left as it is");
            return OpenOutcome::Unavailable;
        }
        if (health == Health::OtherWord) {
            engine::Log::Error("mmkv store " + storeId_ +
                               " does not open with this crypt word; left as it is");
            return OpenOutcome::Refused;
        }
        if (health == Health::Damaged) {
            engine::Log::Error("mmkv store " + storeId_ + " is damaged (" + reason +
                               "); set aside as .bad");
            SetAsideData(data);
            SetAside(files_.checksum);
            damaged = true;
        }
    }

    OpenOutcome outcome = OpenOutcome::Opened;
    if (!db_) {
        outcome = OpenOutcome::StartedEmpty;
        if (!backupStale_ && !files_.backup.empty() && engine::Files::Exists(files_.backup)) {
            std::string reason;
            Health backup =
                // Its checksum is not asked: a kill between the backup's two renames
                // leaves a whole backup beside the checksum of the one before.
                InspectSnapshot(files_.backup, {}, *cipher_, storeId_, reason);
            if (backup == Health::OtherWord) {
                engine::Log::Error("mmkv backup of " + storeId_ +
                                   " does not open with this crypt word; left as it is");
                return OpenOutcome::Refused;
            }
            if (backup == Health::Whole) {
                const bool whole = TakenAtCleanClose(files_);
                if (CopyInPlace(files_.backup, data)) {
                    outcome =
                        whole ? OpenOutcome::RecoveredWhole : OpenOutcome::RecoveredFromBackup;
                    engine::Log::Warning(
                        "mmkv store " + storeId_ + " recovered from its backup" +
                        (whole ? ", taken as it closed cleanly: nothing was lost" : ""));
                }
            } else {
                engine::Log::Error("mmkv backup of " + storeId_ + " is damaged (" + reason +
                                   "); set aside as .bad");
                SetAside(files_.backup);
                SetAside(files_.backupChecksum);
                damaged = true;
            }
        }
        // What comes of it (a refill from elsewhere, or an empty store) is the owner's to say.
        if (outcome == OpenOutcome::StartedEmpty && damaged) {
            engine::Log::Error("mmkv store " + storeId_ + " has no usable copy of its own");
            outcome = OpenOutcome::Lost;
        }
        // Neither file, yet the count beside says the store committed: its
        // files were removed, which is no first start.
        const std::int64_t left =
            outcome == OpenOutcome::StartedEmpty ? CommitCount::Read(data, {}).count : 0;
        if (left > 0) {
            engine::Log::Error("mmkv store " + storeId_ + " and its backup are missing, but its " +
                               "count beside says " + std::to_string(left) +
                               " commits were made: it has no copy of its own left");
            outcome = OpenOutcome::Lost;
        }
        if (!CreateLocked()) return OpenOutcome::Refused;
    }
    const Latest latest = CheckCommitsLocked();
    // A store that lost its last commits, or cannot tell, may be behind a
    // backup taken after them: the backup is then the newer copy.
    if (outcome == OpenOutcome::Opened && latest != Latest::Kept && !backupStale_ &&
        !files_.backup.empty()) {
        const std::optional<std::int64_t> backup =
            SnapshotCommits(files_.backup, *cipher_, storeId_);
        if (backup && *backup > db_->commits) {
            const std::int64_t behind = *backup - db_->commits;
            db_.reset();
            const bool taken = CopyInPlace(files_.backup, data);
            if (!CreateLocked()) return OpenOutcome::Refused;
            CheckCommitsLocked();  // the count of the file now in place
            if (taken) {
                outcome = OpenOutcome::RecoveredFromBackup;
                engine::Log::Warning("mmkv store " + storeId_ + " was " + std::to_string(behind) +
                                     " commits behind its backup; recovered from it");
            } else {
                engine::Log::Error("mmkv backup of " + storeId_ +
                                   " holds later commits but could not be put in place");
            }
        }
    }
    if (outcome == OpenOutcome::Opened && latest == Latest::Lost) outcome = OpenOutcome::LostLatest;
    if (outcome == OpenOutcome::Opened && latest == Latest::Unknown)
        outcome = OpenOutcome::MayHaveLostLatest;
    // The backup is refreshed here, from a store that has just passed every
    // check, when the owner asks and at a clean close.
    RefreshBackupLocked();
    return outcome;
}

// Opens a whole data file that cannot be written, to be read: nothing is
// written to it (no log fold, no commit count, no backup). Commits of a cut
// run still in its "-wal" are read through the engine's shared index, which it
// may have to make beside the file; where that cannot be, the data file alone
// is read, as it lies.
bool KeyValueFile::OpenToReadLocked() {
    if (!engine::Files::Exists(files_.data)) return false;
    std::string reason = "does not open";
    const bool log = engine::Files::Exists(files_.data + "-wal");
    for (const char* query : {log ? "?mode=ro" : nullptr, "?immutable=1"}) {
        if (!query) continue;
        db_ = std::make_unique<Db>();
        db_->readOnly = true;
        db_->conn = OpenConnection(Uri(files_.data, query), SQLITE_OPEN_READONLY);
        sqlite3* db = db_->conn.get();
        if (db && Inspect(db, *cipher_, storeId_, reason) == Health::Whole &&
            PrepareStatementsLocked()) {
            if (log && std::string_view(query) != "?mode=ro")
                engine::Log::Error("mmkv store " + storeId_ +
                                   " is read without the last commits of its log");
            db_->commits = PragmaInt(db, "SELECT value FROM meta WHERE name='commits'").value_or(0);
            return true;
        }
        db_.reset();
    }
    engine::Log::Error("mmkv store " + storeId_ + " cannot be read either: " + reason);
    return false;
}

// False with the engine's error code (SQLITE_CANTOPEN when no connection came up).
bool KeyValueFile::OpenDbLocked(bool create, std::string& error, int& code) {
    db_ = std::make_unique<Db>();
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    db_->conn = OpenConnection(Uri(files_.data, nullptr), flags);
    sqlite3* db = db_->conn.get();
    // Exclusive before WAL: the WAL index then lives in this process's memory,
    // no shared-memory file is mapped, no second process gets in, and a write
    // takes no file locks. Small pages: a write appends little to the WAL,
    // which is folded into the file (and flushed) every 4,000 pages or so.
    bool ok = db && Exec(db, "PRAGMA locking_mode=EXCLUSIVE", &error) &&
              (!create || Exec(db, "PRAGMA page_size=1024", &error)) &&
              Exec(db, "PRAGMA synchronous=NORMAL", &error) &&
              Exec(db, "PRAGMA cache_size=-16384", &error) &&
              Exec(db, "PRAGMA wal_autocheckpoint=4000", &error);
    if (!db) error = "does not open";
    code = db ? sqlite3_errcode(db) : SQLITE_CANTOPEN;
    if (!ok) db_.reset();
    return ok;
}

// Opens the data file, making a new store when it is missing (the checked
// backup may have been put in its place just before).
bool KeyValueFile::CreateLocked() {
    const std::string& data = files_.data;
    const bool fresh = !engine::Files::Exists(data);
    if (fresh) RemoveCompanions(data);
    std::string error;
    int code = SQLITE_OK;
    bool ok = OpenDbLocked(fresh, error, code);
    if (ok && fresh) {
        sqlite3* db = db_->conn.get();

        std::string check = cipher_->Seal(kCheckPlain, Context("check"));
        std::string create = "BEGIN; PRAGMA application_id=" + std::to_string(kApplicationId) +
                             "; PRAGMA user_version=" + std::to_string(kFormat) +
                             "; CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT "
                             "NULL) WITHOUT ROWID; CREATE TABLE meta(name TEXT PRIMARY KEY NOT "
                             "NULL, value BLOB NOT NULL) WITHOUT ROWID;";
        ok = Exec(db, create.c_str(), &error);
        if (ok) {
            Statement insert(db, "INSERT INTO meta(name, value) VALUES('check', ?1)");
            insert.Blob(1, check);
            ok = insert && insert.Step() == SQLITE_DONE;
            if (!ok) error = sqlite3_errmsg(db);
        }
        ok = ok && Exec(db, "COMMIT", &error);
        if (ok && !files_.checksum.empty())
            engine::Files::WriteAtomic(files_.checksum, ChecksumText(Checksum{true, 0, {}}));
    } else if (ok) {
        ok = Inspect(db_->conn.get(), *cipher_, storeId_, error) == Health::Whole;
    }
    if (!ok) {
        engine::Log::Error("mmkv store " + storeId_ + " cannot be opened: " + error);
        db_.reset();
        return false;
    }
    return PrepareLocked();
}

bool KeyValueFile::PrepareLocked() {
    sqlite3* db = db_->conn.get();
    // Only a file that passed its checks is switched to WAL (a snapshot comes in without).
    if (!Exec(db, "PRAGMA journal_mode=WAL")) {
        engine::Log::Error("mmkv store " + storeId_ + " cannot be opened: " + sqlite3_errmsg(db));
        db_.reset();
        return false;
    }
    return PrepareStatementsLocked();
}

bool KeyValueFile::PrepareStatementsLocked() {
    sqlite3* db = db_->conn.get();
    // An update in place where the key exists (a sealed value keeps its length).
    db_->put = Statement(db,
                         "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                         "ON CONFLICT(key) DO UPDATE SET value=excluded.value");
    db_->get = Statement(db, "SELECT value FROM kv WHERE key=?1");
    db_->contains = Statement(db, "SELECT 1 FROM kv WHERE key=?1");
    db_->remove = Statement(db, "DELETE FROM kv WHERE key=?1");
    db_->clear = Statement(db, "DELETE FROM kv");
    db_->keys = Statement(db, "SELECT key FROM kv ORDER BY key");
    db_->bump = Statement(db,
                          "INSERT INTO meta(name, value) VALUES('commits', ?1) "
                          "ON CONFLICT(name) DO UPDATE SET value=excluded.value");
    if (db_->put && db_->get && db_->contains && db_->remove && db_->clear && db_->keys &&
        db_->bump) {
        return true;
    }
    engine::Log::Error("mmkv store " + storeId_ + " cannot be opened: " + sqlite3_errmsg(db));
    db_.reset();
    return false;
}

void KeyValueFile::Close() {
    std::lock_guard lock(lock_);
    CloseLocked();
}

void KeyValueFile::CloseLocked() {
    RefreshBackupLocked();
    MarkClosedLocked();
    db_.reset();  // the last connection checkpoints and removes the "-wal" file
    claim_.reset();
}

bool KeyValueFile::RefreshBackup() {
    std::lock_guard lock(lock_);
    return RefreshBackupLocked();
}

bool KeyValueFile::EndSession() {
    std::lock_guard lock(lock_);
    const bool backedUp = RefreshBackupLocked();
    MarkClosedLocked();
    // The mark says the data file holds every commit: fold the log into it now,
    // as a close would, in case the process ends before the store is closed.
    if (db_ && !db_->readOnly && !Exec(db_->conn.get(), "PRAGMA wal_checkpoint(FULL)"))
        engine::Log::Error("mmkv store " + storeId_ + ": its log could not be folded in");
    return backedUp;
}

// A backup of the whole session so far, so that a data file damaged before
// the next start loses as little as possible of what this run wrote.
bool KeyValueFile::RefreshBackupLocked() {
    if (!db_ || db_->readOnly || files_.backup.empty()) return false;
    if (db_->backupCommits == db_->commits) return true;  // it holds every commit already
    if (WriteSnapshot(db_->conn.get(), files_.backup, files_.backupChecksum)) {
        db_->backupCommits = db_->commits;
        // The backup follows the store, and with it any clear the store had.
        if (backupStale_ || engine::Files::Exists(ClearMarkPath(files_)))
            engine::Files::Remove(ClearMarkPath(files_));
        backupStale_ = false;
        return true;
    }
    engine::Log::Error("mmkv backup of " + storeId_ + " not written");
    return false;
}

// Whether the backup on disk predates a clear it could not follow (as the
// mark beside it says); such a backup is removed when it can be.
bool KeyValueFile::BackupPredatesClearLocked() {
    if (files_.backup.empty()) return false;
    const std::string mark = ClearMarkPath(files_);
    const std::optional<TakenAt> cleared = ReadClearMark(mark);
    if (!cleared) return false;
    const std::optional<TakenAt> taken =
        engine::Files::Exists(files_.backup) ? TakenAtOf(files_.backup) : std::nullopt;
    const bool follows =
        taken && taken->source == cleared->source && taken->commits >= cleared->commits;
    if (!follows && !engine::Files::Remove(files_.backup)) {
        engine::Log::Error("mmkv backup of " + storeId_ +
                           " was taken before the store was cleared and cannot be removed; "
                           "it is never put in the store's place");
        return true;
    }
    if (!follows) engine::Files::Remove(files_.backupChecksum);
    engine::Files::Remove(mark);
    return false;
}

bool KeyValueFile::BackupPredatesClear() const {
    std::lock_guard lock(lock_);
    return backupStale_;
}

bool KeyValueFile::IsOpen() const {
    std::lock_guard lock(lock_);
    return db_ != nullptr;
}

std::int64_t KeyValueFile::Commits() const {
    std::lock_guard lock(lock_);
    return db_ ? db_->commits : 0;
}

// Whether a write may go to the store; a closed or read-only one says so once.
bool KeyValueFile::WritableLocked() {
    if (db_ && !db_->readOnly) return true;
    // Once per opening: a game on a closed store writes many times a second.
    if (!droppedLogged_)
        engine::Log::Error("mmkv store " + storeId_ + (db_ ? " is read-only" : " is closed") +
                           "; write dropped (and every further one until it opens)");
    droppedLogged_ = true;
    return false;
}

// ---- Reads and writes

bool KeyValueFile::Put(std::string_view key, std::string_view value) {
    std::lock_guard lock(lock_);
    if (!WritableLocked()) return false;
    std::string sealed = cipher_->Seal(value, Context(key));
    return CommitLocked("write", [&] {
        Statement& put = db_->put;
        put.Text(1, key);
        put.Blob(2, sealed);
        bool ok = put.Step() == SQLITE_DONE;
        put.Reset();
        return ok;
    });
}

// One transaction: `change`, then the count of commits one up, here and beside.
bool KeyValueFile::CommitLocked(const char* what, const std::function<bool()>& change) {
    sqlite3* db = db_->conn.get();
    // A commit after the session's end: the store is no longer closed cleanly,
    // whatever becomes of the log that will hold this commit.
    if (db_->markedClosed) ClearCloseMarkLocked();
    std::string error;
    bool ok = Exec(db, "BEGIN", &error);
    if (ok && !change()) {
        ok = false;
        error = sqlite3_errmsg(db);
    }
    if (ok) {
        sqlite3_bind_int64(db_->bump.get(), 1, db_->commits + 1);
        ok = db_->bump.Step() == SQLITE_DONE;
        if (!ok) error = sqlite3_errmsg(db);
        db_->bump.Reset();
    }
    ok = ok && Exec(db, "COMMIT", &error);
    if (!ok) {
        Exec(db, "ROLLBACK");
        engine::Log::Error(std::string("mmkv ") + what + " failed: " + error);
        return false;
    }
    db_->beside.Write(++db_->commits);
    return true;
}

// The clean-close mark goes from the data file itself, its log folded in:
// a log lost afterwards must not leave the mark standing beside commits
// made since. False (logged) when it could not be.
bool KeyValueFile::ClearCloseMarkLocked() {
    sqlite3* db = db_->conn.get();
    std::string error;
    if (!Exec(db, "DELETE FROM meta WHERE name='closed'", &error) ||
        !Exec(db, "PRAGMA wal_checkpoint(FULL)", &error)) {
        engine::Log::Error("mmkv store " + storeId_ +
                           ": its clean-close mark could not be cleared: " + error);
        return false;
    }
    db_->markedClosed = false;
    return true;
}

// Compares the store's count of commits with the one kept beside it: a count
// that ran ahead means commits of the log were lost without a word from the
// engine. A store closed cleanly holds every commit in its file, so a count
// ahead of it is a damaged count, not a loss. Without a count to compare, a
// store that was not closed cleanly cannot tell whether it lost any.
KeyValueFile::Latest KeyValueFile::CheckCommitsLocked() {
    sqlite3* db = db_->conn.get();
    std::string generation;
    {
        Statement read(db, "SELECT value FROM meta WHERE name='generation'");
        if (read && read.Step() == SQLITE_ROW) generation = std::string(read.Column(0));
    }
    // A store without one is new, or was last written before counts were kept.
    const bool counted = !generation.empty();
    if (!counted) generation = NewGeneration(db);
    db_->generation = generation;
    if (generation.empty()) return Latest::Kept;  // nothing to compare with; the store works on
    db_->commits = PragmaInt(db, "SELECT value FROM meta WHERE name='commits'").value_or(0);
    const std::optional<std::int64_t> closed =
        PragmaInt(db, "SELECT value FROM meta WHERE name='closed'");
    const bool cleanly = closed && *closed == db_->commits;
    // The mark goes before this run commits anything: a run cut short must
    // not read as closed cleanly, whatever becomes of its log.
    if (closed) ClearCloseMarkLocked();
    const CommitCount::Kept kept = db_->beside.Open(files_.data, generation);
    Latest latest = Latest::Kept;
    using State = CommitCount::Kept::State;
    if (kept.state == State::Valid && kept.count > db_->commits) {
        if (cleanly) {
            engine::Log::Warning("mmkv store " + storeId_ +
                                 " was closed cleanly but its count beside ran ahead of it: the "
                                 "count is damaged; nothing was lost");
        } else if (!kept.checked) {
            engine::Log::Error("mmkv store " + storeId_ +
                               " was not closed cleanly and its count beside, written without a "
                               "check, runs ahead of it: whether its last commits were lost "
                               "cannot be told");
            latest = Latest::Unknown;
        } else {
            engine::Log::Error("mmkv store " + storeId_ + " lost its last " +
                               std::to_string(kept.count - db_->commits) +
                               " commits: its write-ahead log is damaged or missing; the store "
                               "goes on from the commit before them");
            latest = Latest::Lost;
        }
    } else if (kept.state != State::Valid && counted && !cleanly) {
        engine::Log::Error("mmkv store " + storeId_ +
                           " was not closed cleanly and its count beside " +
                           (kept.state == State::Missing   ? "is missing"
                            : kept.state == State::Damaged ? "is damaged"
                                                           : "belongs to another data file") +
                           ": whether its last commits were lost cannot be told");
        latest = Latest::Unknown;
    }
    db_->beside.Write(db_->commits);
    return latest;
}

// A clean end: the count the store closes at, so that the next open knows
// every commit is in the data file (the log is folded into it as it closes);
// beside it too, so that a backup taken at that count is known to hold them all.
void KeyValueFile::MarkClosedLocked() {
    if (!db_ || db_->readOnly) return;
    Statement mark(db_->conn.get(),
                   "INSERT OR REPLACE INTO meta(name, value) VALUES('closed', ?1)");
    if (!mark) return;
    sqlite3_bind_int64(mark.get(), 1, db_->commits);
    if (mark.Step() != SQLITE_DONE) {
        engine::Log::Error("mmkv store " + storeId_ + ": no clean-close mark");
        return;
    }
    db_->markedClosed = true;
    db_->beside.Write(db_->commits, true);
}

std::optional<std::string> KeyValueFile::Get(std::string_view key) const {
    std::lock_guard lock(lock_);
    if (!db_) return std::nullopt;
    Statement& get = db_->get;
    get.Text(1, key);
    std::optional<std::string> plain;
    int rc = get.Step();
    if (rc == SQLITE_ROW) {
        plain = cipher_->Open(get.Column(0), Context(key));
        if (!plain) engine::Log::Error("mmkv value of a key does not open; answering the default");
    } else if (rc != SQLITE_DONE) {
        engine::Log::Error("mmkv read failed: " + std::string(sqlite3_errmsg(db_->conn.get())));
    }
    get.Reset();
    return plain;
}

bool KeyValueFile::Contains(std::string_view key) const {
    std::lock_guard lock(lock_);
    if (!db_) return false;
    db_->contains.Text(1, key);
    bool found = db_->contains.Step() == SQLITE_ROW;
    db_->contains.Reset();
    return found;
}

bool KeyValueFile::Remove(std::span<const std::string> keys) {
    std::lock_guard lock(lock_);
    if (!WritableLocked()) return false;
    return CommitLocked("remove", [&] {
        for (const std::string& key : keys) {
            db_->remove.Text(1, key);
            bool ok = db_->remove.Step() == SQLITE_DONE;
            db_->remove.Reset();
            if (!ok) return false;
        }
        return true;
    });
}

std::optional<std::vector<std::string>> KeyValueFile::Clear() {
    std::lock_guard lock(lock_);
    if (!WritableLocked()) return std::nullopt;
    sqlite3* db = db_->conn.get();
    const std::string mark = files_.backup.empty() ? std::string() : ClearMarkPath(files_);
    const bool marked = !mark.empty() && engine::Files::Exists(mark);
    if (!mark.empty() && !WriteClearMark(mark, {db_->commits + 1, db_->generation}))
        engine::Log::Error("mmkv store " + storeId_ +
                           ": its clear could not be marked beside its backup");
    const bool cleared = CommitLocked("clear", [&] {
        bool ok = db_->clear.Step() == SQLITE_DONE;
        db_->clear.Reset();
        // Values set aside as damaged are the cleared store's too.
        return ok && Exec(db, "DROP TABLE IF EXISTS aside");
    });
    if (!cleared) {
        if (!mark.empty() && !marked) engine::Files::Remove(mark);
        return std::nullopt;
    }
    // Nothing of the old values stays in the file's free pages, in its log or
    // in the damaged files kept for a person to look at.
    std::string error;
    if (!Exec(db, "VACUUM", &error) || !Exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", &error))
        engine::Log::Error("mmkv store " + storeId_ + " cleared but not compacted: " + error);
    std::vector<std::string> left;
    // The backup follows the cleared store, or goes.
    if (!mark.empty() && !RefreshBackupLocked()) {
        if (engine::Files::Remove(files_.backup)) {
            engine::Files::Remove(files_.backupChecksum);
            engine::Files::Remove(mark);
        } else {
            backupStale_ = true;
            engine::Log::Error("mmkv backup of " + storeId_ +
                               " could be neither refreshed nor removed after the clear; it is "
                               "never put in the store's place");
            left.push_back(files_.backup);
        }
    }
    std::vector<std::string> setAside = {files_.data + ".bad", files_.data + ".bad-wal"};
    for (const std::string& path : {files_.checksum, files_.backup, files_.backupChecksum})
        if (!path.empty()) setAside.push_back(path + ".bad");
    for (const std::string& path : setAside)
        if (!engine::Files::Remove(path)) left.push_back(path);
    return left;
}

std::vector<std::string> KeyValueFile::Keys() const {
    std::lock_guard lock(lock_);
    std::vector<std::string> keys;
    if (!db_) return keys;
    while (db_->keys.Step() == SQLITE_ROW) keys.emplace_back(db_->keys.Column(0));
    db_->keys.Reset();
    return keys;
}

bool KeyValueFile::Snapshot(const std::string& data, const std::string& checksum) const {
    std::lock_guard lock(lock_);
    if (!db_) return false;
    return WriteSnapshot(db_->conn.get(), data, checksum);
}

bool KeyValueFile::VerifyCopy(const std::string& data, const std::string& checksum,
                              std::string_view storeId, std::string_view cryptWord) {
    ValueCipher cipher(cryptWord);
    std::string reason;
    Health health = InspectSnapshot(data, checksum, cipher, std::string(storeId), reason);
    if (health != Health::Whole)
        engine::Log::Warning("mmkv copy " + engine::Files::FileName(data) + " refused: " + reason);
    return health == Health::Whole;
}

}  // namespace native
