#pragma once
// The small entry buttons of the home page: the spin wheel entry with its
// chance count or countdown, the skin shop entry with its reminder dot, and the
// infinite-mode entry (which the home screen shows and handles). Each is a
// component on its button and finds its parts by name under it.

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine::anim {
class SkeletonAnimation;
}

class GotoSpinBt : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> OpenSpinBtn, RemingObj, RemingTxt, TimeObj, TimeTxt;
    engine::Handle<engine::anim::SkeletonAnimation> Skeleton;
    float AnimeTime = 10;

    void OnCreate() override;
    void Update() override;
    void Init();
    void RefreshTurntableChance();
    void Click();
    // "hh:mm:ss" of the time to the next free spin.
    static std::string Countdown(long long seconds);
};

class GotoShopBt : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> OpenSpinBtn, RemingObj;
    engine::Handle<engine::anim::SkeletonAnimation> Skeleton;
    float AnimeTime = 10;

    void OnCreate() override;
    void Update() override;
    void Init() { RefreshRemind(); }
    // The dot shows while a skin is newly unlocked and not yet seen.
    void RefreshRemind();
    void OpenSpin();
};

// Shown and handled by the home screen; nothing of its own.
class GotoInfinitModeHomeBt : public engine::Component {};
