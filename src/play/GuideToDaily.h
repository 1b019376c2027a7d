#pragma once
// The play screen's shortcut to the daily challenge, shown or hidden at every
// level set-up; its tap is the play screen's.

#include "engine/Component.h"

class GuideToDaily : public engine::Component {
  public:
    // Shown exactly when the daily icon is on (or the daily runs as a pop-up),
    // both the highest and the current level reached the unlock level, no daily
    // level is open and the infinite mode is off.
    void Init();
    static void RegisterLayoutType();
};
