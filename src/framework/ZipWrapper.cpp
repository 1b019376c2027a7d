/*
 * Builds zip archives from files and folders through libzip, and unpacks archives given as a path,
 * a stream or a block of memory. Packing walks the listed paths with one Writer, which carries the
 * open archive, the password, the callback and the file contents; the output is written only when
 * the archive is closed at the end. The three unpacking entries differ just in how they open the
 * archive, then share one loop that checks each entry before streaming it to disk. Results leave
 * through a single finishing step, so the callback hears the outcome once per call.
 */
#include "framework/ZipWrapper.h"

#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <ctime>
#include <filesystem>
#include <iterator>
#include <memory>

#include "engine/Files.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

// Exclusive bound of 2^31 bytes: a file of 2147483647 bytes is packed, one of 2147483648 is
// refused.
constexpr std::uint64_t kMaxFileSize = std::uint64_t{1} << 31;

// Buffers handed to the archive writer; they must live until the archive is closed.
using Buffers = std::vector<std::unique_ptr<std::vector<std::uint8_t>>>;

// State of one Zip call, passed down the recursion. The password is held by reference and the
// archive by plain pointer, so both must outlive the Writer's use; closing or discarding the
// archive stays with Zip.
struct Writer {
    zip_t* archive;
    const std::string& password;
    ZipWrapper::ZipCallback* callback;
    Buffers buffers;
};

// The text returned by zip_strerror belongs to the archive, so it is copied into a string here;
// call this before the archive is closed or discarded.
std::string ZipError(zip_t* archive) {
    const char* text = archive ? zip_strerror(archive) : nullptr;
    return text ? text : "zip error";
}

// An empty parent means the archive's top level and adds no slash, which keeps names relative:
// ("", "a") gives "a", ("a", "b") gives "a/b".
std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

bool PreZip(Writer& w, const ZipWrapper::Entry& e) {
    return !w.callback || w.callback->OnPreZip(e);
}

bool ZipFile(Writer& w, const fs::path& file, const std::string& parent) {
    ZipWrapper::Entry entry{Join(parent, file.filename().string()), true, engine::DateTime::Now(),
                            0};
    // A refusal by the callback is a skip, not a failure, hence true. The hook sees Size 0,
    // because the file has not been measured yet.
    if (!PreZip(w, entry)) return true;
    std::error_code ec;
    // The size is checked before reading, so an oversized file is never loaded into memory.
    std::uint64_t size = fs::file_size(file, ec);
    if (ec || size >= kMaxFileSize) {
        engine::Log::Error(
            "[ZipUtility.ZipFile]: " + (ec ? ec.message() : std::string("file too large")) + " " +
            file.string());
        return false;
    }
    auto bytes = engine::Files::ReadBytes(file.string());
    if (!bytes) {
        engine::Log::Error("[ZipUtility.ZipFile]: cannot read " + file.string());
        return false;
    }
    entry.Size = bytes->size();
    // With 0 as its last argument, zip_source_buffer neither copies nor frees the data, and libzip
    // reads it only in zip_close. The bytes therefore move into the Writer, and the contents of
    // all packed files stay in memory until then.
    w.buffers.push_back(std::make_unique<std::vector<std::uint8_t>>(std::move(*bytes)));
    const auto& data = *w.buffers.back();
    zip_source_t* source = zip_source_buffer(w.archive, data.data(), data.size(), 0);
    // With ZIP_FL_OVERWRITE a repeated name replaces the earlier entry: listing "x/a.txt" and then
    // "y/a.txt" leaves one "a.txt", holding the second file's contents.
    zip_int64_t index = source ? zip_file_add(w.archive, entry.Name.c_str(), source,
                                              ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE)
                               : -1;
    if (index < 0) {
        // zip_file_add takes over the source only when it succeeds; after a failure it must be
        // freed here.
        if (source) zip_source_free(source);
        engine::Log::Error("[ZipUtility.ZipFile]: " + ZipError(w.archive));
        return false;
    }
    auto i = static_cast<zip_uint64_t>(index);
    // Encryption is set per entry and left out for an empty password. The stored time is the
    // moment of packing, not the file's own modification time.
    if (zip_set_file_compression(w.archive, i, ZIP_CM_DEFLATE, 6) != 0 ||
        (!w.password.empty() &&
         zip_file_set_encryption(w.archive, i, ZIP_EM_TRAD_PKWARE, w.password.c_str()) != 0) ||
        zip_file_set_mtime(w.archive, i, std::time(nullptr), 0) != 0) {
        engine::Log::Error("[ZipUtility.ZipFile]: " + ZipError(w.archive));
        return false;
    }
    if (w.callback) w.callback->OnPostZip(entry);
    return true;
}

