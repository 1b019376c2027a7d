/*
 * Turns SDK calls that arrive by method name with one text into typed events for the game's
 * handlers. Init creates the queue, registers the receivers and then subscribes them, in that
 * order. Each callback method decodes its text and hands the values to Deliver, which queues them
 * on VNSDKLoom and reads the handler list only on the main thread. Decoding and the reward check
 * run on the calling thread, which is why usedTokens_ has a lock and the handler fields have none.
 */
#include "sdk/callback/VNSDKCallBackHelper.h"

#include <optional>
#include <string_view>
#include <utility>

#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "sdk/bridge/NativeNumber.h"
#include "sdk/callback/VNSDKLoom.h"

namespace VELUNOR::VNSDKFramework {

namespace {

constexpr const char* kObjectName = "VNSDKCallBackHelper";

// Queues the decoded values for the main thread, where every handler of the
// field gets them; the field is read then, not now.
template <class... H, class... V>
void Deliver(std::vector<std::function<void(H...)>> VNSDKCallBackHelper::*field, V... values) {
    // Without a queue the event is dropped and nothing is logged.
    VNSDKLoom* loom = VNSDKLoom::GetInstance();
    if (!loom) return;
    // The values are captured by copy, because the text the SDK passed in is only a reference and
    // the task may run after the callback has returned.
    loom->QueueOnMainThread(
        [field, values...] {
            // Looked up again instead of captured, since the helper can be gone by the time the
            // task runs.
            VNSDKCallBackHelper* self = VNSDKCallBackHelper::GetInstance();
            if (!self) return;
            // A copy: a handler may attach another one while the list runs.
            const auto handlers = self->*field;
            for (const auto& handler : handlers) {
                // Calling an empty std::function would throw std::bad_function_call and be logged
                // as a failed handler.
                if (!handler) continue;
                // The try sits inside the loop: placed around it, the first failure would skip the
                // rest of the list.
                try {
                    handler(values...);
                } catch (const std::exception& e) {
                    engine::Log::Exception(std::string("VNSDKCallBackHelper: handler failed: ") +
                                           e.what());
                }
            }
        },
        0);
}

void InvalidParams(const char* method, const std::string& payload) {
    engine::Log::Error(std::string("-----") + method + "-----Invalid params :" + payload);
}

// Logs and returns 0 when ParseNativeInt32 gives no number, so the caller still delivers the event
// and a handler cannot tell this 0 from one that was sent. payload is used only for the log line.
int ReadNumber(const char* method, const std::string& payload, std::string_view text) {
    if (std::optional<int> n = ParseNativeInt32(text)) return *n;
    InvalidParams(method, payload);
    return 0;
}

}  // namespace

// ---- Set-up

void VNSDKCallBackHelper::Init() {
    // The queue exists before the first event can need it, made here on the main thread.
    VNSDKLoom::GetInstance();
    using Method = void (VNSDKCallBackHelper::*)(const std::string&);
    // The names must match the strings in RegistCallBacks letter for letter, odd spellings
    // included, because the compiler checks the pointers but not the texts. A new event needs an
    // entry here and a subscription there.
    static const std::pair<const char*, Method> kMethods[] = {
        {"BannerShowCallBack", &VNSDKCallBackHelper::BannerShowCallBack},
        {"BannerFailedCallBack", &VNSDKCallBackHelper::BannerFailedCallBack},
        {"BannerClickCallBack", &VNSDKCallBackHelper::BannerClickCallBack},
        {"OnBigAdStartCallBack", &VNSDKCallBackHelper::OnBigAdStartCallBack},
        {"OnBigAdCloseCallBack", &VNSDKCallBackHelper::OnBigAdCloseCallBack},
        {"OnBigAdClickCallBack", &VNSDKCallBackHelper::OnBigAdClickCallBack},
        {"OnFullScreenAdLoadSuccessCallBack",
         &VNSDKCallBackHelper::OnFullScreenAdLoadSuccessCallBack},
        {"OnFullScreenAdLoadFailedCallBack",
         &VNSDKCallBackHelper::OnFullScreenAdLoadFailedCallBack},
        {"OnRewardedVideoFinishCallBack", &VNSDKCallBackHelper::OnRewardedVideoFinishCallBack},
        {"OnRewardedVideoFailCallBack", &VNSDKCallBackHelper::OnRewardedVideoFailCallBack},
        {"OnFacebookLoginSuccessCallBack", &VNSDKCallBackHelper::OnFacebookLoginSuccessCallBack},
        {"OnFacebookLoginFailedCallBack", &VNSDKCallBackHelper::OnFacebookLoginFailedCallBack},
        {"OnFacebookLoadHeadImageSuccessCallback",
         &VNSDKCallBackHelper::OnFacebookLoadHeadImageSuccessCallback},
        {"OnFacebookLoadHeadImageFailedCallback",
         &VNSDKCallBackHelper::OnFacebookLoadHeadImageFailedCallback},
        {"OnGoogleLoginSuccessCallBack", &VNSDKCallBackHelper::OnGoogleLoginSuccessCallBack},
        {"OnGoogleLoginFailedCallBack", &VNSDKCallBackHelper::OnGoogleLoginFailedCallBack},
        {"OnAppleLoginSuccessCallBack", &VNSDKCallBackHelper::OnAppleLoginSuccessCallBack},
        {"OnAppleLoginFailedCallBack", &VNSDKCallBackHelper::OnAppleLoginFailedCallBack},
        {"OnFirebaseDownloadFileSuccessCallBack",
         &VNSDKCallBackHelper::OnFirebaseDownloadFileSuccessCallBack},
        {"OnFirebaseDownloadFileFailedCallBack",
         &VNSDKCallBackHelper::OnFirebaseDownloadFileFailedCallBack},
        {"OnFirebaseGetMetaDataSuccessCallBack",
         &VNSDKCallBackHelper::OnFirebaseGetMetaDataSuccessCallBack},
        {"OnFirebaseGetMetaDataFailedCallBack",
         &VNSDKCallBackHelper::OnFirebaseGetMetaDataFailedCallBack},
        {"OnFirebaeIsNeedDownloadFileCallBack",
         &VNSDKCallBackHelper::OnFirebaeIsNeedDownloadFileCallBack},
        {"SetGDPRCallBack", &VNSDKCallBackHelper::SetGDPRCallBack},
        {"OnActiveRankClaimRewardCallBack", &VNSDKCallBackHelper::OnActiveRankClaimRewardCallBack},
        {"OnActiveRankGetActiveTimeCallBack",
         &VNSDKCallBackHelper::OnActiveRankGetActiveTimeCallBack},
        {"OnActiveRankJoinCallBack", &VNSDKCallBackHelper::OnActiveRankJoinCallBack},
        {"OnActiveRankUploadScoreCallBack", &VNSDKCallBackHelper::OnActiveRankUploadScoreCallBack},
        {"OnGetRedeemCallBack", &VNSDKCallBackHelper::OnGetRedeemCallBack},
        {"OnNewIntentCallBack", &VNSDKCallBackHelper::OnNewIntentCallBack},
    };
    // The engine hands a native call for this object's name to these methods.
    for (const auto& [name, method] : kMethods)
        engine::NativeBridge::AddReceiver(
            this, name, [this, method](const std::string& text) { (this->*method)(text); });
    // Comes after the receivers are in place, since the SDK may call back as soon as a slot is
    // subscribed.
    RegistCallBacks();
}

void VNSDKCallBackHelper::OnDestroy() {
    // The receivers hold a raw this pointer, so they are removed before the base class's own
    // teardown.
    engine::NativeBridge::RemoveReceivers(this);
    VNSDKMonoSingleton<VNSDKCallBackHelper>::OnDestroy();
}

void VNSDKCallBackHelper::RegistCallBacks() {
    const std::string o = kObjectName;
    VNSDK::setShowGDPRDialogCallBack_android(o, "SetGDPRCallBack");
    bool byName = false;
    // Caught here so that a failed version check cannot end the method early and leave the slots
    // below unsubscribed.
    try {
        byName = VNSDK::isVNSDKVersionUpperEqual("v2.8.7.0");
    } catch (const std::exception& e) {
        // Without a version the older form still subscribes the same methods.
        engine::Log::Info(std::string("VNSDKCallBackHelper: no SDK version: ") + e.what());
    }
    VNSDK::setBannerShowCallBack(o, {"BannerShowCallBack"});
    VNSDK::setBannerFailedCallBack(o, {"BannerFailedCallBack"});
    VNSDK::setBannerClickCallBack(o, {"BannerClickCallBack"});
    VNSDK::setAdShowCloseClickCallBack(o, {"OnBigAdStartCallBack"}, {"OnBigAdCloseCallBack"},
                                       {"OnBigAdClickCallBack"});
    VNSDK::setAdFetchCallBack(o, {"OnFullScreenAdLoadSuccessCallBack"},
                              {"OnFullScreenAdLoadFailedCallBack"});
    VNSDK::setRewardVedioCallBack(o, {"OnRewardedVideoFinishCallBack"},
                                  {"OnRewardedVideoFailCallBack"});
    VNSDK::setFacebookLoginCallBack(o, {"OnFacebookLoginSuccessCallBack"},
                                    {"OnFacebookLoginFailedCallBack"});
    VNSDK::setFacebookGetFriendsImageCallBack(o, {"OnFacebookLoadHeadImageSuccessCallback"},
                                              {"OnFacebookLoadHeadImageFailedCallback"});
    VNSDK::setGoogleLoginCallBack(o, {"OnGoogleLoginSuccessCallBack"},
                                  {"OnGoogleLoginFailedCallBack"});
    VNSDK::setAppleIDLoginCallBack(o, {"OnAppleLoginSuccessCallBack"},
                                   {"OnAppleLoginFailedCallBack"});
    // The argument type picks the form: std::string here, VNSDKCallable in the other branch. It is
    // written out because a bare braced text could fit either type.
    if (byName) {
        VNSDK::setFireBaseDownloadFileCallBack(o, {"OnFirebaseDownloadFileSuccessCallBack"},
                                               std::string("OnFirebaseDownloadFileFailedCallBack"));
    } else {
        VNSDK::setFireBaseDownloadFileCallBack(
            o, {"OnFirebaseDownloadFileSuccessCallBack"},
            VNSDKCallable{"OnFirebaseDownloadFileFailedCallBack"});
    }
    VNSDK::setFireBaseGetMetaDataCallBack(o, {"OnFirebaseGetMetaDataSuccessCallBack"},
                                          {"OnFirebaseGetMetaDataFailedCallBack"});
    // Both branches subscribe the same five methods, so a change to one belongs in the other too;
    // otherwise the event is lost for some SDK versions.
    if (byName) {
        VNSDK::setFireBaseIsNeedDownloadFileCallBack(o, "OnFirebaeIsNeedDownloadFileCallBack");
        VNSDK::setActiveRankClaimRewardCallBack(o, "OnActiveRankClaimRewardCallBack");
        VNSDK::setGetActiveTimeRankCallBack(o, "OnActiveRankGetActiveTimeCallBack");
        VNSDK::setJoinActiveCallBack(o, "OnActiveRankJoinCallBack");
        VNSDK::setActiveUploadScoreCallBack(o, "OnActiveRankUploadScoreCallBack");
    } else {
        VNSDK::setFireBaseIsNeedDownloadFileCallBack(
            o, VNSDKCallable{"OnFirebaeIsNeedDownloadFileCallBack"});
        VNSDK::setActiveRankClaimRewardCallBack(o,
                                                VNSDKCallable{"OnActiveRankClaimRewardCallBack"});
        VNSDK::setGetActiveTimeRankCallBack(o, VNSDKCallable{"OnActiveRankGetActiveTimeCallBack"});
        VNSDK::setJoinActiveCallBack(o, VNSDKCallable{"OnActiveRankJoinCallBack"});
        VNSDK::setActiveUploadScoreCallBack(o, VNSDKCallable{"OnActiveRankUploadScoreCallBack"});
    }
    VNSDK::setUseRedeemCallBack(o, {"OnGetRedeemCallBack"});
    VNSDK::setOnNewIntentCallBack(o, {"OnNewIntentCallBack"});
}

// ---- Events without payload

void VNSDKCallBackHelper::BannerShowCallBack(const std::string&) {
    // No values go to Deliver, so this compiles only for a field whose handlers can be called
    // without arguments.
    Deliver(&VNSDKCallBackHelper::delBannerShow);
}
void VNSDKCallBackHelper::BannerFailedCallBack(const std::string&) {
    Deliver(&VNSDKCallBackHelper::delBannerFailed);
}
void VNSDKCallBackHelper::BannerClickCallBack(const std::string&) {
    Deliver(&VNSDKCallBackHelper::delBannerClick);
}
void VNSDKCallBackHelper::OnBigAdStartCallBack(const std::string&) {
    Deliver(&VNSDKCallBackHelper::delFullScreenAdShow);
}
void VNSDKCallBackHelper::OnBigAdCloseCallBack(const std::string&) {
    Deliver(&VNSDKCallBackHelper::delFullScreenAdClose);
}
void VNSDKCallBackHelper::OnBigAdClickCallBack(const std::string&) {
    Deliver(&VNSDKCallBackHelper::delFullScreenAdClick);
}
void VNSDKCallBackHelper::OnFacebookLoginSuccessCallBack(const std::string&) {
    Deliver(&VNSDKCallBackHelper::delFacebookLoginSuccess);
}
void VNSDKCallBackHelper::OnFacebookLoginFailedCallBack(const std::string&) {
    Deliver(&VNSDKCallBackHelper::delFacebookLoginFailed);
}
void VNSDKCallBackHelper::OnFacebookLoadHeadImageFailedCallback(const std::string&) {
    Deliver(&VNSDKCallBackHelper::delFacebookHeadImageLoadFailed);
}
void VNSDKCallBackHelper::OnGoogleLoginSuccessCallBack(const std::string&) {
    Deliver(&VNSDKCallBackHelper::delGoogleLoginSuccess);
}
void VNSDKCallBackHelper::OnGoogleLoginFailedCallBack(const std::string&) {
    Deliver(&VNSDKCallBackHelper::delGoogleLoginFailed);
}
void VNSDKCallBackHelper::OnAppleLoginSuccessCallBack(const std::string&) {
    Deliver(&VNSDKCallBackHelper::delAppleLoginSuccess);
}
void VNSDKCallBackHelper::OnAppleLoginFailedCallBack(const std::string&) {
    Deliver(&VNSDKCallBackHelper::delAppleLoginFailed);
}
void VNSDKCallBackHelper::OnFirebaseDownloadFileSuccessCallBack(const std::string&) {
    Deliver(&VNSDKCallBackHelper::delFirebaseDownloadFileSuccess);
}
void VNSDKCallBackHelper::OnFirebaseGetMetaDataFailedCallBack(const std::string&) {
    Deliver(&VNSDKCallBackHelper::delFirebaseGetMetaDataFailed);
}

// ---- Raw texts

void VNSDKCallBackHelper::OnFullScreenAdLoadSuccessCallBack(const std::string& adtype) {
    Deliver(&VNSDKCallBackHelper::delFullScreenAdLoadSuccess, adtype);
}
void VNSDKCallBackHelper::OnFullScreenAdLoadFailedCallBack(const std::string& adtype) {
    Deliver(&VNSDKCallBackHelper::delFullScreenAdLoadFailed, adtype);
}
void VNSDKCallBackHelper::OnRewardedVideoFinishCallBack(const std::string& vediotag) {
    // The check uses the token up, so it must run once per finish event: a second call with the
    // same token returns false. Its result picks one of two fields, so a finished video reaches
    // one list, not both.
    if (TokenPasses(vediotag))
        Deliver(&VNSDKCallBackHelper::delRewardVideoShouldEarnReward, vediotag);
    else
        Deliver(&VNSDKCallBackHelper::delRewardVideoNotEarnReward, vediotag);
}
void VNSDKCallBackHelper::OnRewardedVideoFailCallBack(const std::string& vediotag) {
    // Shares its field with finished videos whose token did not pass; handlers cannot tell the two
    // apart, but TokenPasses logs a warning for the latter.
    Deliver(&VNSDKCallBackHelper::delRewardVideoNotEarnReward, vediotag);
}
void VNSDKCallBackHelper::OnFacebookLoadHeadImageSuccessCallback(const std::string& filePath) {
    Deliver(&VNSDKCallBackHelper::delFacebookHeadImageLoadSuccess, filePath);
}
void VNSDKCallBackHelper::OnFirebaseDownloadFileFailedCallBack(const std::string& errorCode) {
    Deliver(&VNSDKCallBackHelper::delFirebaseDownloadFileFailed, errorCode);
}
void VNSDKCallBackHelper::OnFirebaseGetMetaDataSuccessCallBack(const std::string& data) {
    Deliver(&VNSDKCallBackHelper::delFirebaseGetMetaDataSuccess, data);
}
void VNSDKCallBackHelper::OnGetRedeemCallBack(const std::string& jsonData) {
    Deliver(&VNSDKCallBackHelper::delUseRedeem, jsonData);
}
void VNSDKCallBackHelper::OnNewIntentCallBack(const std::string& data) {
    Deliver(&VNSDKCallBackHelper::delNewIntent, data);
}

// ---- Numbers and split texts

void VNSDKCallBackHelper::OnFirebaeIsNeedDownloadFileCallBack(const std::string& payload) {
    Deliver(&VNSDKCallBackHelper::delFirebaseIsNeedDownloadFile,
            ReadNumber("OnFirebaeIsNeedDownloadFileCallBack", payload, payload));
}

// Splits at every "#" and keeps empty parts: "1#a#b" gives 1, "a" and "b", while "1##" gives 1 and
// two empty texts. Parts after the third are ignored. A first part that is not a number is logged
// and delivered as 0.
void VNSDKCallBackHelper::SetGDPRCallBack(const std::string& payload) {
    constexpr const char* kMethod = "SetGDPRCallBack";
    // An empty payload still reaches the handlers, as 0 and two empty texts. Without this case it
    // would split into one empty part and be dropped as too short.
    if (payload.empty()) {
        Deliver(&VNSDKCallBackHelper::delGDPR, 0, std::string(), std::string());
        return;
    }
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t hash = payload.find('#', start);
        // On the last part hash is npos, and substr cuts the huge length npos - start down to what
        // is left. For "1#a" the last round has start 2 and adds "a".
        parts.push_back(payload.substr(start, hash - start));
        if (hash == std::string::npos) break;
        start = hash + 1;
    }
    if (parts.size() < 3) {
        // Too short to carry both addresses: dropped here, nothing leaves this thread.
        InvalidParams(kMethod, payload);
        return;
    }
    Deliver(&VNSDKCallBackHelper::delGDPR, ReadNumber(kMethod, payload, parts[0]), parts[1],
            parts[2]);
}

