#pragma once
// The arena's two entry components.
//
// GotoArenaHomeBt stands on the home tab bar and on the level-complete screen:
// it shows the event's time left and takes the player into the arena home
// through the loading screen. With no board open it hides itself (always so
// while the arena is off).
//
// GotoArenaRankBt, the rank icon of the arena home: time left, the player's
// rank, the add-score animation after an arena level, and the way to the arena
// rank screen.
//
// Both find their parts by name under their own object when created
// ("Time_Text", "Time_Day_Text", "PlayerRank_Text", a skeleton below).

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::anim {
class SkeletonAnimation;
}

class GotoArenaHomeBt : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> OpenArenaHomeLayerBt, Time_Text, Time_Day_Text;
    engine::Handle<engine::anim::SkeletonAnimation> Skeleton;
    float AnimeTime = 0;

    void OnCreate() override;
    void Update() override;
    // Into the arena home, or hides itself when no board is open.
    void Click();
    // A board the player may enter is open (the reward board, or a running one).
    static bool BoardOpen();
    // Teaches layouts the types "GotoArenaHomeBt" and "GotoArenaRankBt".
    static void RegisterLayoutType();
};

class GotoArenaRankBt : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> OpenArenaRankLayerBt, PlayerRank_Text, Time_Text,
        Time_Day_Text;
    engine::Handle<engine::anim::SkeletonAnimation> Skeleton;
    float AnimeTime = 0;
    bool IsCanShakeSpin = true;  // idle animation allowed (not while adding score)
    bool IsCanShowRank = false;  // the rank text may show

    void OnCreate() override;
    void Update() override;
    // Shows the icon with its rank hidden and listens to its button; once.
    void Init();
    // The rank screen while a board is open, else "MSG_ARENA_CLICK_RANKICON_TIMEOUT".
    void Click();
    void ShowPlayerRank() { IsCanShowRank = true; }
    // Plays "wancheng"; at its end either "MSG_ARENA_RANK_FSM_END" (time left)
    // or the rank screen.
    void AddScore();

  private:
    void OnAnimationComplete(const std::string& name);
    bool listening_ = false;
};

// The time texts both components show, every frame.
void ShowArenaTimeLeft(const engine::Handle<engine::SceneObject>& clock,
                       const engine::Handle<engine::SceneObject>& days);

// The arena button of home and of the level end, on every fixed step: shown for
// the board whose reward waits, for a running board as its entrance switch says
// (the player's record then keeps that it was shown once); without a board it
// hides, and every refresh period (`rankTime`, counted down by `dt`) the event
// data is asked for again.
void FollowArenaBoards(const engine::Handle<engine::SceneObject>& button, float& rankTime,
                       float dt);