// The folder's post hook runs after everything below it. For "a" holding file x and subfolder b
// the hooks run: pre "a/", pre and post "a/x", pre "a/b/", post "a/b/", post "a/".
bool ZipDirectory(Writer& w, const fs::path& folder, const std::string& parent) {
    std::string name = Join(parent, folder.filename().string());
    ZipWrapper::Entry entry{name + "/", false, engine::DateTime::Now(), 0};
    if (!PreZip(w, entry)) return true;
    // zip_dir_add appends the slash itself, so it gets the bare name, which also serves as the
    // parent for the children.
    if (zip_dir_add(w.archive, name.c_str(), ZIP_FL_ENC_UTF_8) < 0) {
        engine::Log::Error("[ZipUtility.ZipDirectory]: " + ZipError(w.archive));
        return false;
    }
    std::error_code ec;
    // Subfolders are set aside so that a folder's own files enter the archive before any nested
    // folder.
    std::vector<fs::path> subfolders;
    for (const auto& item : fs::directory_iterator(folder, ec)) {
        // This test comes before the extension test, so a folder whose name ends in ".meta" is
        // still packed.
        if (item.is_directory()) {
            subfolders.push_back(item.path());
        } else if (item.path().extension() == ".meta") {
            engine::Log::Warning(item.path().string() + " not to zip");
        } else {
            ZipFile(w, item.path(), name);  // one unreadable file only leaves itself out
        }
    }
    // When the folder cannot be opened, the iterator starts at its end and the loop does nothing;
    // ec is what tells this apart from an empty folder.
    if (ec) {
        engine::Log::Error("[ZipUtility.ZipDirectory]: " + ec.message());
        return false;
    }
    // Unlike a single file's failure above, a failing subfolder ends the whole walk, and Zip then
    // drops the archive.
    for (const fs::path& sub : subfolders)
        if (!ZipDirectory(w, sub, name)) return false;
    if (w.callback) w.callback->OnPostZip(entry);
    return true;
}

// The target of an entry inside `folder`, or empty when the name would leave it.
fs::path SafeTarget(const fs::path& folder, const std::string& name) {
    // An empty path is the refusal signal. A leading backslash is refused as well, although it is
    // no separator on POSIX.
    if (name.empty() || name.front() == '/' || name.front() == '\\') return {};
    // Normalizing first lets harmless ".." parts cancel out: "a/../b" becomes "b" and is accepted,
    // while "a/../../b" becomes "../b" and is refused below.
    fs::path relative = fs::path(name).lexically_normal();
    if (relative.is_absolute() || relative.has_root_name()) return {};
    for (const fs::path& part : relative)
        if (part == "..") return {};
    return folder / relative;
}

// Unpacking exits pass their result through here, which pairs each return with one OnFinished.
bool Finish(ZipWrapper::UnzipCallback* callback, bool result) {
    if (callback) callback->OnFinished(result);
    return result;
}

