#pragma once
// A running engine for tests: a hand-driven clock, a fresh data folder that is
// removed afterwards, and helpers to step frames.

#include <functional>
#include <memory>
#include <string>

#include "engine/Clock.h"
#include "engine/Runtime.h"

namespace testsupport {

// A temporary folder, removed with everything in it on destruction.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
};

class TestRuntime {
  public:
    explicit TestRuntime(engine::RuntimeDef def = {});
    ~TestRuntime();

    engine::Runtime& Rt() { return *runtime_; }
    engine::ManualClock& Clock() { return *clock_; }
    const std::string& DataPath() const { return data_.Path(); }

    void Step(double dt = 1.0 / 60.0) { runtime_->Step(dt); }
    void Run(int frames, double dt = 1.0 / 60.0) { runtime_->Run(frames, dt); }
    void RunFor(double seconds, double dt = 1.0 / 60.0) { runtime_->RunFor(seconds, dt); }
    // Steps frames of `dt` until `done` holds, for work that completes on
    // another thread (a loopback exchange). Gives up after `maxRealSeconds` of
    // wall time; answers whether `done` held.
    bool StepUntil(const std::function<bool()>& done, double dt = 0, double maxRealSeconds = 10);

  private:
    TempDir data_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<engine::Runtime> runtime_;
};

// Path of a file under tests/fixtures.
std::string Fixture(const std::string& name);
// Copies the picture at `png` as `name` into the folder FLASKWISE_KEEP_SHOT
// names, to be looked at; nothing without it.
void KeepPicture(const std::string& png, const std::string& name);
// The bundles the build packed from assets/bundles (every TestRuntime's
// default bundle folder).
std::string BundleFolder();
// Fills `folder` with links to every packed bundle but `missing`, whose loads
// then fail; answers the folder's path.
std::string BundleFolderWithout(const TempDir& folder, const std::string& missing);

}  // namespace testsupport
