#pragma once
// The trophy room: year by year, the twelve monthly medals of the daily
// challenge with the days cleared in each month; and, while the festivals'
// new activity is on, a second tab with the medals won in festivals, grouped
// by year. Opened from the daily calendar, the home page and the level-end
// screen; its close says "MSG_CLOSE_SHOW_ROOM_LAYER".
//
// Sections: controller, the stored festival medals, view (set-up, tabs, lists,
// background, clicks).

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace GameFrameWork {
class VNLoopListView;
class VNLoopItem;
}  // namespace GameFrameWork

class ShowroomLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

// ---------------------------------------------------------------- controller

class ShowroomLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    // Finds the elements and fits the lists to the screen, the banner and the
    // tab bar. Idempotent.
    void Bind();
    static void RegisterLayoutType();

    engine::Handle<engine::SceneObject> Root, CloseBtn, dailyBtn, rewardBtn;
    engine::Handle<engine::ui::Text> Title;
    engine::Handle<GameFrameWork::VNLoopListView> dailyListView, rewardListView;
    engine::Handle<engine::ui::Image> Background;

  private:
    bool bound_ = false;
};

// ---------------------------------------------------------------- festival medals

// One festival medal as the room lists it.
struct SRewardData {
    int year = 0;
    std::string data;    // the festival's date, "y/m/d" without leading zeros
    std::string reward;  // the medal id
};

// The stored "FestivalRewardTotal" read into records (in stored order) and
// groups: a new group whenever the year differs from the entry before, keyed
// 1..n with the number of entries of each. Entries that are not "id#y/m/d"
// with a numeric year are logged and skipped.
struct FestivalMedals {
    std::vector<SRewardData> records;
    std::map<int, int> groups;
    std::vector<int> groupYears;  // the year of group k at k - 1

    static FestivalMedals Read(std::string_view stored);
};

// ---------------------------------------------------------------- view

class ShowroomLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr const char* Bundle = "showroomlayer";
    // The first year of the daily challenge's medals.
    static constexpr int FirstYear = 2024;

    explicit ShowroomLayer(std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    void LoadSuccess() override;
    void OnClick(engine::SceneObject* element);
    // "DailyBtn" selects the daily tab, any other name the festival tab.
    void SelectTab(std::string_view name);

    // The groups of the daily list for the device's `year`: one per year from
    // FirstYear, each of twelve months (none up to the year before FirstYear).
    static std::map<int, int> DailyGroups(int year);

    ShowroomLayerCtrl* LayerCtrl = nullptr;  // lives as long as ViewRoot
    std::vector<SRewardData> rewarddataList;

  private:
    void BuildDailyList();
    void BuildRewardList();
    void SetBackground();
    GameFrameWork::VNLoopItem* DailyItem(GameFrameWork::VNLoopListView& list, int n,
                                         GameFrameWork::VNLoopItem* line, int group);
    GameFrameWork::VNLoopItem* RewardItem(GameFrameWork::VNLoopListView& list, int n,
                                          GameFrameWork::VNLoopItem* line);

    int year_ = 0;  // the device's local year at the opening
    std::map<int, int> dailyGroups_;
    FestivalMedals medals_;
    // The cleared-day counts of each year shown, read once per opening.
    std::map<int, std::array<int, 12>> yearCounts_;
};
