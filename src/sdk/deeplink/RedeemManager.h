#pragma once
// Redeem codes: a reward link's id goes to the SDK's redeem service, whose
// JSON answer arrives through the SDK's redeem callback. The manager keeps the
// answer's entries meant for this player and not granted before, maps their
// reward keys to props, grants them at once (RedeemGrant) and has the redeem
// result screen show the outcome once the loading screen has closed.
//
// Answer: {"code": 0, "msg": "", "data": [{"RD_ID": "CODE", "RD_UID": "ids",
// "RD_RW": "{\"10001\": 100}"}]}. Outside input: an answer that does not read
// is logged and dropped; nothing is granted or recorded for it.

#include <map>
#include <memory>
#include <string>

#include "framework/MonoSingleton.h"
#include "puzzle/GameMode.h"

class RedeemResultLayerParam;

class RedeemManager : public GameFrameWork::MonoSingleton<RedeemManager> {
  public:
    RedeemManager();

    void Init() override;
    // Listens on the SDK's redeem callback.
    void AddListener();
    // One answer of the redeem service; an empty text is ignored.
    void UseRedeemCallback(const std::string& jsonData);
    // Reads the answer into RedeemParam; false (logged) when it does not read.
    bool ParseJsonString(const std::string& jsonString);
    // Opens the result screen 0.5 s from now with RedeemParam as it is then.
    void OpenRedeemResultLayer();
    // True when the stored codes contain `redeemCode` (substring test).
    bool RedeemCodeAlreadyReceived(const std::string& redeemCode) const;
    // The rewards of the latest result; the reward box presents them.
    const std::map<puzzle::PropType, int>& GetRewardDict() const;
    // Reward key of the answer to prop.
    static const std::map<std::string, puzzle::PropType>& RewardKeys();

    // Set once the loading screen has closed; also gates the deep-link results.
    bool IsCanShow = false;
    // A result waits to be shown.
    bool ShouldShow = false;
    std::shared_ptr<RedeemResultLayerParam> RedeemParam;

  protected:
    void Update() override;
};
