/*
 * Answers the game's SDK calls by method name, copying uploaded files into a local folder and
 * recording each handled call in a journal. Call unpacks the arguments and either builds the
 * journal line itself or hands over to Upload, which copies first and then records how that went.
 * Both ways end in Append, which holds the lock while it adds the line. RegisterDesktopCloudFiles
 * makes an instance reachable through the native bridge, and ReadDesktopSdkJournal reads the
 * journal back from the file alone.
 */
#include "native/DesktopCloudFiles.h"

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

std::int64_t UtcMs() {
    return (engine::ActiveClock().UtcTicks() - engine::DateTime::UnixEpochTicks) / 10'000;
}

// Indent -1 keeps the JSON on one line, and line breaks inside strings are escaped, so a mail body
// of several lines still takes a single journal line. Bytes that are not UTF-8 are replaced
// instead of making dump throw.
std::string Dump(const nlohmann::ordered_json& line) {
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A game name is one folder below the cloud folder: nothing that climbs out of it.
bool SafeFolderName(const std::string& name) {
    // Both kinds of slash are refused whatever the platform: "a/b" and "a\b" fail, while "a..b"
    // passes as an ordinary folder name.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

DesktopCloudFiles::DesktopCloudFiles(std::function<std::string()> folder)
    : folder_(folder ? std::move(folder) : std::function<std::string()>(DataFolder)) {}

engine::NativeValue DesktopCloudFiles::Call(std::string_view method,
                                            const engine::NativeArgs& args) {
    using engine::NativeArg;
    // Both names take the same three arguments and store the file the same way; they differ only
    // in the call name the journal records.
    if (method == "ulFiF" || method == "fUlFiF") {
        Upload(NativeArg<std::string>(args, 0), NativeArg<std::string>(args, 1),
               NativeArg<std::string>(args, 2), method == "fUlFiF");
    } else if (method == "sFiRpDC") {
        nlohmann::ordered_json line;
        line["time"] = UtcMs();
        line["call"] = "setFirebaseReplaceDataComplete";
        Append(Dump(line));
    } else if (method == "mlWMA") {
        nlohmann::ordered_json line;
        line["time"] = UtcMs();
        line["call"] = "mailWithMultiAttach";
        line["address"] = NativeArg<std::string>(args, 0);
        line["subject"] = NativeArg<std::string>(args, 1);
        line["body"] = NativeArg<std::string>(args, 2);
        line["attachments"] = NativeArg<engine::NativeStrings>(args, 3);
        Append(Dump(line));
    } else {
        // A name not handled above throws and leaves no journal line.
        throw engine::NativeCallError("DesktopCloudFiles has no " + std::string(method));
    }
    // The handled calls have no result to give, so they all answer with an empty value. A failed
    // upload is therefore seen in the log and in the journal's "stored", not by the caller.
    return {};
}

void DesktopCloudFiles::Upload(const std::string& game, const std::string& path,
                               const std::string& metadata, bool forced) {
    nlohmann::ordered_json line;
    line["time"] = UtcMs();
    line["call"] = forced ? "forceUploadFirebaseFile" : "uploadFirebaseFile";
    line["game"] = game;
    line["file"] = path;
    // Stays false for a refused name, an unreadable file or a failed write; the journal line is
    // written in each of these cases too.
    bool stored = false;
    if (!SafeFolderName(game)) {
        engine::Log::Error("DesktopCloudFiles: refused the game name \"" + game + "\"");
    } else if (auto bytes = engine::Files::ReadBytes(path)) {
        const std::string folder =
            engine::Files::Combine(engine::Files::Combine(folder_(), CloudFolder), game);
        // Only the last part of the path is kept, so "/a/save" and "/b/save" uploaded for one game
        // share the target "save".
        const std::string target = engine::Files::Combine(folder, engine::Files::FileName(path));
        engine::Files::CreateDirectories(folder);
        // The metadata is written only once the copy has succeeded. If the metadata then fails,
        // the copy stays in place but the upload counts as not stored.
        stored = engine::Files::WriteAtomic(
                     target, std::string_view(reinterpret_cast<const char*>(bytes->data()),
                                              bytes->size())) &&
                 engine::Files::WriteAtomic(target + ".meta", metadata);
        if (!stored) engine::Log::Error("DesktopCloudFiles: cannot write " + target);
    } else {
        engine::Log::Error("DesktopCloudFiles: no file to upload at " + path);
    }
    line["stored"] = stored;
    line["metadata"] = metadata;
    Append(Dump(line));
}

void DesktopCloudFiles::Append(const std::string& line) {
    // Opening, writing and flushing happen under one lock, so lines from different threads stay
    // whole.
    std::lock_guard<std::mutex> guard(lock_);
    const std::string path = engine::Files::Combine(folder_(), JournalName);
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (!out) {
        engine::Log::Error("DesktopCloudFiles: cannot write " + path);
        return;
    }
    out << line << '\n';
    out.flush();
}

void RegisterDesktopCloudFiles(std::function<std::string()> folder) {
    // The bridge receives the instance as a shared pointer; nothing here keeps another reference
    // to it.
    engine::NativeBridge::RegisterClass(DesktopCloudFiles::ClassName,
                                        std::make_shared<DesktopCloudFiles>(std::move(folder)));
}

std::vector<std::string> ReadDesktopSdkJournal(const std::string& folder) {
    const std::string base = folder.empty() ? DataFolder() : folder;
    std::ifstream in(std::filesystem::path(base) / DesktopCloudFiles::JournalName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace native
