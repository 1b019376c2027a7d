#pragma once
// Development stand-in for the arena's server. It answers the four requests of
// the native SDK's arena service (time and rank, join, score upload, reward
// claim) and takes property changes, working on one JSON document,
// "AnalogueArenaData/Rank.json" under the data folder, instead of the network.
// Each answer goes to its callback slot 2 s after the request (game time, on
// the main-thread queue), and only when that slot is set.
//
// The game never calls it; a development build that wants a local arena sets
// the slots and calls Init. Static; main thread only.

#include <functional>
#include <string>

namespace AnalogueArenaServers {

class ArenaServers {
  public:
    using Answer = std::function<void(bool success, const std::string& json)>;

    static inline Answer delRankTryClaimReward;
    static inline Answer delRankGetActiveTime;
    static inline Answer delRankJoin;
    static inline Answer delRankUploadScore;

    // Seconds between a request and its answer.
    static constexpr float AnswerDelay = 2;

    // Points at the document under the data folder and loads it.
    static void Init();
    // The document as text, or failure when it cannot be read.
    static void GetActiveTimeAndRank();
    // Adds the player (a JSON object text with "AR_UID") to "rank", or updates
    // the element with the same id; stamps "AR_LU" with the local time.
    static void JoinActive(const std::string& playerJson);
    // Copies the object's properties onto the element with the same "AR_UID". No answer.
    static void ActiveModifyProperty(const std::string& playerJson);
    // Succeeds once the board has ended, holds a reward, and lists the player.
    static void ClaimReward();
    // Sets the player's "AR_SC" on a board of `gameType`.
    static void ActiveUploadScore(const std::string& gameType, int score);

    // The document's path ("" before Init).
    static const std::string& RankJsonPath();

  private:
    // Reads the document afresh; "" (logged) when it is missing or unreadable.
    static std::string LoadRankJson();
    // Replaces the file's content with the document, when the file is still there.
    static void OverwritingJsonFile();
    static void DebugLog(const std::string& tag, const std::string& value);
    static void Reply(const Answer& slot, bool success, std::string json);
};

}  // namespace AnalogueArenaServers
