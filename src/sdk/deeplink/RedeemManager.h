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
//
// Reward keys and the amounts taken from one answer (RewardKeys): "10001"
// coins, 1 to MaxRedeemCoins; "20001" undo, "20002" faucet, "20003" hint,
// "20004" shuffle and "20005" add, 1 to MaxRedeemUndo, MaxRedeemFaucet,
// MaxRedeemHint, MaxRedeemShuffle and MaxRedeemAdd; "30001" the bottle skin
// index, 0 to MaxRedeemSkin, one per answer. An amount outside its kind's
// bound, one that would take the answer's total of its kind past the bound,
// and a second skin are refused and logged: a service fault never pays two
// billion coins. An unknown key is logged and ignored.
//
// A code is recorded as claimed only when something of it was paid; one that
// paid nothing can be redeemed again. An answer that pays nothing is shown as
// NothingForThisPlayerCode, or as RefusedCode when a reward was refused.

#include <map>
#include <memory>
#include <string>

#include "framework/MonoSingleton.h"
#include "puzzle/GameMode.h"

class RedeemResultLayerParam;

// One reward key of the answer: its prop and the amounts it may grant.
struct RedeemReward {
    puzzle::PropType prop = puzzle::PropType::None;
    int least = 1;  // the smallest amount taken
    int most = 1;   // the largest amount, and the largest total of one answer
};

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
    // The bounds of one answer's rewards, per kind.
    static constexpr int MaxRedeemCoins = 100000;
    static constexpr int MaxRedeemUndo = 50;
    static constexpr int MaxRedeemFaucet = 50;
    static constexpr int MaxRedeemHint = 50;
    static constexpr int MaxRedeemShuffle = 50;
    static constexpr int MaxRedeemAdd = 50;
    static constexpr int MaxRedeemSkin = 8;  // skins 0 to 8 can be unlocked
    // Result codes of an answer that succeeds but pays nothing: no entry or
    // only unknown keys for this player; a reward refused by its bound (the
    // result screen tells the player to try again later).
    static constexpr int NothingForThisPlayerCode = 6;
    static constexpr int RefusedCode = 254;
    // Reward key of the answer to its prop and bounds.
    static const std::map<std::string, RedeemReward>& RewardKeys();

    // Set once the loading screen has closed; also gates the deep-link results.
    bool IsCanShow = false;
    // A result waits to be shown.
    bool ShouldShow = false;
    std::shared_ptr<RedeemResultLayerParam> RedeemParam;

  protected:
    void Update() override;
};
