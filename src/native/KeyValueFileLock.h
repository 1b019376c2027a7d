#pragma once
// A claim on a store's lock file that one process at a time can hold
// (flock). Claims of one process share one lock, so the game's start-up and
// the store it opens later can both hold it; the lock goes with the last claim.
// The lock file is never removed: removing it would let two processes lock
// two different files of one name.

#include <sys/types.h>

#include <memory>
#include <string>
#include <utility>

namespace native {

class KeyValueFileLock {
  public:
    // Null when another process holds the lock (`error` EWOULDBLOCK) or the
    // file cannot be made (`error` the errno of that, say EACCES or EROFS).
    static std::shared_ptr<KeyValueFileLock> TryAcquire(const std::string& path,
                                                        int* error = nullptr);

    ~KeyValueFileLock();
    KeyValueFileLock(const KeyValueFileLock&) = delete;
    KeyValueFileLock& operator=(const KeyValueFileLock&) = delete;

  private:
    explicit KeyValueFileLock(std::pair<dev_t, ino_t> id) : id_(id) {}
    std::pair<dev_t, ino_t> id_;  // the lock file's identity
};

}  // namespace native
