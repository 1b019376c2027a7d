#pragma once
// The restart coins: after a restart that earned free coins a panel slides in
// from the right, counts down "mm:ss", and a tap grants its coins through the
// reward box. It hides at 0 s, on the tap and at level completion.

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class FreeGoldCoins : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> TimeText, TargetObject;
    bool CanClick = false;
    bool Showed = false;
    int CountDown = 20;
    int Coins = 100;
    engine::Vector2 BasePos{}, OutPos{};

    // Slides in with `coins` for `seconds`; nothing with no coins or while out.
    void Show(int coins, int seconds, engine::SceneObject* target);
    void Hide();
    // The screen's load: the count-down back to 20 and the panel home; Showed stays.
    void Reset();
    void OnClick();
    void RefreshText();

    static void RegisterLayoutType();

  protected:
    void Start() override;

  private:
    engine::Routine CountDownRoutine();
    void Place();
    engine::RoutineId routine_{};
    bool placed_ = false;
};
