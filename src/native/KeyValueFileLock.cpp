#include "native/KeyValueFileLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <new>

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

// Never destroyed: a store held by another static (the native class table) is
// closed during exit, after a plain function-local registry may be gone.
Registry& TheRegistry() {
    alignas(Registry) static unsigned char storage[sizeof(Registry)];
    static Registry* registry = ::new (storage) Registry;
    return *registry;
}

}  // namespace

std::shared_ptr<KeyValueFileLock> KeyValueFileLock::TryAcquire(const std::string& path,
                                                               int* error) {
    int ignored = 0;
    int& failure = error ? *error : ignored;
    failure = 0;
    Registry& r = TheRegistry();
    std::lock_guard guard(r.lock);
    // A folder that cannot be made says why (a read-only parent, a file in the way).
    std::error_code made;
    std::filesystem::create_directories(engine::Files::DirectoryName(path), made);
    if (made) {
        failure = made.value();
        return nullptr;
    }
    // Close-on-exec: a program started from the game must not inherit the claim.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        failure = errno;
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
        failure = errno == EINTR ? EWOULDBLOCK : errno;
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
