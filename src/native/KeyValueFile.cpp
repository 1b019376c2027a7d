#include "native/KeyValueFile.h"

#include <fcntl.h>
#include <lmdb.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "engine/Files.h"
#include "engine/Log.h"
#include "native/ValueCipher.h"

namespace native {

namespace {

constexpr const char* kFormat = "1";
constexpr const char* kCheckPlain = "vnkv-check";
constexpr size_t kMapSize = size_t{256} << 20;  // address space only; the file grows as used

struct Checksum {
    std::uint64_t txn = 0;
    std::uint64_t size = 0;
    std::string sha256;
};

struct FileDigest {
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

// SHA-256 of everything readable from `fd`, from its start.
std::optional<FileDigest> DigestFd(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
    std::vector<unsigned char> buffer(64 * 1024);
    std::uint64_t total = 0;
    while (total < static_cast<std::uint64_t>(st.st_size)) {
        ssize_t n = pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(total));
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<size_t>(n));
        total += static_cast<std::uint64_t>(n);
    }
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx.get(), md, &len) != 1) return std::nullopt;
    return FileDigest{total, Hex(md, len)};
}

std::optional<FileDigest> DigestFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    auto digest = DigestFd(fd);
    ::close(fd);
    return digest;
}

std::string ChecksumText(const Checksum& c) {
    return "vnkv-crc 1\ntxn " + std::to_string(c.txn) + "\nsize " + std::to_string(c.size) +
           "\nsha256 " + c.sha256 + "\n";
}

std::optional<Checksum> ReadChecksum(const std::string& path) {
    auto text = engine::Files::ReadText(path);
    if (!text) return std::nullopt;
    std::istringstream in(*text);
    std::string magic, version, field;
    Checksum c;
    if (!(in >> magic >> version) || magic != "vnkv-crc" || version != "1") return std::nullopt;
    if (!(in >> field >> c.txn) || field != "txn") return std::nullopt;
    if (!(in >> field >> c.size) || field != "size") return std::nullopt;
    if (!(in >> field >> c.sha256) || field != "sha256" || c.sha256.size() != 64)
        return std::nullopt;
    return c;
}

