/*
 * Appends one JSON object per line to a file in a folder that a callback supplies, and reads those
 * lines back. Write finishes the text of its line before it takes the lock, so the lock covers
 * just the file work. Clear takes the same lock, so a removal cannot fall in the middle of an
 * append. ReadAnalyticsLines works from the file alone and needs no DesktopAnalytics object.
 */
#include "native/DesktopAnalytics.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace native {

namespace {
std::string DataFolder() {
    return engine::Application::PersistentDataPath();
}
}  // namespace

DesktopAnalytics::DesktopAnalytics(std::function<std::string()> folder)
    : folder_(folder ? std::move(folder) : std::function<std::string()>(DataFolder)) {}

std::string DesktopAnalytics::FilePath() const {
    // The callback is asked anew each time, so the path follows a folder that changes between
    // calls.
    return (std::filesystem::path(folder_()) / FileName).string();
}

void DesktopAnalytics::Write(const std::string& method, const std::string& service,
                             const std::string& name, const std::string& properties,
                             std::optional<double> value) {
    nlohmann::ordered_json line;
    // 10'000 ticks make a millisecond: 25'000 ticks past the Unix epoch are written as 2.
    line["time"] = (engine::ActiveClock().UtcTicks() - engine::DateTime::UnixEpochTicks) / 10'000;
    line["method"] = method;
    line["service"] = service;
    line["name"] = name;
    line["properties"] = properties;
    // Without a number the key is left out, not written as null.
    if (value) line["value"] = *value;
    // Bytes that are not UTF-8 are replaced, so every line stays valid JSON.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    std::lock_guard<std::mutex> guard(lock_);
    const std::string path = FilePath();
    std::error_code ec;
    // The error code is not looked at: a folder that could not be made shows up as the failed open
    // below, which is logged.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        engine::Log::Error("DesktopAnalytics: cannot write " + path);
        return;
    }
    out << text << '\n';
    out.flush();
}

void DesktopAnalytics::Clear() {
    std::lock_guard<std::mutex> guard(lock_);
    const std::string path = FilePath();
    if (!engine::Files::Remove(path)) engine::Log::Error("DesktopAnalytics: cannot remove " + path);
}

std::vector<std::string> ReadAnalyticsLines(const std::string& folder) {
    const std::string base = folder.empty() ? DataFolder() : folder;
    std::ifstream in(std::filesystem::path(base) / DesktopAnalytics::FileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace native