// Shared decoder of the four rank callbacks, whose fields have the same handler type. It cuts
// once, so 1#{"a":"#2"} gives 1 and {"a":"#2"} with the inner "#" intact.
void VNSDKCallBackHelper::DeliverRank(
    std::vector<std::function<void(int, const std::string&)>> VNSDKCallBackHelper::*field,
    const char* method, const std::string& payload) {
    // An empty text is delivered as 0 and an empty string, while a text such as "1", which has no
    // "#", is logged and dropped below.
    if (payload.empty()) {
        Deliver(field, 0, std::string());
        return;
    }
    // The JSON text may hold "#" itself: only the first one separates.
    const size_t hash = payload.find('#');
    if (hash == std::string::npos) {
        InvalidParams(method, payload);
        return;
    }
    const std::string_view number(payload.data(), hash);
    // With "#" as the last character, hash + 1 equals the size and substr returns an empty text
    // instead of throwing: "1#" gives 1 and "".
    Deliver(field, ReadNumber(method, payload, number), payload.substr(hash + 1));
}

// The compiler cannot check that field and name belong together, here and in the three methods
// below. A wrong name only misleads the log; a wrong field sends the answer to another event's
// handlers.
void VNSDKCallBackHelper::OnActiveRankClaimRewardCallBack(const std::string& payload) {
    DeliverRank(&VNSDKCallBackHelper::delRankTryClaimReward, "OnActiveRankClaimRewardCallBack",
                payload);
}
void VNSDKCallBackHelper::OnActiveRankGetActiveTimeCallBack(const std::string& payload) {
    DeliverRank(&VNSDKCallBackHelper::delRankGetActiveTime, "OnActiveRankGetActiveTimeCallBack",
                payload);
}
void VNSDKCallBackHelper::OnActiveRankJoinCallBack(const std::string& payload) {
    DeliverRank(&VNSDKCallBackHelper::delRankJoin, "OnActiveRankJoinCallBack", payload);
}
void VNSDKCallBackHelper::OnActiveRankUploadScoreCallBack(const std::string& payload) {
    DeliverRank(&VNSDKCallBackHelper::delRankUploadScore, "OnActiveRankUploadScoreCallBack",
                payload);
}