// The checksum file can always be rebuilt from the data file, so it is replaced
// by rename without a sync: a copy made right after sees it, a crash is repaired at open.
bool WriteQuick(const std::string& path, const std::string& content) {
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

MDB_val Val(std::string_view s) {
    return MDB_val{s.size(), const_cast<char*>(s.data())};
}
std::string_view View(const MDB_val& v) {
    return {static_cast<const char*>(v.mv_data), v.mv_size};
}

std::string LmdbError(int rc) {
    return mdb_strerror(rc);
}

// An environment and its two tables, closed on destruction.
struct EnvHandles {
    MDB_env* env = nullptr;
    MDB_dbi kv = 0;
    MDB_dbi meta = 0;
    ~EnvHandles() {
        if (env) mdb_env_close(env);
    }
};

enum class EnvResult { Ok, Damaged, Foreign };

// Opens `path` as a store. `readOnly` never writes; `create` makes the tables
// and the check record of a new store. Refuses files LMDB would read out of bounds.
EnvResult OpenHandles(EnvHandles& h, const std::string& path, bool readOnly, bool create,
                      const ValueCipher& cipher, const std::string& checkContext) {
    struct stat st {};
    bool exists = ::stat(path.c_str(), &st) == 0;
    long page = sysconf(_SC_PAGESIZE);
    if (exists && st.st_size < 2 * page) return EnvResult::Damaged;  // not even the two meta pages
    if (!exists && !create) return EnvResult::Damaged;

    if (mdb_env_create(&h.env) != 0) return EnvResult::Damaged;
    mdb_env_set_maxdbs(h.env, 2);
    mdb_env_set_mapsize(h.env, kMapSize);
    unsigned flags = MDB_NOSUBDIR | MDB_NOLOCK | MDB_NOTLS | (readOnly ? MDB_RDONLY : 0u);
    if (int rc = mdb_env_open(h.env, path.c_str(), flags, 0644); rc != 0) {
        engine::Log::Error("mmkv open " + path + ": " + LmdbError(rc));
        return EnvResult::Damaged;
    }
    if (exists) {
        MDB_envinfo info{};
        MDB_stat stat{};
        mdb_env_info(h.env, &info);
        mdb_env_stat(h.env, &stat);
        if ((static_cast<std::uint64_t>(info.me_last_pgno) + 1) * stat.ms_psize >
            static_cast<std::uint64_t>(st.st_size))
            return EnvResult::Damaged;  // truncated
    }

    MDB_txn* txn = nullptr;
    if (mdb_txn_begin(h.env, nullptr, readOnly ? MDB_RDONLY : 0, &txn) != 0)
        return EnvResult::Damaged;
    unsigned dbFlags = readOnly ? 0u : static_cast<unsigned>(MDB_CREATE);
    if (mdb_dbi_open(txn, "kv", dbFlags, &h.kv) != 0 ||
        mdb_dbi_open(txn, "meta", dbFlags, &h.meta) != 0) {
        mdb_txn_abort(txn);
        return exists ? EnvResult::Foreign : EnvResult::Damaged;
    }
    MDB_val key = Val("format"), value{};
    int rc = mdb_get(txn, h.meta, &key, &value);
    if (rc == MDB_NOTFOUND && !readOnly) {
        // A new store: record its format and a value only this crypt word opens.
        std::string check = cipher.Seal(kCheckPlain, checkContext);
        MDB_val formatVal = Val(kFormat), checkKey = Val("check"), checkVal = Val(check);
        if (mdb_put(txn, h.meta, &key, &formatVal, 0) != 0 ||
            mdb_put(txn, h.meta, &checkKey, &checkVal, 0) != 0 || mdb_txn_commit(txn) != 0)
            return EnvResult::Damaged;
        return EnvResult::Ok;
    }
    if (rc != 0 || View(value) != kFormat) {
        mdb_txn_abort(txn);
        return EnvResult::Foreign;
    }
    MDB_val checkKey = Val("check"), checkVal{};
    bool wordFits =
        mdb_get(txn, h.meta, &checkKey, &checkVal) == 0 &&
        cipher.Open(View(checkVal), checkContext) == std::optional<std::string>(kCheckPlain);
    if (!wordFits) {
        mdb_txn_abort(txn);
        return EnvResult::Foreign;
    }
    // Committing keeps the table handles open for the rest of the environment's life.
    return mdb_txn_commit(txn) == 0 ? EnvResult::Ok : EnvResult::Damaged;
}

// Reads every value of the store; false at the first that does not open.
bool AllValuesOpen(const EnvHandles& h, const ValueCipher& cipher, const std::string& storeId) {
    MDB_txn* txn = nullptr;
    if (mdb_txn_begin(h.env, nullptr, MDB_RDONLY, &txn) != 0) return false;
    MDB_cursor* cursor = nullptr;
    bool ok = mdb_cursor_open(txn, h.kv, &cursor) == 0;
    if (ok) {
        MDB_val k{}, v{};
        int rc;
        for (rc = mdb_cursor_get(cursor, &k, &v, MDB_FIRST); ok && rc == 0;
             rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT)) {
            std::string context = storeId + "\n";
            context += View(k);
            ok = cipher.Open(View(v), context).has_value();
        }
        ok = ok && rc == MDB_NOTFOUND;
        mdb_cursor_close(cursor);
    }
    mdb_txn_abort(txn);
    return ok;
}

std::uint64_t LastTxn(MDB_env* env) {
    MDB_envinfo info{};
    mdb_env_info(env, &info);
    return info.me_last_txnid;
}

void SetAside(const std::string& path) {
    if (path.empty() || !engine::Files::Exists(path)) return;
    std::string aside = path + ".bad";
    engine::Files::Remove(aside);
    std::rename(path.c_str(), aside.c_str());
}

