#include "native/DesktopAnalytics.h"

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/DateTime.h"
#include "engine/Log.h"

namespace native {

namespace {

std::string DataFolder() {
    return engine::Application::PersistentDataPath();
}

std::vector<std::string> SplitServices(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!part.empty()) out.push_back(part);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::function<std::string()> folder)
    : folder_(folder ? std::move(folder) : std::function<std::string()>(DataFolder)) {}

std::string DesktopAnalytics::FilePath() const {
    return (std::filesystem::path(folder_()) / FileName).string();
}

engine::NativeValue DesktopAnalytics::Call(std::string_view method,
                                           const engine::NativeArgs& args) {
    if (method != "track")
        throw engine::NativeCallError("DesktopAnalytics has no " + std::string(method));
    Track(engine::NativeArg<std::string>(args, 0), engine::NativeArg<std::string>(args, 1),
          engine::NativeArg<std::string>(args, 2));
    return {};
}

void DesktopAnalytics::Track(const std::string& event, const std::string& services,
                             const std::string& properties) {
    nlohmann::ordered_json line;
    const std::int64_t utcMs =
        (engine::ActiveClock().UtcTicks() - engine::DateTime::UnixEpochTicks) / 10'000;
    line["time"] = utcMs;
    line["services"] = SplitServices(services);
    line["event"] = event;
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(properties, nullptr, false);
    if (parsed.is_discarded())
        line["raw"] = properties;
    else
        line["properties"] = std::move(parsed);
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    std::lock_guard<std::mutex> guard(lock_);
    const std::string path = FilePath();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        engine::Log::Error("DesktopAnalytics: cannot write " + path);
        return;
    }
    out << text << '\n';
    out.flush();
}

void RegisterDesktopAnalytics(std::function<std::string()> folder) {
    engine::NativeBridge::RegisterClass(DesktopAnalytics::ClassName,
                                        std::make_shared<DesktopAnalytics>(std::move(folder)));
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
