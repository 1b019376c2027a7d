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

// One flock per lock file and process, counted by its claims; files by
// identity, so two spellings of one path share a claim.
struct Held {
    int fd = -1;
    int claims = 0;
};

struct Registry {
    std::mutex lock;  // guards held
    std::map<std::pair<dev_t, ino_t>, Held> held;
};

// Never destroyed: a store held by a singleton closes during static
// destruction, after a registry built on its first lock would be gone.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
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
    const std::pair<dev_t, ino_t> id{st.st_dev, st.st_ino};
    if (auto it = r.held.find(id); it != r.held.end()) {
        ::close(fd);
        ++it->second.claims;
        return std::shared_ptr<KeyValueFileLock>(new KeyValueFileLock(id));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    r.held[id] = Held{fd, 1};
    return std::shared_ptr<KeyValueFileLock>(new KeyValueFileLock(id));
}

KeyValueFileLock::~KeyValueFileLock() {
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    auto it = r.held.find(id_);
    if (it == r.held.end() || --it->second.claims > 0) return;
    ::close(it->second.fd);  // drops the flock
    r.held.erase(it);
}

}  // namespace native
