/*
 * Handles the redeem service's answers. The SDK callback leads to UseRedeemCallback, which has
 * ParseJsonString check the answer and build a result, grants it at once through RedeemGrant and
 * flags it for display. Update opens the result screen when IsCanShow allows. Claimed codes are
 * kept as one stored text that is read before an answer is evaluated and written back by the
 * grant.
 */
#include "sdk/deeplink/RedeemManager.h"

#include <climits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "framework/Loom.h"
#include "framework/store/UserFileData.h"
#include "sdk/bridge/VNSDK.h"
#include "sdk/callback/VNSDKCallBackHelper.h"
#include "sdk/deeplink/RedeemGrant.h"
#include "shell/openview/OpenViewManager.h"
#include "shell/screens/RedeemResultLayerParam.h"

using puzzle::PropType;
using Json = nlohmann::json;
using VELUNOR::Tools::Wrapper::VNSDK;

namespace {

// An answer comes from outside and may be of any size: the log keeps its head.
constexpr size_t kLoggedAnswer = 256;

std::string Head(const std::string& text) {
    if (text.size() <= kLoggedAnswer) return text;
    // A text of 300 bytes is logged as its first 256 followed by "... (300 bytes)".
    return text.substr(0, kLoggedAnswer) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace

RedeemManager::RedeemManager() : RedeemParam(std::make_shared<RedeemResultLayerParam>()) {}

void RedeemManager::Init() {
    MonoSingleton::Init();
    AddListener();
}

// Meant to run once: each call adds a callback, and two of them would process every answer twice.
void RedeemManager::AddListener() {
    VELUNOR::VNSDKFramework::VNSDKCallBackHelper::GetInstance()->delUseRedeem.push_back(
        [](const std::string& jsonData) {
            if (RedeemManager::HasInstance())
                RedeemManager::Instance()->UseRedeemCallback(jsonData);
        });
}

// Maps a reward key of the answer to a prop and the range accepted for it. The skin's range starts
// at 0 because its value is an index; the others are counts from 1.
const std::map<std::string, RedeemReward>& RedeemManager::RewardKeys() {
    static const std::map<std::string, RedeemReward> keys = {
        {"10001", {PropType::ShopCoin, 1, MaxRedeemCoins}},
        {"20001", {PropType::Undo, 1, MaxRedeemUndo}},
        {"20002", {PropType::Faucet, 1, MaxRedeemFaucet}},
        {"20003", {PropType::Hint, 1, MaxRedeemHint}},
        {"20004", {PropType::Shuffle, 1, MaxRedeemShuffle}},
        {"20005", {PropType::Add, 1, MaxRedeemAdd}},
        {"30001", {PropType::Tube_Skin, 0, MaxRedeemSkin}}};
    return keys;
}

void RedeemManager::UseRedeemCallback(const std::string& jsonData) {
    engine::Log::Info("deeplink jsonData = " + Head(jsonData));
    if (jsonData.empty()) return;
    RedeemParam = std::make_shared<RedeemResultLayerParam>();
    // False means the answer could not be read, and nothing is granted or shown. A readable answer
    // that reports failure returns true and goes on to the screen.
    if (!ParseJsonString(jsonData)) return;
    engine::Log::Info("deeplink RedeemParam = success " + std::to_string(RedeemParam->success) +
                      ", code " + std::to_string(RedeemParam->code) + ", codes " +
                      RedeemParam->redeemCodeStr + ", awards " + RedeemParam->AwardText());
    RedeemGrant::Grant(*RedeemParam);
    ShouldShow = true;
}

bool RedeemManager::ParseJsonString(const std::string& jsonString) {
    const auto unreadable = [&](const char* why) {
        engine::Log::Error(std::string("deeplink: the redeem answer ") + why + ": " +
                           Head(jsonString));
        // Any partly built result is dropped, so one malformed entry rejects the whole answer,
        // including entries before it.
        RedeemParam = std::make_shared<RedeemResultLayerParam>();
        return false;
    };
    // With exceptions turned off, a syntax error gives a discarded value, tested on the next line.
    const Json answer = Json::parse(jsonString, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return unreadable("is no JSON object");
    // An answer without a code field counts as success.
    int code = 0;
    if (auto it = answer.find("code"); it != answer.end()) {
        if (!it->is_number_integer()) return unreadable("has a code that is no integer");
        // Read as 64 bits so that 3000000000 is refused instead of being wrapped by the narrowing
        // to int.
        const auto wide = it->get<std::int64_t>();
        if (wide < INT_MIN || wide > INT_MAX) return unreadable("has a code out of range");
        code = static_cast<int>(wide);
    }
    // Built apart from RedeemParam and copied over at the end, once every entry has been checked.
    RedeemResultLayerParam result;
    result.success = code == 0;
    result.code = code;
    engine::Log::Info("deeplink code:" + std::to_string(code));
    if (!result.success) {
        *RedeemParam = result;
        return true;
    }
    auto data = answer.find("data");
    if (data == answer.end() || !data->is_array()) return unreadable("has no data list");
    auto* store = GameFrameWork::UserFileData::GetInstance();
    // Starts from the codes already claimed, because the grant overwrites the stored text with
    // this one.
    result.redeemCodeStr = store->GetStringForKey(RedeemGrant::RedeemCodeAlreadyReceived, "");
    const std::string distinctId = VNSDK::getTGADistinctID();
    // An absent or null field reads as empty text; a field of another type gives no value, which
    // rejects the answer.
    const auto text = [](const Json& entry, const char* key) -> std::optional<std::string> {
        auto it = entry.find(key);
        if (it == entry.end() || it->is_null()) return std::string();
        if (!it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    std::set<std::string> taken;  // a code listed again in one answer pays once
    bool refused = false;
    for (const Json& entry : *data) {
        if (!entry.is_object()) return unreadable("has an entry that is no object");
        const std::optional<std::string> id = text(entry, "RD_ID"), uid = text(entry, "RD_UID"),
                                         rewards = text(entry, "RD_RW");
        if (!id || !uid || !rewards) return unreadable("has an entry field that is no text");
        // An entry is taken when its player field contains this player's id, and also when either
        // of the two is empty.
        const bool forThisPlayer =
            distinctId.empty() || uid->empty() || uid->find(distinctId) != std::string::npos;
        // An entry without an id is skipped here too, since an empty text is found in any stored
        // text. The insert comes last, so a code is marked as taken only by an entry that passed
        // the other tests.
        if (!forThisPlayer || RedeemCodeAlreadyReceived(*id) || !taken.insert(*id).second) continue;
        // The rewards are JSON held inside a string, such as {"10001":5}, so they need a second
        // parse.
        const Json counts = Json::parse(*rewards, nullptr, false);
        if (counts.is_discarded() || !counts.is_object())
            return unreadable("has rewards that are no JSON object");
        bool paid = false;
        for (const auto& [key, value] : counts.items()) {
            if (!value.is_number_integer()) return unreadable("has a reward that is no integer");
            auto kind = RewardKeys().find(key);
            if (kind == RewardKeys().end()) {
                engine::Log::Warning("deeplink: reward key " + Head(key) + " of code " + Head(*id) +
                                     " is unknown; ignored");
                continue;
            }
            const RedeemReward& reward = kind->second;
            // A value past the 64-bit range reads as negative, and is refused as such.
            const auto n = value.get<std::int64_t>();
            // A value out of range is refused whole, not trimmed to the limit.
            if (n < reward.least || n > reward.most) {
                engine::Log::Warning("deeplink: reward " + key + " = " + value.dump() +
                                     " is outside " + std::to_string(reward.least) + " to " +
                                     std::to_string(reward.most) + "; refused");
                refused = true;
                continue;
            }
            const bool skin = reward.prop == PropType::Tube_Skin;
            auto held = result.awardDict.find(reward.prop);
            // One skin per answer: a second one would go unpaid, so its code stays open.
            if (held != result.awardDict.end() && (skin || n > reward.most - held->second)) {
                engine::Log::Warning(
                    "deeplink: reward " + key + " = " + std::to_string(n) +
                    (skin ? " would be the answer's second skin"
                          : " would take the answer past " + std::to_string(reward.most)) +
                    "; refused");
                refused = true;
                continue;
            }
            // Reached only by accepted rewards, so the map has no entry for refused ones, on which
            // the empty test after the loop relies.
            int& total = result.awardDict[reward.prop];
            total += static_cast<int>(n);
            // One paid reward is enough for the code to be recorded, even if others of the same
            // code were refused.
            paid = true;
            engine::Log::Info("deeplink key = " + std::to_string(static_cast<int>(reward.prop)) +
                              ",value = " + std::to_string(total));
        }
        // A code that paid nothing stays claimable: a corrected answer can still pay it.
        if (!paid) {
            engine::Log::Warning("deeplink: code " + Head(*id) +
                                 " paid nothing; it is not recorded as claimed");
            continue;
        }
        // Codes are joined by "^": A, then B, is stored as "A^B".
        if (!result.redeemCodeStr.empty()) result.redeemCodeStr += "^";
        result.redeemCodeStr += *id;
    }
    // With no awards the answer turns into a failure, and its code tells refused values apart from
    // there being nothing for this player. The code list is then still the stored one.
    if (result.awardDict.empty()) {
        result.success = false;
        result.code = refused ? RefusedCode : NothingForThisPlayerCode;
        if (refused)
            engine::Log::Warning("deeplink: every reward of the answer was refused; code " +
                                 std::to_string(RefusedCode));
    }
    *RedeemParam = result;
    return true;
}

void RedeemManager::Update() {
    if (IsCanShow && ShouldShow && RedeemParam) {
        // Reset first, so that one accepted answer queues one opening, not one per frame until the
        // screen appears.
        ShouldShow = false;
        OpenRedeemResultLayer();
    }
}

void RedeemManager::OpenRedeemResultLayer() {
    GameFrameWork::Loom::GetInstance()->QueueOnMainThread(
        [] {
            // The lookup happens when the delay ends, because the instance may have been destroyed
            // by then.
            if (RedeemManager::HasInstance())
                OpenViewManager::OpenRedeemResultLayer(RedeemManager::Instance()->RedeemParam);
        },
        0.5f);
}

bool RedeemManager::RedeemCodeAlreadyReceived(const std::string& redeemCode) const {
    // Reads the saved record, so codes of an answer still being parsed are not seen here; the
    // parser tracks those in its own set.
    return GameFrameWork::UserFileData::GetInstance()
               ->GetStringForKey(RedeemGrant::RedeemCodeAlreadyReceived, "")
               .find(redeemCode) != std::string::npos;
}

const std::map<PropType, int>& RedeemManager::GetRewardDict() const {
    // The constructor and every replacement give RedeemParam an object, so it can be dereferenced.
    // The next answer swaps that object, so callers should not keep the reference.
    return RedeemParam->awardDict;
}