// Streams one entry to `target` through a temporary file beside it; false
// (logged, nothing left behind) on a read error, a wrong password or a size
// other than the declared one.
bool WriteEntry(zip_file_t* file, const fs::path& target, std::uint64_t declared) {
    // Being in the same folder keeps the temporary file on the target's file system, which the
    // rename below needs.
    const std::string temp = target.string() + ".part";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::Log::Error("[ZipUtility.UnzipFile]: cannot write " + temp);
        return false;
    }
    std::vector<char> chunk(64 * 1024);
    std::uint64_t written = 0;
    bool ok = true;
    std::string error;
    zip_int64_t n;
    // One byte past the declared size is enough to know it lies.
    while (ok && (n = zip_fread(file, chunk.data(), chunk.size())) > 0) {
        // Counted before the chunk is written, so a chunk that passes the declared size never
        // reaches the file.
        written += static_cast<std::uint64_t>(n);
        if (written > declared) {
            error = "entry larger than its declared size";
            ok = false;
            break;
        }
        // write may take only part of a chunk: if it accepts 40000 of 65536 bytes, the next round
        // offers the remaining 25536 from offset 40000.
        for (zip_int64_t done = 0; ok && done < n;) {
            ssize_t w = ::write(fd, chunk.data() + done, static_cast<size_t>(n - done));
            if (w <= 0) {
                error = "cannot write " + temp;
                ok = false;
            }
            done += w;
        }
    }
    if (ok && n < 0) {  // a wrong password shows here as a checksum failure
        error = zip_file_strerror(file);
        ok = false;
    }
    if (ok && written != declared) {
        error = "entry smaller than its declared size";
        ok = false;
    }
    // The data is flushed to disk before the rename, so the final name does not appear ahead of
    // its contents. After an earlier error the flush is skipped.
    ok = ok && ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ec;
    // The rename replaces an existing file of that name in one step; until then the old file is
    // untouched.
    if (ok) fs::rename(temp, target, ec);
    if (!ok || ec) {
        engine::Log::Error("[ZipUtility.UnzipFile]: " + (error.empty() ? ec.message() : error) +
                           " " + target.filename().string());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// Unpacks an open archive; closes it on every path.
bool Unpack(zip_t* archive, const std::string& outputFolder, const std::string& password,
            ZipWrapper::UnzipCallback* callback, const ZipWrapper::Limits& limits) {
    // Discarding is enough, as the archive was opened read-only and has nothing to save. The owner
    // is destroyed after the return value is computed, so OnFinished runs while the archive is
    // still open.
    std::unique_ptr<zip_t, decltype(&zip_discard)> owner(archive, &zip_discard);
    if (!password.empty()) zip_set_default_password(archive, password.c_str());
    const fs::path folder(outputFolder);
    std::uint64_t total = 0;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        // The declared size must be known, since the limits and the check of the written bytes
        // both rest on it.
        if (zip_stat_index(archive, index, 0, &st) != 0 || !st.name ||
            !(st.valid & ZIP_STAT_SIZE)) {
            engine::Log::Error("[ZipUtility.UnzipFile]: " + ZipError(archive));
            return Finish(callback, false);
        }
        std::string name = st.name;
        bool isFolder = !name.empty() && name.back() == '/';
        // The entry's time is in seconds since the Unix epoch; it is scaled to ticks, added to the
        // epoch's tick count and turned into local time for the callback.
        ZipWrapper::Entry entry{
            name, !isFolder,
            engine::DateTime::ToLocal(engine::DateTime(engine::DateTime::UnixEpochTicks +
                                                       static_cast<std::int64_t>(st.mtime) *
                                                           engine::TimeSpan::TicksPerSecond)),
            st.size};
        // Entries skipped here or by the path check below count toward neither the total size nor
        // the password check.
        if (name.empty() || (callback && !callback->OnPreUnzip(entry))) continue;
        fs::path target = SafeTarget(folder, name);
        if (target.empty()) {
            engine::Log::Warning("[ZipUtility.UnzipFile]: entry outside the folder skipped: " +
                                 name);
            continue;
        }
        // Folder entries end here: they need no encryption and get no OnPostUnzip.
        if (isFolder) {
            engine::Files::CreateDirectories(target.string());
            continue;
        }
        // libzip reads a plain entry without consulting the password, so a successful read alone
        // would not prove that the entry was protected.
        if (!password.empty() &&
            (!(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE)) {
            engine::Log::Error("[ZipUtility.UnzipFile]: entry not protected by the password: " +
                               name);
            return Finish(callback, false);
        }
        // total never exceeds maxTotalSize, so the unsigned subtraction cannot wrap. With the
        // default limits and 200 MiB already counted, 56 MiB remain, and a 60 MiB entry fails
        // although it is below the 64 MiB entry bound.
        if (st.size > limits.maxEntrySize || st.size > limits.maxTotalSize - total) {
            engine::Log::Error("[ZipUtility.UnzipFile]: entry too large: " + name + " (" +
                               std::to_string(st.size) + " bytes)");
            return Finish(callback, false);
        }
        total += st.size;
        std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, index, 0),
                                                                &zip_fclose);
        if (!file) {
            engine::Log::Error("[ZipUtility.UnzipFile]: " + ZipError(archive));
            return Finish(callback, false);
        }
        // An archive may list a file without listing its folder, so the parent is created here
        // too.
        engine::Files::CreateDirectories(target.parent_path().string());
        if (!WriteEntry(file.get(), target, st.size)) return Finish(callback, false);
        if (callback) callback->OnPostUnzip(entry);
    }
    return Finish(callback, true);
}

