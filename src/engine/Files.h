#pragma once
// File helpers. Whole-file writes go to a temporary file in the same folder,
// are flushed, renamed over the old file, and the folder is flushed, so a crash
// leaves either the old or the new content, never a mix.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Files {

bool Exists(const std::string& path);
bool IsDirectory(const std::string& path);
bool CreateDirectories(const std::string& path);
// Removes a file or an empty folder; true when nothing is left at the path.
bool Remove(const std::string& path);
bool RemoveAll(const std::string& path);
// Closes a file or a folder to everyone but its owner (0600 and 0700 as the
// game makes them), whatever mode it was made with; the owner's bits stay.
// Nothing when the path is missing or a link; false when it could not be changed.
bool MakePrivate(const std::string& path);
// Moves a damaged file to `to` (replacing what is there) for a person to look
// at: it is 0600 there, closed to others as the player's files are, whatever
// mode it had. Nothing when `from` is missing; false when it could not be moved.
bool MoveAside(const std::string& from, const std::string& to);
std::optional<std::string> ReadText(const std::string& path);
std::optional<std::vector<unsigned char>> ReadBytes(const std::string& path);
// Atomic replace as described above; false (and the old file kept) on failure.
bool WriteAtomic(const std::string& path, std::string_view content);
// Removes the temporary files that writes of `path` cut short (a kill before
// the rename) left beside it, and nothing else: only files named as
// WriteAtomic names them. Call it while no other writer of `path` runs.
void RemoveCutWrites(const std::string& path);
// Moves `from` to `to` in one step, replacing `to`; false when it could not.
bool Rename(const std::string& from, const std::string& to);

// Test seam: paths the system refuses to change for every user, root too,
// as an immutable file or a read-only mount does (no file mode holds root
// back). The helpers above then refuse to write, replace, move or remove such
// a path or anything in it. None by default. Any thread.
using Refusal = std::function<bool(std::string_view path)>;
void SetRefusal(Refusal refuses);
// Whether `path`, or a folder it lies in, is refused.
bool Refused(std::string_view path);
// Joins with a single '/'.
std::string Combine(std::string_view a, std::string_view b);
std::string FileName(std::string_view path);
std::string DirectoryName(std::string_view path);

}  // namespace engine::Files
