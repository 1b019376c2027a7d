#include "support/TestRuntime.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "engine/Preferences.h"

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "flaskwise-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestRuntime::TestRuntime(engine::RuntimeDef def) : clock_(std::make_shared<engine::ManualClock>()) {
    def.clock = clock_;
    if (def.persistentDataPath.empty()) def.persistentDataPath = data_.Path();
    if (def.bundlePath.empty()) {
        const char* bundles = std::getenv("FLASKWISE_BUNDLES");
        def.bundlePath = bundles ? bundles : "";
    }
    runtime_ = std::make_unique<engine::Runtime>(std::move(def));
    engine::Preferences::Reload();
}

TestRuntime::~TestRuntime() {
    runtime_.reset();
    engine::Preferences::Reload();
}

bool TestRuntime::StepUntil(const std::function<bool()>& done, double dt, double maxRealSeconds) {
    const auto limit = std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                           std::chrono::duration<double>(maxRealSeconds));
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        Step(dt);
        std::this_thread::yield();  // lets the other side of an exchange run
    }
    return true;
}

std::string Fixture(const std::string& name) {
    const char* root = std::getenv("FLASKWISE_FIXTURES");
    return std::string(root ? root : "tests/fixtures") + "/" + name;
}

}  // namespace testsupport
