#pragma once
// Where the benchmarks find the packed asset bundles.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

// FLASKWISE_BUNDLES, else the build tree's ab_local.
inline std::string BundlePath() {
    if (const char* env = std::getenv("FLASKWISE_BUNDLES")) return env;
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ((ec ? std::filesystem::path(".") : exe.parent_path().parent_path()) / "ab_local")
        .string();
}

}  // namespace bench
