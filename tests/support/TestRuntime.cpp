/*
 * Gives a test an engine on a hand-driven clock with a temporary data folder, plus lookups for
 * fixtures and bundles. A TestRuntime puts in its own clock whatever the caller passed, but fills
 * in the data and bundle folders just when they were left empty. Preferences are reloaded after
 * the runtime is made and again after it is destroyed.
 */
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
    // mkdtemp replaces the six X characters in place, so pattern holds the real folder name
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload reports a failed removal instead of throwing, which in a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestRuntime::TestRuntime(engine::RuntimeDef def) : clock_(std::make_shared<engine::ManualClock>()) {
    def.clock = clock_;
    if (def.persistentDataPath.empty()) def.persistentDataPath = data_.Path();
    if (def.bundlePath.empty()) def.bundlePath = BundleFolder();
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
    // The condition is asked before the time limit, so one that already holds succeeds without a
    // step.
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        Step(dt);
        std::this_thread::yield();  // lets the other side of an exchange run
    }
    return true;
}

// Both folders are compiled in, so a test program finds them however it is
// started: by CTest, by hand from any folder, or under a debugger.
std::string Fixture(const std::string& name) {
    return std::string(FLASKWISE_TEST_FIXTURES) + "/" + name;
}

void KeepPicture(const std::string& png, const std::string& name) {
    if (const char* keep = std::getenv("FLASKWISE_KEEP_SHOT"))
        std::filesystem::copy_file(png, std::string(keep) + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
}

std::string BundleFolder() {
    return FLASKWISE_TEST_BUNDLES;
}

std::string BundleFolderWithout(const TempDir& folder, const std::string& missing) {
    // create_symlink throws when the name is taken, so the folder must not already hold these
    // bundles.
    for (const auto& entry : std::filesystem::directory_iterator(BundleFolder()))
        if (entry.path().filename() != missing)
            std::filesystem::create_symlink(
                entry.path(), std::filesystem::path(folder.Path()) / entry.path().filename());
    return folder.Path();
}

}  // namespace testsupport
