#include "support/TestRuntime.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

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

std::string Fixture(const std::string& name) {
    const char* root = std::getenv("FLASKWISE_FIXTURES");
    return std::string(root ? root : "tests/fixtures") + "/" + name;
}

}  // namespace testsupport
