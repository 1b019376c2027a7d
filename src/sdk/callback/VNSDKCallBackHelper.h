#pragma once
// The game's receiver of every native SDK event. At creation it subscribes one
// of its methods per callback slot; the SDK calls that method by name with one
// text, the method decodes the text on the calling thread, queues the values
// on VNSDKLoom and, on the main thread, hands them to every handler attached
// to the event's field, in the order attached. Fields only grow.
//
// A handler that throws is logged and the handlers after it still run.

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "sdk/bridge/VNSDK.h"
#include "sdk/callback/VNSDKMonoSingleton.h"

namespace VELUNOR::VNSDKFramework {

using namespace VELUNOR::Tools::Wrapper;

class VNSDKCallBackHelper : public VNSDKMonoSingleton<VNSDKCallBackHelper> {
  public:
    using delloadFullScreenAdSuccessCallBack = std::function<void(const std::string& adtype)>;
    using delloadFullScreenAdFailedCallBack = std::function<void(const std::string& adtype)>;
    using delFireBaseDownloadFileFailedCallBackEx =
        std::function<void(const std::string& errorCode)>;
    using delFireBaseIsNeedDownloadFileCallBackEx = std::function<void(int nNeedDownload)>;
    using delActiveRankClaimRewardCallbackEx =
        std::function<void(int nSuc, const std::string& jsonData)>;
    using delGetActiveTimeAndRankCallbackEx =
        std::function<void(int nSuc, const std::string& jsonData)>;
    using delJoinActiveCallbackEx = std::function<void(int nSuc, const std::string& jsonData)>;
    using delActiveUploadScoreCallbackEx =
        std::function<void(int nSuc, const std::string& jsonData)>;

    // ---- Handler fields (main thread).
    std::vector<delBannerShowCallBack> delBannerShow;
    std::vector<delBannerFailedCallBack> delBannerFailed;
    std::vector<delBannerClickCallBack> delBannerClick;
    std::vector<delshowAdCallBack> delFullScreenAdShow;
    std::vector<delcloseAdCallBack> delFullScreenAdClose;
    std::vector<delclickAdCallBack> delFullScreenAdClick;
    std::vector<delloadFullScreenAdSuccessCallBack> delFullScreenAdLoadSuccess;
    std::vector<delloadFullScreenAdFailedCallBack> delFullScreenAdLoadFailed;
    std::vector<delfinshRewardedVedioCallBack> delRewardVideoShouldEarnReward;
    std::vector<delnotfinshRewardedVedioCallBack> delRewardVideoNotEarnReward;
    std::vector<delFacebookLoginSuccessCallBack> delFacebookLoginSuccess;
    std::vector<delFacebookLoginFailedCallBack> delFacebookLoginFailed;
    std::vector<delFacebookGetFriendsImageSuccessCallBack> delFacebookHeadImageLoadSuccess;
    std::vector<delFacebookGetFriendsImageFailedCallBack> delFacebookHeadImageLoadFailed;
    std::vector<delGoogleLoginSuccessCallBack> delGoogleLoginSuccess;
    std::vector<delGoogleLoginFailedCallBack> delGoogleLoginFailed;
    std::vector<delAppleLoginSuccessCallBack> delAppleLoginSuccess;
    std::vector<delAppleLoginFailedCallBack> delAppleLoginFailed;
    std::vector<delFireBaseDownloadFileSuccessCallBack> delFirebaseDownloadFileSuccess;
    std::vector<delFireBaseDownloadFileFailedCallBackEx> delFirebaseDownloadFileFailed;
    std::vector<delFireBaseGetMetaDataSuccessCallBack> delFirebaseGetMetaDataSuccess;
    std::vector<delFireBaseGetMetaDataFailedCallBack> delFirebaseGetMetaDataFailed;
    std::vector<delFireBaseIsNeedDownloadFileCallBackEx> delFirebaseIsNeedDownloadFile;
    std::vector<delShowGDPRDialogCallBack> delGDPR;
    std::vector<delActiveRankClaimRewardCallbackEx> delRankTryClaimReward;
    std::vector<delGetActiveTimeAndRankCallbackEx> delRankGetActiveTime;
    std::vector<delJoinActiveCallbackEx> delRankJoin;
    std::vector<delActiveUploadScoreCallbackEx> delRankUploadScore;
    std::vector<delUseRedeemCallback> delUseRedeem;
    std::vector<delOnNewIntentCallback> delNewIntent;

