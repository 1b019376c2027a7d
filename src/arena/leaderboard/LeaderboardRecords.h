#pragma once
// The leaderboard event's JSON records: what the event service sends back
// through the SDK (windows, rank rows, reward rows, failures), what the game
// sends (join, name or head change) and the backups kept in the player store.
//
// Reading fills fields by key: a missing key keeps the default, unknown keys
// are ignored, a text that is not JSON (or not an object) fails the whole
// read. A number where a text is expected is taken as its text, because the
// game itself writes an all-digit `AR_UID` as a number into its backups.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"

namespace MyLeaderboard {

struct RankItem {
    int AR_SC = 0;       // score
    std::string AR_LU;   // time of the last score
    std::string AR_UID;  // the analytics distinct id
    std::string AR_NM;   // display name
    std::string AR_HD;   // "1".."10" a built-in head, else a social-login user id
    std::string ToJson() const;
};

enum class RewardType { Hint = 0, Undo = 1, Shuffle = 2, Bottle = 3, Spin = 4, Ticket = 5 };
inline constexpr int RewardTypeCountKinds = 6;
// "Hint", "Undo", ... as the kinds are named in logs and records.
const char* RewardTypeName(RewardType type);

struct RewardTypeCount {
    int Hint = 0, Undo = 0, Shuffle = 0, Bottle = 0, Spin = 0, Ticket = 0;
    // The count of one kind, in the order above.
    int Count(RewardType type) const;
    std::string ToJson() const;
};

struct RewardItem {
    RewardTypeCount reward;
    int min = 0;  // first rank of the range, inclusive
    int max = 0;  // last rank, inclusive
    std::string ToJson() const;
};

using RankItems = std::vector<RankItem>;
using RewardItems = std::vector<RewardItem>;

struct JsonTimeAndRank {
    std::string gametype;
    std::string start;
    std::string end;
    std::optional<RankItems> rank;
    std::optional<RewardItems> reward;
    int UnlockLevel = 0;
    int AssetsVersion = 0;
    std::string AssetsUrlAndroid;
    std::string AssetsUrlIOS;
    // Not read from the text: `InitTime` parses `start` and `end` (minimum when unparsable).
    engine::DateTime startTime;
    engine::DateTime endTime;

    void InitTime();
    engine::DateTime GetStartTime() const { return startTime; }
    engine::DateTime GetEndTime() const { return endTime; }
    std::string ToJson() const;
    static std::optional<JsonTimeAndRank> Read(std::string_view text);
};

struct JsonJoinOrUploadscore {
    std::string gametype;
    std::optional<RankItems> rank;
    std::optional<RewardItems> reward;
    static std::optional<JsonJoinOrUploadscore> Read(std::string_view text);
};

struct JsonClaimReward {
    std::string gametype;
    std::optional<RewardItems> reward;
    std::optional<RankItems> rank;
    static std::optional<JsonClaimReward> Read(std::string_view text);
};

struct LeaderboardFaildMSG {
    int code = 0;
    std::string msg;
    static std::optional<LeaderboardFaildMSG> Read(std::string_view text);
};

struct BackupRankData {
    std::optional<RankItems> rankItems;
    // The empty text for a missing or empty array.
    std::string ToJson() const;
    static std::optional<BackupRankData> Read(std::string_view text);
};

struct BackupRewardData {
    std::optional<RewardItems> rewardItems;
    std::string ToJson() const;
    static std::optional<BackupRewardData> Read(std::string_view text);
};

// Requests sent to the SDK. Head and name go as value texts: a head "3" is the number 3.
std::string JoinJson(const std::string& gameType, int score, const std::string& head,
                     const std::string& name);
// Only the non-empty ones of name and head.
std::string ModifyPropertyJson(const std::string& name, const std::string& head);

// The default date-time text of the rows the game writes itself, and its lenient reading
// (the minimum date-time when the text does not parse).
std::string DateTimeText(engine::DateTime time);
engine::DateTime ParseDateTime(std::string_view text);

}  // namespace MyLeaderboard
