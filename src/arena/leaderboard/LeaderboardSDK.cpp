/*
 * Puts claim, time-and-rank, join and score requests through one queue, so that a single one of
 * them is in flight at a time. Update moves the front entry into nowLeaderboardFunc and runs its
 * start. The handler of the matching slot stores the payload in configs and raises isGetCallback,
 * and Update then passes a success to DataController and a failure to CheckMsgFaild. nowOption
 * names the kind in flight, and canOpenNextCallback holds the queue back until that operation has
 * been answered or has timed out. Start registers the answer handlers before its first routine
 * queues a request.
 */
#include "arena/leaderboard/LeaderboardSDK.h"

#include "arena/DataController.h"
#include "arena/UIManager.h"
#include "arena/leaderboard/LeaderboardRecords.h"
#include "arena/leaderboard/LeaderboardRun.h"
#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "sdk/bridge/VNSDK.h"

namespace MyLeaderboard {

namespace {

// Polls once a frame until the network time is known (0 means not yet), then loads the stored
// state and queues the first two requests. The set-up begins only after a successful time-and-rank
// answer.
engine::Routine WaitForNetworkTimeThenStart(LeaderboardSDK* sdk) {
    while (VNSDK::getRealNetUTCTimeSec() == 0) co_await engine::NextFrame{};
    DataController::GetInstance()->InitParam();
    // Queued first, so the claim has ended before the time-and-rank request is sent.
    sdk->LeaderboardClaimReward(nullptr);
    sdk->LeaderboardGetTimeAndRank([](bool ok) {
        if (ok) LeaderboardRun::GetInstance()->InitConfig();
    });
}

// Refreshes the entry title and the home card once the event is set up.
void RefreshEntry(bool ok) {
    // A failed answer, or one that comes before both config and UI are set up, leaves the entry as
    // it is.
    if (!ok || !LeaderboardRun::GetInstance()->IsInitAll()) return;
    UIManager::GetInstance()->RefreshTranceTitle();
    UIManager::GetInstance()->RefreshMainItem();
}

}  // namespace

// ---------------------------------------------------------------- requests

void LeaderboardSDK::Queue(OptionType option, std::function<void()> call, GetValueCallback end) {
    RunSDKFunc(std::make_shared<LeaderboardFunc>(
        [this, option, call = std::move(call)] {
            // Done when the operation starts, not when it is queued: at queueing time another
            // operation may still be in flight and using configs and nowOption.
            configs.clear();
            nowOption = option;
            call();
        },
        std::move(end)));
}

void LeaderboardSDK::LeaderboardClaimReward(GetValueCallback end) {
    Queue(
        OptionType::Claim, [] { VNSDK::ClaimReward(); }, std::move(end));
}

void LeaderboardSDK::LeaderboardGetTimeAndRank(GetValueCallback end) {
    const double now = engine::Time::RealtimeSinceStartup();
    // A last time of 0 means no request was accepted yet. With one accepted at 100 s, a call at
    // 160 s is still dropped and one at 160.5 s passes. The time is taken on queueing, so a
    // request that later fails uses up its minute too.
    if (LastGetTimeAndRankTime != 0 && now <= LastGetTimeAndRankTime + GetTimeAndRankCD) return;
    LastGetTimeAndRankTime = now;
    Queue(
        OptionType::GetTime, [] { VNSDK::GetActiveTimeAndRank(); }, std::move(end));
}

void LeaderboardSDK::LeaderboardJoinActive(const std::string& gameType, int score,
                                           const std::string& head, const std::string& name,
                                           GetValueCallback end) {
    const std::string json = JoinJson(gameType, score, head, name);  // built when asked
    Queue(
        OptionType::Join, [json] { VNSDK::JoinActive(json); }, std::move(end));
}

void LeaderboardSDK::LeaderboardUploadScore(const std::string& gameType, int score,
                                            GetValueCallback end) {
    Queue(
        OptionType::UpScore, [gameType, score] { VNSDK::ActiveUploadScore(gameType, score); },
        std::move(end));
}

void LeaderboardSDK::LeaderboardModifyProperty(const std::string& name, const std::string& head) {
    // Goes past the queue and leaves nowOption alone, so it can be sent while another operation is
    // waiting for its answer.
    VNSDK::ActiveModifyProperty(ModifyPropertyJson(name, head));
}

void LeaderboardSDK::RunSDKFunc(std::shared_ptr<LeaderboardFunc> func) {
    funcQuene.push_back(std::move(func));
}

void LeaderboardSDK::OnCloudSync() {
    DataController::GetInstance()->InitParam();
    // Same order as at start-up. The refresh below is still subject to the throttle, so a sync
    // soon after the last accepted request only claims.
    LeaderboardClaimReward(nullptr);
    LeaderboardGetTimeAndRank([](bool ok) {
        if (ok) UIManager::GetInstance()->RefreshTranceTitle();
    });
}

// ---------------------------------------------------------------- answers

void LeaderboardSDK::Answer(OptionType slot, const std::string& payload) {
    // Each slot answers one kind of request, and only the operation in flight may take
    // it: a late answer of an operation that timed out must not end the next one.
    if (!nowLeaderboardFunc || nowOption != slot) {
        engine::Log::Warning("Leaderboard: answer of an operation no longer waiting ignored: " +
                             payload);
        return;
    }
    // Exactly one '#' may occur in the whole payload: "1#{}" splits into result 1 and text "{}",
    // while "1#a#b" is refused.
    const std::size_t hash = payload.find('#');
    if (hash == std::string::npos || payload.find('#', hash + 1) != std::string::npos) {
        engine::Log::Warning("Leaderboard: answer without one '#' ignored: " + payload);
        return;  // the operation in flight keeps waiting
    }
    int result = 0;
    try {
        result = std::stoi(payload.substr(0, hash));
    } catch (const std::exception&) {
        // A missing or non-numeric result counts as a failure, since only 1 means success.
        result = 0;
    }
    configs.push_back(payload.substr(hash + 1));
    isCallbackGetValueSuc = result == 1;
    // The handler only records the answer. Update processes it, so data changes and end callbacks
    // do not run inside the bridge's call.
    isGetCallback = true;
}

void LeaderboardSDK::ActiveRankClaimRewardCallback(const std::string& payload) {
    Answer(OptionType::Claim, payload);
}
void LeaderboardSDK::GetActiveTimeAndRankCallback(const std::string& payload) {
    Answer(OptionType::GetTime, payload);
}
void LeaderboardSDK::JoinActiveCallback(const std::string& payload) {
    Answer(OptionType::Join, payload);
}
void LeaderboardSDK::ActiveUploadScoreCallback(const std::string& payload) {
    Answer(OptionType::UpScore, payload);
}

void LeaderboardSDK::CheckMsgFaild(const std::string& text) {
    // Called by Update while the failed operation is still the current one, which is why nowOption
    // and nowLeaderboardFunc can be read here. A text that does not parse leads to no follow-up.
    auto failed = LeaderboardFaildMSG::Read(text);
    if (!failed) return;
    auto* data = DataController::GetInstance();
    const GetValueCallback end = nowLeaderboardFunc ? nowLeaderboardFunc->end() : nullptr;
    switch (failed->code) {
        case 0:
            // A claim failed after the event ended and nothing is left to claim: the state is
            // reset and the time and rank are asked for afresh.
            if (nowOption == OptionType::Claim && data->CurTimeState() == TimeState::End &&
                !data->CanClaimReward()) {
                data->ResetParam();
                LeaderboardGetTimeAndRank(RefreshEntry);
            }
            break;
        case 1:
            // The same object goes to the back of the queue, behind requests already waiting, and
            // keeps its start and its end callback.
            if (nowLeaderboardFunc) RunSDKFunc(nowLeaderboardFunc);
            break;
        case 2:
            LeaderboardClaimReward(end);
            break;
        case 3:
            LeaderboardGetTimeAndRank(end);
            break;
        case 4:
            LeaderboardRun::GetInstance()->CloseLeaderboard();
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------- component

void LeaderboardSDK::OnCreate() {
    DataController::GetInstance();
    if (!DataController::RankSwitch()) {
        // instance_ stays unset on this path, so callers that go through Instance() find no
        // component.
        SetEnabled(false);  // no registration, routine or request this run
        return;
    }
    instance_ = this;
}

void LeaderboardSDK::Start() {
    // Ties each slot's method name to its handler and its subscription call; the same name must
    // reach both the receiver and the SDK.
    const struct {
        const char* method;
        void (LeaderboardSDK::*handler)(const std::string&);
        void (*subscribe)(const std::string&, const std::string&);
    } handlers[] = {
        {"ActiveRankClaimRewardCallback", &LeaderboardSDK::ActiveRankClaimRewardCallback,
         &VNSDK::setActiveRankClaimRewardCallBack},
        {"GetActiveTimeAndRankCallback", &LeaderboardSDK::GetActiveTimeAndRankCallback,
         &VNSDK::setGetActiveTimeRankCallBack},
        {"JoinActiveCallback", &LeaderboardSDK::JoinActiveCallback, &VNSDK::setJoinActiveCallBack},
        {"ActiveUploadScoreCallback", &LeaderboardSDK::ActiveUploadScoreCallback,
         &VNSDK::setActiveUploadScoreCallBack},
    };
    for (const auto& h : handlers) {
        // The receiver is in place before the SDK is told of it, so an answer cannot arrive ahead
        // of its handler.
        engine::NativeBridge::AddReceiver(
            this, h.method, [this, fn = h.handler](const std::string& text) { (this->*fn)(text); });
        h.subscribe(Owner()->Name(), h.method);
    }
    StartRoutine(WaitForNetworkTimeThenStart(this));
    StartRoutine(UIManager::GetInstance()->RankUpdate());
}

void LeaderboardSDK::Update() {
    if (canOpenNextCallback && !funcQuene.empty()) {
        nowLeaderboardFunc = funcQuene.front();
        funcQuene.pop_front();
        // These flags are set before start() runs: an answer delivered during the call itself
        // would otherwise be wiped by the reset of isGetCallback.
        canOpenNextCallback = false;
        isGetCallback = false;
        startedAt_ = engine::Time::RealtimeSinceStartup();
        nowLeaderboardFunc->start()();
    }
    // Measured in real time: an operation started at 100 s fails at 130 s if no answer was
    // recorded.
    if (nowLeaderboardFunc && !isGetCallback &&
        engine::Time::RealtimeSinceStartup() - startedAt_ >= AnswerTimeout) {
        engine::Log::Warning("Leaderboard: no answer within " +
                             std::to_string(static_cast<int>(AnswerTimeout)) +
                             " s; the operation failed");
        // The local copy keeps the entry alive while its end callback runs. The state is cleared
        // first, so that callback finds the queue idle and may queue more.
        auto func = nowLeaderboardFunc;
        nowLeaderboardFunc.reset();
        nowOption = OptionType::None;
        isCallbackGetValueSuc = false;
        configs.clear();
        canOpenNextCallback = true;
        if (func->end()) func->end()(false);
        return;
    }
    if (!isGetCallback || !nowLeaderboardFunc) return;
    const bool ok = isCallbackGetValueSuc;
    auto func = nowLeaderboardFunc;
    auto* data = DataController::GetInstance();
    // A failure whose code hands the operation or its end callback on (a retry, a new
    // claim or time-and-rank request) is answered by that later operation, not twice.
    bool handedOn = false;
    if (ok) {
        switch (nowOption) {
            case OptionType::GetTime:
                // Time-and-rank hands over the collected payloads as a whole; the other kinds use
                // the last one.
                data->SetJsonTimeAndRank(configs);
                break;
            case OptionType::Join:
            case OptionType::UpScore:
                data->SetJsonJoinOrUploadscore(configs.empty() ? std::string() : configs.back());
                break;
            case OptionType::Claim:
                data->SetJsonClaimReward(configs.empty() ? std::string() : configs.back());
                break;
            case OptionType::None:
                break;
        }
    } else {
        const std::string text = configs.empty() ? std::string() : configs.back();
        auto failed = LeaderboardFaildMSG::Read(text);
        // Codes 1 to 3 pass the operation or its callback on. With code 0, code 4 or an unreadable
        // text, the end callback is told false below.
        handedOn = failed && failed->code >= 1 && failed->code <= 3;
        CheckMsgFaild(text);
    }
    isGetCallback = false;
    isCallbackGetValueSuc = false;
    nowLeaderboardFunc.reset();
    nowOption = OptionType::None;
    // Reopens the queue; the next entry starts on a later Update, not in this one.
    canOpenNextCallback = true;
    if (!handedOn && func->end()) func->end()(ok);
}

void LeaderboardSDK::OnDestroy() {
    // The receivers capture this component by raw pointer, so they must go before it does.
    engine::NativeBridge::RemoveReceivers(this);
    // Another component that has registered itself in the meantime keeps its place.
    if (instance_.Get() == this) instance_.Reset();
}

}  // namespace MyLeaderboard
