#pragma once
// Grants an accepted redeem result at once: the rewards, the record of its
// ids and codes, and the event "gga_deeplink_reward". Done when a manager
// accepts the result, not when its screen opens, so that a failed screen
// load, a quit or a newer result cannot lose what the service has consumed.

class RedeemResultLayerParam;

class RedeemGrant {
  public:
    static constexpr const char* DeepLinkAlreadyReceived = "DeepLinkAlreadyReceived";
    static constexpr const char* RedeemCodeAlreadyReceived = "RedeemCodeAlreadyReceived";

    // Grants `param`'s awards in the map's order (a skin index outside 0 to 8
    // and counts below 1 grant nothing), stores its non-empty id and code
    // lists, and sends the coins, undo, faucet and skin it granted.
    static void Grant(const RedeemResultLayerParam& param);
};
