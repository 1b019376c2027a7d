/*
 * Plays a leaderboard service from one JSON document held in memory. Load or SetDocument replaces
 * the state, and Request answers a method by reading that document and, for joins, scores and
 * profile changes, altering it in place. FailNext queues failures in the same document, which
 * Request uses up before the normal handling. The public calls that touch the state take one lock,
 * and the helpers in Impl count on it being held. An answer is a slot number with a text, which
 * starts with "1#" or "0#" except for pictures.
 */
#include "native/DesktopLeaderboard.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/DateTime.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace native {

namespace {

using Json = nlohmann::ordered_json;

constexpr int kClaim = 81, kTimeAndRank = 82, kJoin = 83, kUpload = 84;
constexpr int kPictureOk = 48, kPictureFailed = 49;

// Fail(3) gives 0#{"code":3,"msg":"desktop leaderboard"}.
std::string Fail(int code) {
    return "0#" + Json{{"code", code}, {"msg", "desktop leaderboard"}}.dump();
}

// The time under `key` in seconds since the Unix epoch, or 0 when it is missing, not a string or
// not a date. An event without a readable "end" therefore counts as long over.
std::int64_t Seconds(const Json& event, const char* key) {
    auto it = event.find(key);
    if (it == event.end() || !it->is_string()) return 0;
    auto t = engine::DateTime::TryParse(it->get<std::string>());
    if (!t) return 0;
    return (t->Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;
}

// The way back from Seconds: 0 gives "1970-01-01 00:00:00".
std::string NowText(std::int64_t now) {
    const engine::DateTime t(engine::DateTime::UnixEpochTicks +
                             now * engine::TimeSpan::TicksPerSecond);
    return t.ToString("yyyy-MM-dd HH:mm:ss");
}

// The JSON of a text argument: an object, or none.
Json Object(const std::string& text) {
    // With exceptions off, bad text gives a discarded value, which is not an object either, so it
    // also ends as null. Callers test is_object before they use the result.
    Json j = Json::parse(text, nullptr, false);
    return j.is_object() ? j : Json();
}

}  // namespace

struct DesktopLeaderboard::Impl {
    // Joined rows, new scores and used-up failures change this document, so Document() shows them.
    // The claims below are kept apart from it and do not appear there.
    Json document = Json::object();
    // Events the player claimed already (by game type).
    std::vector<std::string> claimed;

    // Puts an empty array in place of missing or unusable events, so callers can loop without a
    // test. The pointers handed out below point into this array and hold only while it is not
    // resized or replaced.
    Json& Events() {
        Json& events = document["events"];
        if (!events.is_array()) events = Json::array();
        return events;
    }
    // The event running now, or null.
    Json* Running(std::int64_t now) {
        // Both limits are exclusive: an event from 100 to 200 runs from 101 to 199. The first
        // match in document order wins.
        for (Json& e : Events())
            if (Seconds(e, "start") < now && now < Seconds(e, "end")) return &e;
        return nullptr;
    }
    // The last ended event the player joined and has not claimed, or null.
    Json* Claimable(const std::string& player, std::int64_t now) {
        // Overwritten by each later match, so "last" means last in the document's order, not the
        // latest end time.
        Json* found = nullptr;
        for (Json& e : Events()) {
            // An event that ends exactly now counts as ended.
            if (Seconds(e, "end") > now) continue;
            // Claims are remembered by game type, so one claim covers every event that shares the
            // type.
            const std::string type = e.value("gametype", "");
            if (std::find(claimed.begin(), claimed.end(), type) != claimed.end()) continue;
            if (Row(e, player)) found = &e;
        }
        return found;
    }
    static Json* Row(Json& event, const std::string& player) {
        // Leaves "rank" as an array even when no row is found, which the join in Request relies on
        // when it adds one.
        Json& rows = event["rank"];
        if (!rows.is_array()) rows = Json::array();
        for (Json& row : rows)
            if (row.value("AR_UID", "") == player) return &row;
        return nullptr;
    }
    // A scripted failure for `method`, taken off its list.
    bool TakeFailure(const std::string& method, int& code) {
        // Failures are used in order, one per request. With {"JAc":[3,0]} the first join fails
        // with code 3, the second with 0, and the third is handled normally. An entry that is not
        // an integer counts as code 0.
        auto failures = document.find("failures");
        if (failures == document.end() || !failures->is_object()) return false;
        auto list = failures->find(method);
        if (list == failures->end() || !list->is_array() || list->empty()) return false;
        code = (*list)[0].is_number_integer() ? (*list)[0].get<int>() : 0;
        list->erase(list->begin());
        return true;
    }
    static std::string Table(const Json& event) {
        Json answer{{"gametype", event.value("gametype", "")},
                    {"rank", event.value("rank", Json::array())},
                    {"reward", event.value("reward", Json::array())}};
        return "1#" + answer.dump();
    }
};

DesktopLeaderboard::DesktopLeaderboard() : impl_(std::make_unique<Impl>()) {}
DesktopLeaderboard::~DesktopLeaderboard() = default;

void DesktopLeaderboard::Load(const std::string& folder) {
    std::lock_guard lock(lock_);
    // The state is cleared before the file is read, so a missing or broken file leaves no events
    // and no claims.
    impl_ = std::make_unique<Impl>();
    const std::string path = engine::Files::Combine(folder, DocumentFile);
    auto text = engine::Files::ReadText(path);
    if (!text) return;
    Json j = Json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        engine::Log::Error("DesktopLeaderboard: " + path + " is not a JSON object; no events");
        return;
    }
    impl_->document = std::move(j);
}

