#pragma once
// The game's facade over the native SDK: ads, analytics, test groups, network
// time, support. This holds what the framework needs of it so far.

#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "framework/JsonModel.h"
#include "framework/MonoSingleton.h"

namespace GameFrameWork {
class Timer;
}

class MySdkTool : public GameFrameWork::MonoSingleton<MySdkTool> {
  public:
    // Points the framework's countdowns at this facade's network clock.
    void Init() override;

    // The periodic check of the player's characteristic events (the broadcast
    // layer asks every 300 s). Least form: counts the checks; the events come
    // with the remote rules.
    void CheckAndSendEvent() { ++CharacteristicChecks; }
    int CharacteristicChecks = 0;

    // The persistent data folder (no trailing separator).
    static std::string GetInternalPath();
    // The application's version number.
    int GetVersion() const;
    // The analytics distinct id; "test_tga_id" when the SDK has none.
    std::string GetTGADistinctID() const;
    // The support mail body (device and installation details).
    std::string GetEmailBody() const;
    // Network time when the SDK has it, else the device's UTC time.
    engine::DateTime GetRealNetUTCDateTime() const;
    // Hands a file to the SDK for upload under the application name.
    void UploadFirebaseExceptionFile(const std::string& appName, const std::string& path);

    // ---- Analytics, through the native SDK's services.
    // One event with its properties (pairs beyond the shorter list are dropped).
    void MyTGAEvent(const std::string& eventName, const std::vector<std::string>& keys = {},
                    const std::vector<std::string>& values = {}, bool newFirebase = false,
                    bool yandex = false);
    // Firebase only; a name that contains "gga_" is sent nowhere.
    void MyFirebaseEvent(const std::string& eventName, const std::vector<std::string>& keys = {},
                         const std::vector<std::string>& values = {}, bool batched = false);
    void MySetTGAUserProperties(const std::vector<std::string>& keys,
                                const std::vector<std::string>& values);
    void MySetTGAUserPropertiesOnce(const std::vector<std::string>& keys,
                                    const std::vector<std::string>& values);
    void MySetTGAEventPublicProperties(const std::vector<std::string>& keys,
                                       const std::vector<std::string>& values);
    // Sends the stored pending interstitial completion, if any, and clears it.
    void SendIntersComplete(bool feedback);
    // The retry statistics of the current level (US players only; none on the desktop).
    void SendEvent_TrytoPlay();
    // "gga_fb_lead" once when the player left for the social page.
    void SendEvent_FollowFaceBook();
    // The game has finished loading (the loading screen closed).
    void gameLoadFinish();
    void MyShowBanner();
    void MyHideBanner();
    void OpenHelpshift2();

    // ---- Support and store pages (the settings, pause and rating screens).
    static constexpr const char* VelunorPrivacyPolicy = "https://flaskwise.example/privacy";
    static constexpr const char* VelunorTermsOfService = "https://flaskwise.example/terms";
    static constexpr const char* FacebookPage = "https://flaskwise.example/community";
    // A support mail with the device details as its body.
    void OpenEmail();
    // The game's page in the store, for a review.
    void RateApp();
    // The game's social page.
    void StartFacebook();
    // The support chat.
    void OpenHelpshift();
    // The consent partner's privacy-settings page.
    void OpenPrivacyWeb();

    // The full-screen advert now running.
    enum class BigAdType : int { Null = 0, Interstitial = 1, RewardVideo = 2 };
    BigAdType CurBigAdType = BigAdType::Null;
    // The start-up watchdog, restarted by the loading screen.
    std::shared_ptr<GameFrameWork::Timer> GameRunTimer;
    int SpinFirebaseGroup = 0;
    bool CanShowATT = false;
    bool CanShowGDPR = false;

    // ---- Grouped analytics events (the level road and prop reports). Each key
    // with the value at its position becomes one property; a value holding a
    // list of objects becomes an array.
    void TGAEventGroup(const std::string& eventStr, const std::vector<std::string>& keys,
                       const std::vector<Json::JsonValue>& values);
    // The same as one JSON object; with the flag also on the second channel.
    void TGAEventGroup2(const std::string& eventStr, const std::vector<std::string>& keys,
                        const std::vector<Json::JsonValue>& values, bool isSendAmazonKDSEvent);
    // The remote group key of the remote configuration.
    int GetFirebaseKey() const;
    int PropFirebaseGroup = 0;
    int ProgressBarFirebaseGroup = 0;
    int MobileRewardFirebaseGroup = 0;
    int OverwriteInstallFirebaseGroup = 0;

    int LevelFirebaseGroup = 0;
    int LevelTest2304AndroidFirebaseGroup = 0;
    int LevelColor2307AndroidFirebaseGroup = 0;
    int ColorFirebaseGroup = 0;
    std::vector<int> ColorGroups;

  protected:
    void OnDestroy() override;

  private:
    // The event line of the log.
    static void LogEvent(const std::string& eventName, const std::string& properties);
    // To Firebase unless the name holds "gga_"; the name-only form for an empty text.
    static void SendFirebase(const std::string& eventName, const std::string& properties,
                             bool batched);
    // Text pairs as one JSON object's text (pairs beyond the shorter list dropped).
    static std::string TextPairs(const std::vector<std::string>& keys,
                                 const std::vector<std::string>& values);
};