// zip_open reports failure as a bare code with no archive to ask. The text belongs to the error
// object and is copied before zip_error_fini releases it.
std::string OpenError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

bool ZipWrapper::Zip(const std::vector<std::string>& paths, const std::string& outputPath,
                     const std::string& password, ZipCallback* callback) {
    auto finish = [&](bool result) {
        if (callback) callback->OnFinished(result);
        return result;
    };
    if (outputPath.empty()) return finish(false);
    int code = 0;
    zip_t* archive = zip_open(outputPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        engine::Log::Error("[ZipUtility.Zip]: " + OpenError(code));
        return finish(false);
    }
    // Declared at function level so that its buffers are still alive when zip_close reads them.
    Writer w{archive, password, callback, {}};
    bool ok = true;
    for (const std::string& path : paths) {
        std::error_code ec;
        // The error_code overloads do not throw; a missing path fails both tests and makes the
        // call fail. The first failing path stops the loop.
        if (fs::is_directory(path, ec))
            ok = ZipDirectory(w, path, "");
        else if (fs::is_regular_file(path, ec))
            ok = ZipFile(w, path, "");
        else
            ok = false;
        if (!ok) break;
    }
    // Asked before closing, because a successful zip_close frees the archive. It is empty when no
    // paths were listed or the callback refused them all.
    bool empty = zip_get_num_entries(archive, 0) == 0;
    if (ok && zip_close(archive) != 0) {
        engine::Log::Error("[ZipUtility.Zip]: " + ZipError(archive));
        ok = false;
    }
    if (ok && empty) {
        // The writer leaves no file for an archive without entries; an empty
        // archive is still one: its end record alone.
        static const char endRecord[22] = {'P', 'K', 5, 6};
        // The explicit length matters: the record is mostly zero bytes, and a view built from the
        // bare pointer would stop at the first of them.
        ok = engine::Files::WriteAtomic(outputPath, std::string_view(endRecord, sizeof endRecord));
        return finish(ok);
    }
    // Reached after a failed path and after a failed zip_close alike; the latter leaves the
    // archive open, so both need the discard.
    if (!ok) {
        // An unfinished archive must never pass for a save.
        zip_discard(archive);
        engine::Files::Remove(outputPath);
    }
    return finish(ok);
}

bool ZipWrapper::UnzipFile(const std::string& archivePath, const std::string& outputFolder,
                           const std::string& password, UnzipCallback* callback,
                           const Limits& limits) {
    if (archivePath.empty() || outputFolder.empty()) return Finish(callback, false);
    // The folder is created before the archive is opened, so it exists even when opening fails.
    engine::Files::CreateDirectories(outputFolder);
    int code = 0;
    // ZIP_CHECKCONS makes libzip compare the archive's headers on opening, so an inconsistent
    // archive is refused before any entry is written.
    zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        engine::Log::Error("[ZipUtility.UnzipFile]: " + OpenError(code) + " " + archivePath);
        return Finish(callback, false);
    }
    return Unpack(archive, outputFolder, password, callback, limits);
}

bool ZipWrapper::UnzipFile(std::istream& stream, const std::string& outputFolder,
                           const std::string& password, UnzipCallback* callback,
                           const Limits& limits) {
    // Reads the stream to its end into memory. The vector lives until the inner call returns, and
    // that call reports to the callback, so nothing is reported here.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                    std::istreambuf_iterator<char>());
    return UnzipFile(std::span<const std::uint8_t>(bytes), outputFolder, password, callback,
                     limits);
}

bool ZipWrapper::UnzipFile(std::span<const std::uint8_t> bytes, const std::string& outputFolder,
                           const std::string& password, UnzipCallback* callback,
                           const Limits& limits) {
    if (bytes.empty() || outputFolder.empty()) return Finish(callback, false);
    engine::Files::CreateDirectories(outputFolder);
    zip_error_t error;
    zip_error_init(&error);
    // The source refers to the caller's bytes without copying them, so they must stay unchanged
    // until Unpack has returned.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive =
        source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        engine::Log::Error(std::string("[ZipUtility.UnzipFile]: ") + zip_error_strerror(&error));
        // zip_open_from_source takes ownership of the source only on success; after a failure it
        // is still ours to free.
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        return Finish(callback, false);
    }
    zip_error_fini(&error);
    return Unpack(archive, outputFolder, password, callback, limits);
}