    // ---- Callback methods: only the SDK calls them, from any thread. Methods
    // whose event carries nothing ignore the text.
    void BannerShowCallBack(const std::string& payload = {});
    void BannerFailedCallBack(const std::string& payload = {});
    void BannerClickCallBack(const std::string& payload = {});
    void OnBigAdStartCallBack(const std::string& payload = {});
    void OnBigAdCloseCallBack(const std::string& payload = {});
    void OnBigAdClickCallBack(const std::string& payload = {});
    void OnFullScreenAdLoadSuccessCallBack(const std::string& adtype);
    void OnFullScreenAdLoadFailedCallBack(const std::string& adtype);
    // Earned only when the SDK's token for this video passes (see TokenPasses).
    void OnRewardedVideoFinishCallBack(const std::string& vediotag);
    void OnRewardedVideoFailCallBack(const std::string& vediotag);
    void OnFacebookLoginSuccessCallBack(const std::string& payload = {});
    void OnFacebookLoginFailedCallBack(const std::string& payload = {});
    void OnFacebookLoadHeadImageSuccessCallback(const std::string& filePath);
    void OnFacebookLoadHeadImageFailedCallback(const std::string& payload = {});
    void OnGoogleLoginSuccessCallBack(const std::string& payload = {});
    void OnGoogleLoginFailedCallBack(const std::string& payload = {});
    void OnAppleLoginSuccessCallBack(const std::string& payload = {});
    void OnAppleLoginFailedCallBack(const std::string& payload = {});
    void OnFirebaseDownloadFileSuccessCallBack(const std::string& payload = {});
    void OnFirebaseDownloadFileFailedCallBack(const std::string& errorCode);
    void OnFirebaseGetMetaDataSuccessCallBack(const std::string& data);
    void OnFirebaseGetMetaDataFailedCallBack(const std::string& payload = {});
    void OnFirebaeIsNeedDownloadFileCallBack(const std::string& payload);
    // "shouldshow#privacyUrl#vendorUrl".
    void SetGDPRCallBack(const std::string& payload);
    // "nSuc#jsonData", cut at the first "#" only.
    void OnActiveRankClaimRewardCallBack(const std::string& payload);
    void OnActiveRankGetActiveTimeCallBack(const std::string& payload);
    void OnActiveRankJoinCallBack(const std::string& payload);
    void OnActiveRankUploadScoreCallBack(const std::string& payload);
    void OnGetRedeemCallBack(const std::string& jsonData);
    void OnNewIntentCallBack(const std::string& data);

    // The rewarded-video check: the token names this video's tag ("<nonce>:<tag>")
    // and is taken once; a missing, foreign or reused token fails. Any thread.
    bool TokenPasses(const std::string& vediotag);

  protected:
    // Subscribes every slot (RegistCallBacks); runs once, on the main thread.
    void Init() override;
    void OnDestroy() override;

  private:
    void RegistCallBacks();
    // The rank answers of slots 81 to 84.
    void DeliverRank(
        std::vector<std::function<void(int, const std::string&)>> VNSDKCallBackHelper::*field,
        const char* method, const std::string& payload);

    std::mutex tokenLock_;  // guards usedTokens_
    std::set<std::string> usedTokens_;
};

}  // namespace VELUNOR::VNSDKFramework

using VELUNOR::VNSDKFramework::VNSDKCallBackHelper;
