/*
 * Puts a SQLite file layer in front of the platform's own one and turns away changes to the paths
 * that engine::Files::Refused names. SQLite enters at Open, which sets up a RefusingFile with the
 * platform's file object behind it; later calls on that file come through kMethods and are handed
 * on to the inner object. Write, Truncate and Delete ask about the path at each call, so a refusal
 * set after a database was opened still takes effect. The rule itself is kept by engine::Files;
 * RefusedPaths sets it on construction and clears it on destruction.
 */
#include "support/RefusedPaths.h"

#include <sqlite3.h>

#include <mutex>

namespace testsupport {

namespace {

// SQLite's own file layer, wrapped: every call goes through to it, but a
// refused file takes no write, truncation or removal, and is not created.
sqlite3_vfs* Os() {
    // A null name asks SQLite for its default layer. The answer is kept in a static because
    // InstallForSqlite later makes the refusing layer the default: a first lookup after that would
    // find the wrapper itself, and forwarded calls would recurse.
    static sqlite3_vfs* os = sqlite3_vfs_find(nullptr);
    return os;
}

// SQLite allocates szOsFile bytes and passes them round as sqlite3_file*, so base has to stay the
// first member for the cast in Of to hold. The platform's file object lies directly after this
// struct, in the same block.
struct RefusingFile {
    sqlite3_file base;
    const char* path;  // SQLite keeps it valid until the file is closed
    sqlite3_file* Os() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

RefusingFile* Of(sqlite3_file* file) {
    return reinterpret_cast<RefusingFile*>(file);
}
sqlite3_file* OsFile(sqlite3_file* file) {
    return Of(file)->Os();
}
const sqlite3_io_methods& OsMethods(sqlite3_file* file) {
    return *OsFile(file)->pMethods;
}
bool Refuses(const char* path) {
    // SQLite passes a null name for temporary files; these are not refused.
    return path && engine::Files::Refused(path);
}

int Close(sqlite3_file* f) {
    return OsMethods(f).xClose(OsFile(f));
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return OsMethods(f).xRead(OsFile(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (Refuses(Of(f)->path)) return SQLITE_IOERR_WRITE;
    return OsMethods(f).xWrite(OsFile(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (Refuses(Of(f)->path)) return SQLITE_IOERR_TRUNCATE;
    return OsMethods(f).xTruncate(OsFile(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return OsMethods(f).xSync(OsFile(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return OsMethods(f).xFileSize(OsFile(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return OsMethods(f).xLock(OsFile(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return OsMethods(f).xUnlock(OsFile(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return OsMethods(f).xCheckReservedLock(OsFile(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return OsMethods(f).xFileControl(OsFile(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return OsMethods(f).xSectorSize(OsFile(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return OsMethods(f).xDeviceCharacteristics(OsFile(f));
}
int ShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    return OsMethods(f).xShmMap(OsFile(f), page, pageSize, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return OsMethods(f).xShmLock(OsFile(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    OsMethods(f).xShmBarrier(OsFile(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return OsMethods(f).xShmUnmap(OsFile(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return OsMethods(f).xFetch(OsFile(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return OsMethods(f).xUnfetch(OsFile(f), offset, page);
}

const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

// pMethods is cleared first because SQLite calls xClose even after a failed open when it is
// non-null. A refused file that exists loses its write flags: READWRITE|CREATE (0x2|0x4) becomes
// READONLY (0x1). A missing one gives SQLITE_CANTOPEN, since going on could create it.
int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    RefusingFile* f = Of(file);
    f->base.pMethods = nullptr;
    f->path = name;
    if (Refuses(name)) {
        if (!engine::Files::Exists(name)) return SQLITE_CANTOPEN;
        // As SQLite does with a file it may not write: it is opened to be read.
        if (flags & SQLITE_OPEN_READWRITE)
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    // The inner layer reports the flags really used through outFlags, which is how SQLite learns
    // that a database was opened read-only.
    const int rc = Os()->xOpen(Os(), name, f->Os(), flags, outFlags);
    // Closed through these methods whenever SQLite's own file was set up.
    if (f->Os()->pMethods) f->base.pMethods = &kMethods;
    return rc;
}
// A journal or WAL file arrives under its own name, here and in Open, and is judged by that name.
int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
    if (Refuses(name)) return SQLITE_IOERR_DELETE;
    return Os()->xDelete(Os(), name, syncFolder);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return Os()->xAccess(Os(), name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return Os()->xFullPathname(Os(), name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return Os()->xDlOpen(Os(), name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    Os()->xDlError(Os(), size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return Os()->xDlSym(Os(), handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    Os()->xDlClose(Os(), handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return Os()->xRandomness(Os(), size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return Os()->xSleep(Os(), microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return Os()->xCurrentTime(Os(), out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return Os()->xGetLastError(Os(), size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return Os()->xCurrentTimeInt64(Os(), out);
}

}  // namespace

RefusedPaths::RefusedPaths(engine::Files::Refusal refuses) {
    InstallForSqlite();
    engine::Files::SetRefusal(std::move(refuses));
}

RefusedPaths::~RefusedPaths() {
    engine::Files::SetRefusal(nullptr);
}

void RefusedPaths::InstallForSqlite() {
    static std::once_flag once;
    std::call_once(once, [] {
        // SQLite keeps the pointer it is given, so the table must be static. The file size covers
        // both objects: with a RefusingFile of 16 bytes and a platform object of 120, SQLite
        // allocates 136. Version 2 ends at xCurrentTimeInt64, so the three entries after it stay
        // null.
        static sqlite3_vfs vfs = {
            2,
            static_cast<int>(sizeof(RefusingFile)) + Os()->szOsFile,
            Os()->mxPathname,
            nullptr,
            "refusing",
            nullptr,
            Open,
            Delete,
            Access,
            FullPathname,
            DlOpen,
            DlError,
            DlSym,
            DlClose,
            Randomness,
            Sleep,
            CurrentTime,
            GetLastError,
            CurrentTimeInt64,
            nullptr,
            nullptr,
            nullptr,
        };
        sqlite3_vfs_register(&vfs, 1);
    });
}

}  // namespace testsupport
