#pragma once
// The links through which the game is opened or brought back, handed over by
// the SDK's new-intent callback. Two kinds are recognised by substrings of the
// payload, so a scheme or wrapping around the link does not matter:
//  - the festival link, the application identifier then "/vnevent.html": brings
//    the player to the running seasonal festival, leaving a level if needed;
//  - the reward link, the application identifier then "/vnlink.html?vndata" and
//    an enciphered payload (DeepLinkHelper) whose id is a redeem code: the code
//    goes to the SDK's redeem service (RedeemManager), or the link's failure is
//    shown on the redeem result screen.
// Links never grant their own pairs; their validity window is recorded only.
//
// The application identifier, the link alphabet and its offset are the
// settings "DeepLinkAppId", "DeepLinkKeys" and "DeepLinkOffset" of
// "sdk.settings" in the bundle folder.

#include <memory>
#include <string>

#include "framework/MonoSingleton.h"

class RedeemResultLayerParam;

class DeeplinkManager : public GameFrameWork::MonoSingleton<DeeplinkManager> {
  public:
    static constexpr const char* SettingsFile = "sdk.settings";
    static constexpr const char* FestivalPath = "/vnevent.html";
    static constexpr const char* RewardPath = "/vnlink.html?vndata";

    DeeplinkManager();

    // Reads the link settings, then AddListener.
    void Init() override;
    // Hands the game's version code to the payload reader and listens on the
    // SDK's new-intent callback.
    void AddListener();
    // Handles one link payload (outside input: anything else is only logged).
    void OnDeepLinkIntent(const std::string& jsonData);
    // Reads a reward link into RedeemParam and starts a redemption.
    void ParseDeeplinkStr(const std::string& jsonData);
    // Brings the player to the focused festival once the loading screen has closed.
    void DoFestivalAction();
    // Opens the result screen 0.5 s from now with RedeemParam as it is then.
    void OpenRedeemResultLayer();
    // True when the stored deep-link ids contain `deeplinkId` (substring test).
    bool DeeplinkIdAlreadyReceived(const std::string& deeplinkId) const;

    // The application identifier, the links' host part.
    std::string AppId;
    // A reward-link result waits to be shown.
    bool ShouldShow = false;
    // Set once the loading screen has closed: a festival link may open its screen.
    bool FestivalIsCanShow = false;
    // A festival link asks for the festival screen; the festival clears it on opening.
    bool ShouldOpenFestival = false;
    std::shared_ptr<RedeemResultLayerParam> RedeemParam;

  protected:
    void Update() override;
};
