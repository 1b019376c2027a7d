#pragma once
// What the settlement screen asks of the features it hands the player on to:
// remote test groups, the extra reward, the festivals, the recurring festival,
// the local rank, the arena's gate for the next level. One narrow interface so
// that the step machine can be driven and checked on its own; the default
// forwards to the game's managers, and for a feature this build does not have
// yet it answers "nothing due" and sends the close message that feature's
// screen would send, so the chain goes on.
//
// Ownership: one process-wide instance, replaced with Install (tests); the
// screen only borrows it for the length of a call.

#include <memory>

namespace engine {
class SceneObject;
}

namespace settlement {

class SettlementNeighbours {
  public:
    virtual ~SettlementNeighbours() = default;

    // The instance in use (a default one until something else is installed).
    static SettlementNeighbours& Get();
    // Replaces the instance; null puts the default back.
    static void Install(std::unique_ptr<SettlementNeighbours> neighbours);

    // Remote daily-challenge test group (66 and 67 grant the level coins).
    virtual int DaliyChallengesFirebaseGroup();
    // Remote level-colour test group (104 shows the hard-level buttons).
    virtual int LevelColor2307AndroidFirebaseGroup();
    // Monetisation is removed: no card bar, no pick-a-gift, no coin bars.
    virtual bool IsRemoveMonetiza();

    // The won level left an extra reward to show; RunExtraReward steps the
    // screen's entry on, which ends with "MSG_EXTRAREWARD_FINISHED" (said by the
    // reward box's close when the entry opens one).
    virtual bool ExtraRewardDue();
    virtual void RunExtraReward(engine::SceneObject* button);

    // The seasonal gift's check; ends with "MSG_BLACK_FRIDAY_CLOSE".
    virtual void BlackFridayOverCheck();
    // The festival manager is ready and its resources are downloaded.
    virtual bool FestivalReady();
    // At set-up: attaches the screen's festival button to the focus festival
    // when one is ready (the festival decides whether it shows).
    virtual void FestivalAttachEntrance(engine::SceneObject* button);
    // The festival's score and scene check: a festival error is told once, new
    // points play on the entrance (whose "jinqu" leads to FestivalAddScore2),
    // else the scene check. Ends with "MSG_CLOSE_FESTICVAL_GEN2", from the
    // festival screen's close or at once (or "MSG_CLOSE_FESTICVAL" from the
    // first-generation screen).
    virtual void FestivalScore();
    // The "jinqu" event of the festival entrance's animation: the ring fills,
    // then the scene check.
    virtual void FestivalAddScore2();

    // The recurring festival opened its prepare or notice screen (whose close
    // sends "MSG_CLOSE_CYCLICAL_FESTICVAL"); false when nothing opened.
    virtual bool CyclicalFestivalOpened();
    // Ends or updates the local-rank event (it may open its result on top).
    virtual void LocalRankCheck();

    // The arena lets the player into the normal level `serial`.
    virtual bool CanEnterNormalLevel(int serial);
    // The device has a network connection (the leaderboard button).
    virtual bool IsNetworkConnected();
};

}  // namespace settlement
