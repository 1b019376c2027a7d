#pragma once
// Packs files and folders into one zip archive (deflate level 6, traditional
// PKWARE encryption when a password is given) and unpacks such an archive
// into a folder, reporting every entry and the one final result to the
// caller's callback. Synchronous; every hook has run when a call returns.
//
// Entry names are relative: a listed file under its bare name, a folder as
// "name/" followed by its files and, recursively, its subfolders. Unpacking
// never writes outside the output folder: rooted names and names that leave
// it through ".." are skipped. A failed Zip leaves no archive behind.
//
// Unpacking streams each entry to a temporary file beside its target (renamed
// in when whole), within a bound per entry and per archive; an entry whose
// bytes differ from its declared size fails the archive; with a password,
// an entry that is not encrypted fails it too.

#include <cstdint>
#include <istream>
#include <span>
#include <string>
#include <vector>

#include "engine/DateTime.h"

// Bounds of one unpacking, in uncompressed bytes.
struct ZipLimits {
    std::uint64_t maxEntrySize = std::uint64_t{64} << 20;
    std::uint64_t maxTotalSize = std::uint64_t{256} << 20;
};

class ZipWrapper {
  public:
    struct Entry {
        std::string Name;  // relative, "/" as separator; folders end with "/"
        bool IsFile = true;
        engine::DateTime DateTime;
        std::uint64_t Size = 0;
    };

    class ZipCallback {
      public:
        virtual ~ZipCallback() = default;
        // True lets the entry into the archive; a skipped folder skips its contents.
        virtual bool OnPreZip(const Entry& /*entry*/) { return true; }
        virtual void OnPostZip(const Entry& /*entry*/) {}
        // Once per Zip call, with its result.
        virtual void OnFinished(bool /*result*/) {}
    };

    class UnzipCallback {
      public:
        virtual ~UnzipCallback() = default;
        // True extracts the entry.
        virtual bool OnPreUnzip(const Entry& /*entry*/) { return true; }
        // After a file entry has been written out.
        virtual void OnPostUnzip(const Entry& /*entry*/) {}
        // Once per UnzipFile call, with its result.
        virtual void OnFinished(bool /*result*/) {}
    };

    using Limits = ZipLimits;

    // Writes one archive at `outputPath` from `paths` in order; false when an
    // item is missing or cannot be read or the archive cannot be written.
    static bool Zip(const std::vector<std::string>& paths, const std::string& outputPath,
                    const std::string& password, ZipCallback* callback = nullptr);

    // Unpacks into `outputFolder` (created when missing); false for a missing,
    // damaged or truncated archive, a wrong password, an entry past the limits,
    // a size lie, an unencrypted entry when a password is given, or a file
    // that cannot be written. Entries written before a failure stay.
    static bool UnzipFile(const std::string& archivePath, const std::string& outputFolder,
                          const std::string& password, UnzipCallback* callback = nullptr,
                          const Limits& limits = {});
    static bool UnzipFile(std::istream& stream, const std::string& outputFolder,
                          const std::string& password, UnzipCallback* callback = nullptr,
                          const Limits& limits = {});
    static bool UnzipFile(std::span<const std::uint8_t> bytes, const std::string& outputFolder,
                          const std::string& password, UnzipCallback* callback = nullptr,
                          const Limits& limits = {});
};
