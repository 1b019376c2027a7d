#pragma once
// The daily challenge's pop-up calendar: the month's grid of day cells, its
// title, the count of cleared days, the month's medal and the start button of
// the selected day. It starts a day's level (a past day after a rewarded
// video), flies a star to the day just won and unlocks the medal once the
// month is complete. The manager holds every rule and record; this screen
// reads them and tells it what happened.

#include <functional>
#include <memory>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::ui {
class Text;
}

class DailyChallengeLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class DailyChallengeLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    void Bind();
    static void RegisterLayoutType();

    engine::Handle<engine::SceneObject> Root, CloseBtn, DisplayBtn, LockObj_DC, DetailWeekData_DC,
        NextMonthBt_DC, LastMonthBt_DC, StartDaliyChallengesBt_DC, DayCell, StarPage_DC,
        CalenderRoot, MedalsRoot, VideoLoadingImage_DC, VideoImage_DC, TestBtn;
    engine::Handle<engine::ui::Text> TitleDate_DC, Progress_DC, ActivTitle_DC;
};

class DailyChallengeLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr const char* Bundle = "dailychallengelayer";
    explicit DailyChallengeLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);
    ~DailyChallengeLayer() override;

    void LoadSuccess() override;
    void OnClick(engine::SceneObject* element);
    // Flies the star to the cell of the day just won (already recorded).
    void StarMoveAnim();
    void ReflashCalendar();
    void ReflashMedal();
    void LogicFixedUpdate() override;

    DailyChallengeLayerCtrl* LayerCtrl = nullptr;  // lives as long as ViewRoot
    bool canClick = true;
    bool isNeedLoadVideo = false;
    // Leaving has begun (a level is starting or the screen is closing).
    bool leaving = false;

    // From the calendar or its confirmation back to the normal levels: the arena
    // and the local rank are asked first; then the highest level is loaded and,
    // `pause` seconds on, home closes and `closeScreen` runs. False when refused.
    static bool GoToNormalGame(float pause, std::function<void()> closeScreen);
    // A running leaderboard lesson ends when the player leaves the daily challenge.
    static void FinishLeaderboardTutorial();

  private:
    void BuildGrid();
    void StartSelectedDay();
    void StartLevel();
    void Close();
    void MedalAnim();
    void OnStarEnd();
};
