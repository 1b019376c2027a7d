/*
 * Wraps the file system for the engine, answering success or failure through return values.
 * Remove, RemoveAll, Rename and WriteAtomic first ask one process-wide predicate whether the path
 * is refused, and MoveAside obeys it through Remove and Rename. WriteAtomic fills a numbered
 * sibling of the target and renames it into place. A process killed between those steps leaves the
 * sibling behind, and RemoveCutWrites later finds it by the same naming rule, so TempNameOf and
 * IsTempNameOf have to change together.
 */
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>

#include "engine/Log.h"

namespace engine::Files {

namespace fs = std::filesystem;

namespace {

std::mutex refusalLock;
std::shared_ptr<const Refusal> refusal;  // guarded by refusalLock

// Hands out shared ownership, so the caller runs the predicate after the lock is released, and a
// SetRefusal meanwhile cannot destroy it under the caller. Null means that nothing is refused.
std::shared_ptr<const Refusal> CurrentRefusal() {
    std::lock_guard lock(refusalLock);
    return refusal;
}

// WriteAtomic's temporary file of a file named `name`: the name, ".tmp" and a
// number below kTempNumbers, so that writers of one file never share it.
constexpr std::string_view kTempMark = ".tmp";
constexpr unsigned kTempNumbers = 1000000;

std::string TempNameOf(std::string_view name, unsigned number) {
    std::string temp(name);
    temp += kTempMark;
    temp += std::to_string(number);
    return temp;
}

// Whether `candidate` is a name TempNameOf gives `name`.
bool IsTempNameOf(std::string_view candidate, std::string_view name) {
    // At least one character must follow the mark: for "save", "save.tmp" stops here and
    // "save.tmp7" goes on to the digits.
    if (candidate.size() <= name.size() + kTempMark.size() ||
        candidate.substr(0, name.size()) != name ||
        candidate.substr(name.size(), kTempMark.size()) != kTempMark)
        return false;
    const std::string_view digits = candidate.substr(name.size() + kTempMark.size());
    unsigned number = 0;
    for (char c : digits) {
        // The bound is tested before each multiplication, so number never passes 9999999 and
        // cannot overflow however many digits follow.
        if (c < '0' || c > '9' || number >= kTempNumbers) return false;
        number = number * 10 + static_cast<unsigned>(c - '0');
    }
    // Building the name again turns down spellings std::to_string does not give: "save.tmp007"
    // parses as 7, whose name is "save.tmp7".
    return number < kTempNumbers && TempNameOf(name, number) == candidate;
}

}  // namespace

void SetRefusal(Refusal refuses) {
    std::lock_guard lock(refusalLock);
    refusal = refuses ? std::make_shared<const Refusal>(std::move(refuses)) : nullptr;
}

// Asks about the path and then each folder above it: "a/b/c", "a/b", "a". The walk ends when
// DirectoryName has no slash left to cut at and returns an empty string.
bool Refused(std::string_view path) {
    const std::shared_ptr<const Refusal> refuses = CurrentRefusal();
    if (!refuses) return false;
    for (std::string at(path); !at.empty(); at = DirectoryName(at))
        if ((*refuses)(at)) return true;
    return false;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Looks at the outcome because create_directories also returns false when the folder was
    // already there.
    return fs::is_directory(path, ec);
}

bool Remove(const std::string& path) {
    // A refused path counts as removed only when nothing is there.
    if (Refused(path)) return !Exists(path);
    std::error_code ec;
    fs::remove(path, ec);
    return !fs::exists(path, ec);
}

bool MakePrivate(const std::string& path) {
    struct stat st {};
    // lstat sees a link itself, where stat would report its target. Mode 0644 becomes 0600 below,
    // and 0555 becomes 0500.
    if (::lstat(path.c_str(), &st) != 0 || S_ISLNK(st.st_mode) || (st.st_mode & 077) == 0)
        return true;
    // Only the others' bits go: what its owner made read-only stays read-only.
    return ::chmod(path.c_str(), st.st_mode & 0700) == 0;
}

bool MoveAside(const std::string& from, const std::string& to) {
    if (!Exists(from)) return true;
    Remove(to);
    // The mode changes only after the move, so a failed move leaves `from` with the mode it had.
    if (!Rename(from, to)) return false;
    ::chmod(to.c_str(), 0600);
    return true;
}

// Both ends are asked, as a rename changes both names. A move to another file system fails, since
// nothing is copied.
bool Rename(const std::string& from, const std::string& to) {
    if (Refused(from) || Refused(to)) return false;
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool RemoveAll(const std::string& path) {
    if (Refused(path)) return !Exists(path);
    std::error_code ec;
    // fs::remove_all knows nothing of refusals, so the tree is walked here while one is set.
    // symlink_status keeps a link to a folder from being entered: only the link goes, not what it
    // points to.
    if (CurrentRefusal() && fs::is_directory(fs::symlink_status(path, ec))) {
        // What is refused inside stays, and its folders with it.
        bool all = true;
        // The call stands before `&& all` so that the remaining entries are still tried after one
        // has failed.
        for (const auto& entry : fs::directory_iterator(path, ec))
            all = RemoveAll(entry.path().string()) && all;
        return all && Remove(path);
    }
    fs::remove_all(path, ec);
    return !fs::exists(path, ec);
}

std::optional<std::string> ReadText(const std::string& path) {
    // An empty file gives an empty string, distinct from the nullopt of a file that did not open.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return content;
}

std::optional<std::vector<unsigned char>> ReadBytes(const std::string& path) {
    auto text = ReadText(path);
    if (!text) return std::nullopt;
    return std::vector<unsigned char>(text->begin(), text->end());
}

namespace {

// Owns one descriptor. Copying is deleted because two owners would close the same number twice.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    // Returns the result of close, which the destructor drops. fd_ is cleared so that the
    // destructor does not close the number again.
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only part: of 10 bytes with 4 taken, the next round offers the other 6.
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool WriteAtomic(const std::string& path, std::string_view content) {
    if (Refused(path)) {
        Log::Error("WriteAtomic: cannot replace " + path);
        return false;
    }
    std::string dir = DirectoryName(path);
    if (!dir.empty()) CreateDirectories(dir);
    std::random_device rd;
    // The temporary lies beside the target because a rename replaces a file in one step only
    // within one file system.
    const std::string temp = TempNameOf(path, rd() % kTempNumbers);
    {
        Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.Get() < 0) {
            Log::Error("WriteAtomic: cannot create " + temp);
            return false;
        }
        // The data is flushed before the rename, so the new name cannot reach the disk ahead of
        // its content.
        if (!WriteAll(fd.Get(), content) || ::fsync(fd.Get()) != 0 || !fd.Close()) {
            Log::Error("WriteAtomic: cannot write " + temp);
            ::unlink(temp.c_str());
            return false;
        }
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        Log::Error("WriteAtomic: cannot rename over " + path);
        ::unlink(temp.c_str());
        return false;
    }
    // Flushes the rename itself. The new content is already in place by now, so a failure here
    // does not change the answer.
    Fd dirFd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dirFd.Get() >= 0) ::fsync(dirFd.Get());
    return true;
}

void RemoveCutWrites(const std::string& path) {
    const std::string name = FileName(path);
    const std::string dir = DirectoryName(path);
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir.empty() ? "." : dir, ec)) {
        const std::string found = entry.path().filename().string();
        // is_regular_file follows links, hence the separate test that keeps a link with a matching
        // name.
        if (!IsTempNameOf(found, name) || !entry.is_regular_file(ec) || entry.is_symlink(ec))
            continue;
        const std::string temp = entry.path().string();
        if (Remove(temp)) Log::Info("removed " + temp + ", a write of " + name + " cut short");
    }
}

// Drops one slash on each side of the joint: "a/" and "/b" give "a/b". A leading slash in `b` does
// not discard `a`, as std::filesystem's own operator would.
std::string Combine(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    if (b.empty()) return std::string(a);
    std::string out(a);
    if (out.back() == '/') out.pop_back();
    if (b.front() == '/') b.remove_prefix(1);
    out += '/';
    out += b;
    return out;
}

// "a/b" gives "b", and "a/" gives an empty string.
std::string FileName(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string DirectoryName(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

}  // namespace engine::Files