bool CopyWhole(const std::string& from, const std::string& to) {
    auto bytes = engine::Files::ReadBytes(from);
    if (!bytes) return false;
    return engine::Files::WriteAtomic(
        to, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace

struct KeyValueFile::Env : EnvHandles {};

KeyValueFile::KeyValueFile(std::string storeId) : storeId_(std::move(storeId)) {}

KeyValueFile::~KeyValueFile() {
    Close();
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
    cipher_ = std::make_unique<ValueCipher>(cryptWord);
    engine::Files::CreateDirectories(engine::Files::DirectoryName(files.data));

    bool damaged = false;
    if (engine::Files::Exists(files.data)) {
        env_ = std::make_unique<Env>();
        EnvResult r = OpenHandles(*env_, files.data, false, false, *cipher_, Context("check"));
        if (r == EnvResult::Foreign) {
            engine::Log::Error("mmkv store " + storeId_ +
                               " does not open with this crypt word or format; left as it is");
            env_.reset();
            return OpenOutcome::Refused;
        }
        if (r == EnvResult::Ok && !files.checksum.empty()) {
            std::optional<Checksum> recorded = ReadChecksum(files.checksum);
            std::optional<FileDigest> actual = DigestFile(files.data);
            std::uint64_t txn = LastTxn(env_->env);
            bool matches = recorded && actual && recorded->size == actual->size &&
                           recorded->sha256 == actual->sha256;
            // A crash can leave the checksum a transaction behind, or the file
            // changed by a commit that never finished (LMDB then reads the last
            // whole one). So a disagreement is damage only when the data file is
            // older than its checksum, or when not every value opens any more.
            if (!matches &&
                ((recorded && recorded->txn > txn) || !AllValuesOpen(*env_, *cipher_, storeId_)))
                r = EnvResult::Damaged;
        }
        if (r == EnvResult::Damaged) {
            engine::Log::Error("mmkv store " + storeId_ + " is damaged; set aside as .bad");
            env_.reset();
            SetAside(files.data);
            SetAside(files.checksum);
            damaged = true;
        }
    }

    OpenOutcome outcome = OpenOutcome::Opened;
    if (!env_) {
        outcome = OpenOutcome::StartedEmpty;
        if (!files.backup.empty() &&
            VerifyCopy(files.backup, files.backupChecksum, storeId_, cryptWord) &&
            CopyWhole(files.backup, files.data)) {
            outcome = OpenOutcome::RecoveredFromBackup;
            engine::Log::Warning("mmkv store " + storeId_ + " recovered from its backup");
        } else if (damaged) {
            engine::Log::Error("mmkv store " + storeId_ + " has no usable backup; starts empty");
        }
        if (!OpenEnvLocked(true)) return OpenOutcome::Refused;
    }
    WriteChecksumLocked();
    RefreshBackupLocked();
    return outcome;
}

bool KeyValueFile::OpenEnvLocked(bool create) {
    env_ = std::make_unique<Env>();
    if (OpenHandles(*env_, files_.data, false, create, *cipher_, Context("check")) !=
        EnvResult::Ok) {
        engine::Log::Error("mmkv store " + storeId_ + " cannot be opened");
        env_.reset();
        return false;
    }
    return true;
}

void KeyValueFile::Close() {
    std::lock_guard lock(lock_);
    CloseLocked();
}

void KeyValueFile::CloseLocked() {
    env_.reset();
}

bool KeyValueFile::IsOpen() const {
    std::lock_guard lock(lock_);
    return env_ != nullptr;
}

bool KeyValueFile::CommitLocked(MDB_txn* txn, std::string_view what) {
    if (int rc = mdb_txn_commit(txn); rc != 0) {
        engine::Log::Error("mmkv " + std::string(what) + " failed: " + LmdbError(rc));
        return false;
    }
    WriteChecksumLocked();
    return true;
}

bool KeyValueFile::Put(std::string_view key, std::string_view value) {
    std::lock_guard lock(lock_);
    if (!env_) {
        engine::Log::Error("mmkv store " + storeId_ + " is closed; write dropped");
        return false;
    }
    std::string sealed = cipher_->Seal(value, Context(key));
    MDB_txn* txn = nullptr;
    if (int rc = mdb_txn_begin(env_->env, nullptr, 0, &txn); rc != 0) {
        engine::Log::Error("mmkv write failed: " + LmdbError(rc));
        return false;
    }
    MDB_val k = Val(key), v = Val(sealed);
    if (int rc = mdb_put(txn, env_->kv, &k, &v, 0); rc != 0) {
        mdb_txn_abort(txn);
        engine::Log::Error("mmkv write failed: " + LmdbError(rc));
        return false;
    }
    return CommitLocked(txn, "write");
}

std::optional<std::string> KeyValueFile::Get(std::string_view key) const {
    std::lock_guard lock(lock_);
    if (!env_) return std::nullopt;
    MDB_txn* txn = nullptr;
    if (mdb_txn_begin(env_->env, nullptr, MDB_RDONLY, &txn) != 0) return std::nullopt;
    MDB_val k = Val(key), v{};
    std::optional<std::string> sealed;
    if (mdb_get(txn, env_->kv, &k, &v) == 0) sealed.emplace(View(v));
    mdb_txn_abort(txn);
    if (!sealed) return std::nullopt;
    std::optional<std::string> plain = cipher_->Open(*sealed, Context(key));
    if (!plain) engine::Log::Error("mmkv value of a key does not open; answering the default");
    return plain;
}

bool KeyValueFile::Contains(std::string_view key) const {
    std::lock_guard lock(lock_);
    if (!env_) return false;
    MDB_txn* txn = nullptr;
    if (mdb_txn_begin(env_->env, nullptr, MDB_RDONLY, &txn) != 0) return false;
    MDB_val k = Val(key), v{};
    bool found = mdb_get(txn, env_->kv, &k, &v) == 0;
    mdb_txn_abort(txn);
    return found;
}

bool KeyValueFile::Remove(std::span<const std::string> keys) {
    std::lock_guard lock(lock_);
    if (!env_) return false;
    MDB_txn* txn = nullptr;
    if (mdb_txn_begin(env_->env, nullptr, 0, &txn) != 0) return false;
    for (const std::string& key : keys) {
        MDB_val k = Val(key);
        int rc = mdb_del(txn, env_->kv, &k, nullptr);
        if (rc != 0 && rc != MDB_NOTFOUND) {
            mdb_txn_abort(txn);
            engine::Log::Error("mmkv remove failed: " + LmdbError(rc));
            return false;
        }
    }
    return CommitLocked(txn, "remove");
}

bool KeyValueFile::Clear() {
    std::lock_guard lock(lock_);
    if (!env_) return false;
    MDB_txn* txn = nullptr;
    if (mdb_txn_begin(env_->env, nullptr, 0, &txn) != 0) return false;
    if (int rc = mdb_drop(txn, env_->kv, 0); rc != 0) {
        mdb_txn_abort(txn);
        engine::Log::Error("mmkv clear failed: " + LmdbError(rc));
        return false;
    }
    return CommitLocked(txn, "clear");
}

std::vector<std::string> KeyValueFile::Keys() const {
    std::lock_guard lock(lock_);
    std::vector<std::string> keys;
    if (!env_) return keys;
    MDB_txn* txn = nullptr;
    if (mdb_txn_begin(env_->env, nullptr, MDB_RDONLY, &txn) != 0) return keys;
    MDB_cursor* cursor = nullptr;
    if (mdb_cursor_open(txn, env_->kv, &cursor) == 0) {
        MDB_val k{}, v{};
        for (int rc = mdb_cursor_get(cursor, &k, &v, MDB_FIRST); rc == 0;
             rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT))
            keys.emplace_back(View(k));
        mdb_cursor_close(cursor);
    }
    mdb_txn_abort(txn);
    return keys;
}

void KeyValueFile::WriteChecksumLocked() {
    if (!env_ || files_.checksum.empty()) return;
    int fd = -1;
    if (mdb_env_get_fd(env_->env, &fd) != 0) return;
    std::optional<FileDigest> digest = DigestFd(fd);
    if (!digest) return;
    Checksum c{LastTxn(env_->env), digest->size, digest->sha256};
    if (!WriteQuick(files_.checksum, ChecksumText(c)))
        engine::Log::Error("mmkv checksum of " + storeId_ + " not written");
}

void KeyValueFile::RefreshBackupLocked() {
    if (!env_ || files_.backup.empty()) return;
    if (!CopyWhole(files_.data, files_.backup)) {
        engine::Log::Error("mmkv backup of " + storeId_ + " not written");
        return;
    }
    if (!files_.checksum.empty() && !files_.backupChecksum.empty() &&
        !CopyWhole(files_.checksum, files_.backupChecksum))
        engine::Log::Error("mmkv backup checksum of " + storeId_ + " not written");
}

bool KeyValueFile::CopyTo(const std::string& data, const std::string& checksum) const {
    std::lock_guard lock(lock_);
    if (!env_) return false;
    return CopyWhole(files_.data, data) &&
           (files_.checksum.empty() || checksum.empty() || CopyWhole(files_.checksum, checksum));
}

bool KeyValueFile::VerifyCopy(const std::string& data, const std::string& checksum,
                              std::string_view storeId, std::string_view cryptWord) {
    std::optional<Checksum> recorded = ReadChecksum(checksum);
    std::optional<FileDigest> actual = DigestFile(data);
    if (!recorded || !actual || recorded->size != actual->size ||
        recorded->sha256 != actual->sha256)
        return false;
    ValueCipher cipher(cryptWord);
    EnvHandles handles;
    std::string context(storeId);
    context += "\ncheck";
    return OpenHandles(handles, data, true, false, cipher, context) == EnvResult::Ok;
}

}  // namespace native
