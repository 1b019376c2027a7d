#pragma once
// What the home screen's checks ask of subsystems that come after it (redeem
// results, crash notices, gifts, local rank, festivals, the arena) and the one
// way it opens a pop-up. The default answers from the game's managers (the
// local rank, not in this build yet, answers "nothing due"), so the chains
// always find their way on.
//
// Ownership: one process-wide instance, replaced with Install (tests); the
// home screen only borrows it for the length of a call.

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace home {

class HomeNeighbours {
  public:
    virtual ~HomeNeighbours() = default;
    static HomeNeighbours& Get();
    // Replaces the instance; null puts the default back.
    static void Install(std::unique_ptr<HomeNeighbours> neighbours);

    // A redeem-code result waits to be shown once loading has ended.
    virtual bool RedeemResultWaiting();
    // The SDK asks for the crash notice.
    virtual bool IsNeedAnrBoard();
    // Grants the player's selected gift bundle for the owed main reward and
    // clears the owed flag.
    virtual void GrantSelectedGift();
    // The owed vice progress reward as (kind, count text) for its index.
    virtual std::pair<std::string, std::string> OwedViceReward(const std::string& index);
    // Spin chances left today.
    virtual int SpinChance();
    // The newbie-gift test group and whether its pack is ready and unshown.
    virtual int NewbiesGiftGroup();
    virtual bool NewbiesGiftReady();
    // The seasonal festival manager is ready; its focus unit checks a scene
    // ("Login", "BackHome") and broadcasts its close message when nothing is due.
    virtual bool FestivalReady();
    virtual void FestivalSceneCheck(const std::string& scene);
    // What the recurring festival wants to show now: rewards of a won level not
    // yet shown, the week's announcement once, or the ending notice once.
    enum class CyclicalDue { Nothing, OwedRewards, Prepare, Notice };
    virtual CyclicalDue CyclicalCheck();
    // The local-rank event's check on coming home; broadcasts "MSG_SHORT_RANK"
    // when it opens nothing (its board and over screen send it when they close).
    virtual void LocalRankOverCheck(bool backHome);
    // The local-rank event lets a level start (false: it opened its own screen).
    virtual bool LocalRankOpenCheck();
    // The arena lets normal levels be played at `serial`.
    virtual bool CanEnterNormalLevel(int serial);

    // Opens the pop-up `viewName` with `open`; false, logged, when the screen
    // cannot be shown (its class is not in this build), so the caller goes on
    // as when nothing was due.
    virtual bool OpenPopUp(const std::string& viewName, const std::function<void()>& open);
};

}  // namespace home
