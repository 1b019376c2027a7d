/*
 * Builds the archive with libzip wholly in memory: entries are queued on a buffer source,
 * zip_close writes them into it, and the same source is then read back.
 */
#pragma once
// The bytes of a zip archive holding the given entries (name, content), as a
// content host serves an archive pack.

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace gametest {

inline std::string ZipOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* mem = zip_source_buffer_create(nullptr, 0, 0, &error);
    // The archive takes over one reference and zip_close drops it; this extra one keeps the buffer
    // readable until zip_source_free.
    zip_source_keep(mem);
    zip_t* archive = zip_open_from_source(mem, ZIP_TRUNCATE, &error);
    for (const auto& [name, data] : entries) {
        // The content is read only at zip_close, and the last argument 1 makes libzip free this
        // copy.
        auto* copy = static_cast<char*>(malloc(data.size() + 1));
        memcpy(copy, data.data(), data.size());
        zip_source_t* src = zip_source_buffer(archive, copy, data.size(), 1);
        zip_file_add(archive, name.c_str(), src, ZIP_FL_OVERWRITE);
    }
    zip_close(archive);
    zip_source_open(mem);
    zip_source_seek(mem, 0, SEEK_END);
    const auto size = zip_source_tell(mem);
    zip_source_seek(mem, 0, SEEK_SET);
    std::string bytes(static_cast<size_t>(size), '\0');
    zip_source_read(mem, bytes.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(mem);
    zip_source_free(mem);
    return bytes;
}

}  // namespace gametest
