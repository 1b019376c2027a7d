/*
 * Plays the arena's server on one JSON document held in memory and backed by a file. Init sets the
 * path and loads the document; until a load succeeds, joins, property changes and uploads have
 * nothing to work on and change nothing. Those three edit the copy in memory and then write it
 * out, while GetActiveTimeAndRank and ClaimReward read the file again first. Results go through
 * Reply, which queues the callback with a delay, so a caller does not hear its answer inside the
 * request.
 */
#include "ArenaServers.h"

#include <exception>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/DateTime.h"
#include "engine/Files.h"
#include "framework/Loom.h"
#include "framework/Mydebug.h"
#include "sdk/facade/MySdkTool.h"

namespace AnalogueArenaServers {

namespace {

using Json = nlohmann::ordered_json;

// The document as last read or changed; absent before the first good load.
std::optional<Json>& RankObject() {
    static std::optional<Json> doc;
    return doc;
}

std::string& Path() {
    static std::string path;
    return path;
}

std::string Text() {
    return RankObject() ? RankObject()->dump(2) : std::string();
}

bool HasRank() {
    // Callers check this before they touch "rank": operator[] on a mutable object would insert a
    // null member when the key is missing, and push_back or a search would then work on that.
    return RankObject() && RankObject()->is_object() && RankObject()->contains("rank") &&
           (*RankObject())["rank"].is_array();
}

// A player object from outside; absent (logged) when the text is not one.
std::optional<Json> ParsePlayer(const std::string& text, const char* request) {
    // With exceptions turned off, bad text yields a discarded value, which the next line tests
    // for.
    Json player = Json::parse(text, nullptr, false);
    if (player.is_discarded() || !player.is_object()) {
        GameFrameWork::Mydebug::LogError(std::string("ArenaServers: ") + request +
                                         " player is not a JSON object: " + text);
        return std::nullopt;
    }
    return player;
}

// The first rank element whose "AR_UID" text is `uid`.
Json* FindPlayer(const std::string& uid) {
    // Elements that are not objects are passed over, as find answers end() for them. The pointer
    // returned leads into the array itself, so edits through it change the document, and it must
    // not be used after an element is added or the document is reloaded.
    for (Json& element : (*RankObject())["rank"]) {
        auto it = element.find("AR_UID");
        if (it != element.end() && it->is_string() && it->get<std::string>() == uid)
            return &element;
    }
    return nullptr;
}

std::string UidOf(const Json& player) {
    auto it = player.find("AR_UID");
    return it != player.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Merges one level deep: keys in `from` replace or extend the target and the others stay. An
// element with AR_SC 50 that takes {"AR_UID":"7"} keeps its 50.
void TakeProperties(Json& target, const Json& from) {
    for (const auto& [key, value] : from.items()) target[key] = value;
}

std::string DistinctId() {
    return MySdkTool::GetInstance()->GetTGADistinctID();
}

}  // namespace

const std::string& ArenaServers::RankJsonPath() {
    return Path();
}

void ArenaServers::DebugLog(const std::string& tag, const std::string& value) {
    GameFrameWork::Mydebug::Log(engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss") +
                                " ArenaServers: " + tag + " " + value);
}

// The lambda holds a reference to the slot, not a copy, so the slot must outlive the delay. The
// callers here pass the class's static members, which do.
void ArenaServers::Reply(const Answer& slot, bool success, std::string json) {
    // The slot is read when the answer is due, so one set in the meantime hears it.
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [&slot, success, json = std::move(json)] {
            if (slot) slot(success, json);
        },
        AnswerDelay);
}

void ArenaServers::Init() {
    Path() = engine::Files::Combine(
        engine::Files::Combine(engine::Application::PersistentDataPath(), "AnalogueArenaData"),
        "Rank.json");
    LoadRankJson();
}

// The document in memory is replaced once the new text has parsed as an object. On any failure the
// answer is "", but the document from the last good load stays and later requests still work on
// it.
std::string ArenaServers::LoadRankJson() {
    if (Path().empty() || !engine::Files::Exists(Path())) {
        DebugLog("ArenaManager", "rank json file not exist");
        return "";
    }
    std::optional<std::string> content = engine::Files::ReadText(Path());
    if (!content) {
        DebugLog("ArenaManager", "cannot read " + Path());
        return "";
    }
    try {
        Json doc = Json::parse(*content);
        if (!doc.is_object()) {
            DebugLog("ArenaManager", "rank json is not an object");
            return "";
        }
        RankObject() = std::move(doc);
    } catch (const std::exception& e) {
        DebugLog("ArenaManager", e.what());
        return "";
    }
    return Text();
}

void ArenaServers::OverwritingJsonFile() {
    // A file that has been removed is not created again; the change then lives in memory alone.
    if (!RankObject() || Path().empty() || !engine::Files::Exists(Path())) return;
    if (!engine::Files::WriteAtomic(Path(), Text()))
        DebugLog("ArenaManager", "cannot write " + Path());
}

void ArenaServers::GetActiveTimeAndRank() {
    std::string text = LoadRankJson();
    // An empty text can stand for failure because even an empty object is dumped as "{}".
    const bool ok = !text.empty();
    Reply(delRankGetActiveTime, ok, ok ? std::move(text) : std::string());
}

// Answers in every case: bad player text or a document without a "rank" array is reported as a
// failure with empty text.
void ArenaServers::JoinActive(const std::string& playerJson) {
    std::optional<Json> player = ParsePlayer(playerJson, "join");
    bool joined = false;
    if (player) {
        (*player)["AR_LU"] = engine::DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss");
        if (HasRank()) {
            if (Json* element = FindPlayer(UidOf(*player)))
                TakeProperties(*element, *player);
            else
                (*RankObject())["rank"].push_back(*player);
            OverwritingJsonFile();
            joined = true;
        }
    }
    Reply(delRankJoin, joined, joined ? Text() : std::string());
}

void ArenaServers::ActiveModifyProperty(const std::string& playerJson) {
    std::optional<Json> player = ParsePlayer(playerJson, "modify");
    if (!player || !HasRank()) return;
    if (Json* element = FindPlayer(UidOf(*player))) {
        TakeProperties(*element, *player);
        OverwritingJsonFile();
    }
}

// The score replaces the stored one even when it is lower: 900 followed by 300 leaves 300. A
// different game type or an unlisted player changes nothing and answers failure.
void ArenaServers::ActiveUploadScore(const std::string& gameType, int score) {
    const std::string uid = DistinctId();
    bool changed = false;
    if (!uid.empty() && HasRank()) {
        auto type = RankObject()->find("gametype");
        if (type != RankObject()->end() && type->is_string() &&
            type->get<std::string>() == gameType) {
            if (Json* element = FindPlayer(uid)) {
                (*element)["AR_SC"] = score;
                changed = true;
            }
        }
    }
    if (changed) OverwritingJsonFile();
    Reply(delRankUploadScore, changed, changed ? Text() : std::string());
}

void ArenaServers::ClaimReward() {
    bool success = false;
    std::string answer = R"({"code":0,"msg":"no reward"})";
    LoadRankJson();
    const engine::DateTime now = MySdkTool::GetInstance()->GetRealNetUTCDateTime();
    LoadRankJson();
    if (HasRank() && RankObject()->contains("reward")) {
        auto end = RankObject()->find("end");
        std::optional<engine::DateTime> endTime;
        if (end != RankObject()->end() && end->is_string())
            endTime = engine::DateTime::TryParse(end->get<std::string>());
        // The comparison is strict, so a board whose end equals the current tick cannot be claimed
        // yet. An "end" that is missing, not a string or unparsable leaves endTime empty and also
        // fails, with the fixed "no reward" text as the answer.
        if (endTime && endTime->Ticks() < now.Ticks() && FindPlayer(DistinctId())) {
            success = true;
            answer = Text();
        }
    }
    Reply(delRankTryClaimReward, success, std::move(answer));
}

}  // namespace AnalogueArenaServers
