#include "native/KeyValueFileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <mutex>

#include "engine/Files.h"

namespace native {

namespace {

// Claims by the lock file's identity, so two spellings of one path share a claim.
using FileId = std::pair<dev_t, ino_t>;

struct Registry {
    std::mutex lock;  // guards held
    std::map<FileId, std::weak_ptr<KeyValueFileLock>> held;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

std::shared_ptr<KeyValueFileLock> KeyValueFileLock::TryAcquire(const std::string& path) {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    engine::Files::CreateDirectories(engine::Files::DirectoryName(path));
    // Close-on-exec: a program started from the game must not inherit the claim.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0) ::close(fd);
        return nullptr;
    }
    const FileId id{st.st_dev, st.st_ino};
    if (auto it = r.held.find(id); it != r.held.end()) {
        if (auto claim = it->second.lock()) {
            ::close(fd);
            return claim;
        }
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::shared_ptr<KeyValueFileLock> claim(new KeyValueFileLock(fd, id));
    r.held[id] = claim;
    return claim;
}

KeyValueFileLock::~KeyValueFileLock() {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    if (auto it = r.held.find(id_); it != r.held.end() && it->second.expired()) r.held.erase(it);
    ::close(fd_);  // drops the flock
}

}  // namespace native