// ---- The rewarded-video check

bool VNSDKCallBackHelper::TokenPasses(const std::string& vediotag) {
    std::string token;
    // A token that cannot be fetched counts as a failed check, so the finish event goes to the
    // not-earned handlers.
    try {
        token = VNSDK::getRewardVideoToken();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("VNSDKCallBackHelper: no reward token: ") + e.what());
        return false;
    }
    // Only the first ":" separates, so a tag may hold one itself: "n1:a:b" has colon 2 and matches
    // the tag "a:b". ":a" fails because nothing stands before the colon, and "n1:ab" fails for the
    // tag "a" because the whole rest is compared.
    const size_t colon = token.find(':');
    if (colon == std::string::npos || colon == 0 ||
        token.compare(colon + 1, std::string::npos, vediotag) != 0) {
        engine::Log::Warning("VNSDKCallBackHelper: reward token \"" + token +
                             "\" does not name the video \"" + vediotag + "\"");
        return false;
    }
    // Only a token that names this video gets here, so a mismatched one is not recorded as used.
    std::lock_guard lock(tokenLock_);
    // insert tests and records in one step: if two threads bring the same token, one passes and
    // the other fails. The whole token is stored, so "n2:a" still passes after "n1:a". Entries are
    // not removed, so the set grows with each accepted token.
    if (!usedTokens_.insert(token).second) {
        engine::Log::Warning("VNSDKCallBackHelper: reward token used before: " + token);
        return false;
    }
    return true;
}

}  // namespace VELUNOR::VNSDKFramework