bool DesktopLeaderboard::SetDocument(const std::string& json) {
    Json j = Json::parse(json, nullptr, false);
    // Unlike Load, text that is not an object leaves the present state untouched.
    if (!j.is_object()) return false;
    std::lock_guard lock(lock_);
    impl_ = std::make_unique<Impl>();
    impl_->document = std::move(j);
    return true;
}

std::string DesktopLeaderboard::Document() const {
    std::lock_guard lock(lock_);
    return impl_->document.dump();
}

void DesktopLeaderboard::FailNext(const std::string& method, int code) {
    std::lock_guard lock(lock_);
    Json& failures = impl_->document["failures"];
    if (!failures.is_object()) failures = Json::object();
    Json& list = failures[method];
    if (!list.is_array()) list = Json::array();
    // Queued behind the failures already waiting for that method. Only methods with a slot in
    // Request ever take from their list.
    list.push_back(code);
}

std::vector<DesktopLeaderboard::Answer> DesktopLeaderboard::Request(
    const std::string& method, const std::vector<std::string>& args, const std::string& player,
    std::int64_t now) {
    std::lock_guard lock(lock_);
    Impl& d = *impl_;
    // The slot goes out with the answer. Methods without one get 0 here, which skips the scripted
    // failures.
    const int slot = method == "CmRd"    ? kClaim
                     : method == "GATAR" ? kTimeAndRank
                     : method == "JAc"   ? kJoin
                     : method == "AUdSc" ? kUpload
                                         : 0;
    int code = 0;
    if (slot != 0 && d.TakeFailure(method, code)) return {{slot, Fail(code)}};
    const std::string arg0 = args.empty() ? std::string() : args[0];

    if (method == "GATAR") {
        std::vector<Answer> answers;
        for (const Json& e : d.Events()) {
            if (Seconds(e, "end") <= now) continue;  // only the coming and running ones
            // A copy, so dropping "failures" from the answer leaves the stored event as it was.
            Json record = e;
            record.erase("failures");
            answers.push_back({kTimeAndRank, "1#" + record.dump()});
        }
        // There is always at least one answer, so a caller waiting for the time hears back even
        // without events.
        if (answers.empty()) answers.push_back({kTimeAndRank, Fail(0)});
        return answers;
    }
    if (method == "JAc" || method == "AUdSc") {
        Json* event = d.Running(now);
        if (!event) return {{slot, Fail(3)}};  // no running event: ask for the time again
        // Row has made "rank" an array by now, so the push_back below has a list to add to.
        Json* row = Impl::Row(*event, player);
        if (method == "JAc") {
            const Json join = Object(arg0);
            if (!row) {
                (*event)["rank"].push_back(Json{{"AR_SC", 0},
                                                {"AR_LU", NowText(now)},
                                                {"AR_UID", player},
                                                {"AR_NM", ""},
                                                {"AR_HD", ""}});
                // Taken after the insertion, since growing the array may move its rows.
                row = &(*event)["rank"].back();
            }
            // Only the fields given are changed, so joining again with just a name keeps the
            // score.
            if (join.is_object()) {
                if (auto sc = join.find("AR_SC"); sc != join.end() && sc->is_number_integer())
                    (*row)["AR_SC"] = sc->get<int>();
                // A value that is not a string is stored as its JSON text: 7 becomes "7".
                for (const char* key : {"AR_NM", "AR_HD"})
                    if (auto v = join.find(key); v != join.end())
                        (*row)[key] = v->is_string() ? v->get<std::string>() : v->dump();
            }
        } else {
            if (!row) return {{slot, Fail(2)}};  // not joined
            int score = 0;
            try {
                // stoi reads leading digits, so "12abc" gives 12. Text without a number or out of
                // int's range throws and counts as 0. The result replaces the old score even when
                // it is lower.
                score = args.size() > 1 ? std::stoi(args[1]) : 0;
            } catch (const std::exception&) {
                score = 0;
            }
            (*row)["AR_SC"] = score;
            (*row)["AR_LU"] = NowText(now);
        }
        return {{slot, Impl::Table(*event)}};
    }
    if (method == "CmRd") {
        Json* event = d.Claimable(player, now);
        if (!event) return {{slot, Fail(0)}};
        // Recorded before the answer is built, so the next claim passes over this game type and
        // may find another ended event.
        d.claimed.push_back(event->value("gametype", ""));
        return {{slot, Impl::Table(*event)}};
    }
    // Changes the name and picture of a row that exists in the running event. It never adds a row,
    // and gives no answer whether or not something changed.
    if (method == "AMdPy") {
        const Json change = Object(arg0);
        if (Json* event = d.Running(now))
            if (Json* row = Impl::Row(*event, player); row && change.is_object())
                for (const char* key : {"AR_NM", "AR_HD"})
                    if (auto v = change.find(key); v != change.end())
                        (*row)[key] = v->is_string() ? v->get<std::string>() : v->dump();
        return {};
    }
    if (method == "gFbFdIg") {
        // "pictures" maps the first argument to the text sent back; an unknown key or a value that
        // is not a string gives the failure slot with an empty text.
        auto pictures = d.document.find("pictures");
        if (pictures != d.document.end() && pictures->is_object())
            if (auto p = pictures->find(arg0); p != pictures->end() && p->is_string())
                return {{kPictureOk, p->get<std::string>()}};
        return {{kPictureFailed, ""}};
    }
    // A method not known here gets no answer at all, not a failure.
    return {};
}

}  // namespace native
