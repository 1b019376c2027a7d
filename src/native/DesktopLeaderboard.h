#pragma once
// The desktop stand-in for the leaderboard event service behind the native
// SDK. It answers the four event requests on slots 81 to 84 with
// "<result>#<json>" payloads, takes name and head changes, and answers
// picture requests (slots 48 and 49), all from one JSON document kept in the
// data folder ("desktop_leaderboard.json"):
//
//   {"events": [{"gametype": "lb1", "start": "2026-12-30 00:00:00",
//                "end": "2027-01-06 00:00:00", "UnlockLevel": 13, "AssetsVersion": 1,
//                "AssetsUrlAndroid": "https://...", "AssetsUrlIOS": "",
//                "rank": [{"AR_SC": 9, "AR_LU": "...", "AR_UID": "...", "AR_NM": "..",
//                          "AR_HD": "3"}],
//                "reward": [{"reward": {"Hint": 2}, "min": 1, "max": 3}]}],
//    "failures": {"GATAR": [1, 3]},     // failure codes answered next, in order
//    "pictures": {"fb-123": "/path/to/picture.png"}}
//
// Times are UTC. Joining adds the player (the SDK's analytics id) to the event
// running now; uploads set the player's score; a claim answers the ended
// event's table once and then code 0. Without a document every request fails
// with code 0. Any thread; the caller fires the answers.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace native {

class DesktopLeaderboard {
  public:
    static constexpr const char* DocumentFile = "desktop_leaderboard.json";
    struct Answer {
        int slot = 0;
        std::string payload;
    };

    DesktopLeaderboard();
    ~DesktopLeaderboard();

    // Reads the document of a data folder (a missing or malformed one: no events, logged).
    void Load(const std::string& folder);
    // Replaces the document (tests); false when `json` does not parse.
    bool SetDocument(const std::string& json);
    std::string Document() const;
    // The next answer of `method` fails with `code`.
    void FailNext(const std::string& method, int code);

    // The answers of one request by native method name; `player` is the analytics
    // id, `nowUtcSeconds` the network time.
    std::vector<Answer> Request(const std::string& method, const std::vector<std::string>& args,
                                const std::string& player, std::int64_t nowUtcSeconds);

  private:
    struct Impl;
    mutable std::mutex lock_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace native
