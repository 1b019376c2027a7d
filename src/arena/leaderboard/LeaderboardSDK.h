#pragma once
// The leaderboard event's operations over the SDK: claim, time-and-rank, join
// and score upload, queued and run one at a time; each answer comes back on
// slots 81 to 84 as "<result>#<json>" and may carry an end callback told
// whether it succeeded. Time-and-rank requests are throttled to one a minute.
//
// With the event switched off the component disables itself at creation: it
// registers nothing, starts no routine and sends no request.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace MyLeaderboard {

enum class OptionType { None = 0, Claim = 1, GetTime = 2, Join = 3, UpScore = 4 };

// Told whether the operation's answer reported success.
using GetValueCallback = std::function<void(bool)>;

class LeaderboardFunc {
  public:
    LeaderboardFunc(std::function<void()> start, GetValueCallback end)
        : start_(std::move(start)), end_(std::move(end)) {}
    const std::function<void()>& start() const { return start_; }
    const GetValueCallback& end() const { return end_; }

  private:
    std::function<void()> start_;
    GetValueCallback end_;
};

class LeaderboardSDK : public engine::Component {
  public:
    // The running component, or null (always null while the event is switched off).
    static LeaderboardSDK* Instance() { return instance_.Get(); }

    static constexpr float GetTimeAndRankCD = 60;
    // An operation whose answer has not come within this many real seconds
    // ends as failed, so that one lost answer does not hold the queue for the run.
    static constexpr float AnswerTimeout = 30;

    void LeaderboardClaimReward(GetValueCallback end);
    // Dropped (never answered) within GetTimeAndRankCD real seconds of the last accepted one.
    void LeaderboardGetTimeAndRank(GetValueCallback end);
    void LeaderboardJoinActive(const std::string& gameType, int score, const std::string& head,
                               const std::string& name, GetValueCallback end);
    void LeaderboardUploadScore(const std::string& gameType, int score, GetValueCallback end);
    // Sends the non-empty ones of name and head at once; no answer.
    static void LeaderboardModifyProperty(const std::string& name, const std::string& head);
    void RunSDKFunc(std::shared_ptr<LeaderboardFunc> func);
    // A failed answer: its code picks a reset, a retry, a claim, a refresh or closing the event.
    void CheckMsgFaild(const std::string& text);
    // Reloads the stored state after a cloud download, claims and refreshes.
    void OnCloudSync();

    // Answer handlers of the four slots.
    void ActiveRankClaimRewardCallback(const std::string& payload);
    void GetActiveTimeAndRankCallback(const std::string& payload);
    void JoinActiveCallback(const std::string& payload);
    void ActiveUploadScoreCallback(const std::string& payload);

    OptionType NowOption() const { return nowOption; }
    std::size_t QueuedCount() const { return funcQuene.size(); }
    bool Busy() const { return !canOpenNextCallback; }

  protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // The answer on the slot of `slot` requests; ignored unless such a request is in flight.
    void Answer(OptionType slot, const std::string& payload);
    void Queue(OptionType option, std::function<void()> call, GetValueCallback end);

    static inline engine::Handle<LeaderboardSDK> instance_;
    OptionType nowOption = OptionType::None;
    std::shared_ptr<LeaderboardFunc> nowLeaderboardFunc;
    bool isGetCallback = false;
    bool isCallbackGetValueSuc = false;
    bool canOpenNextCallback = true;
    std::vector<std::string> configs;
    std::deque<std::shared_ptr<LeaderboardFunc>> funcQuene;
    double LastGetTimeAndRankTime = 0;
    double startedAt_ = 0;  // real time the operation in flight was started
};

}  // namespace MyLeaderboard
