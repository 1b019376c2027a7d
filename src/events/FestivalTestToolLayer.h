#pragma once
// A developer screen for trying the festival out: adds points to the festival
// in focus, reloads the festival bundle that ships with the game and then
// writes the focus festival's five times from the typed ones, and switches on
// the network test flag. Opens only with the developer setting on.

#include <memory>
#include <optional>

#include "engine/DateTime.h"
#include "engine/Object.h"
#include "framework/ui/UICtrlBase.h"
#include "framework/ui/UIOpenViewParamsBase.h"
#include "framework/ui/UIViewBase.h"

namespace GameFrameWork {
class CustomLayerShow;
}

namespace engine::ui {
class InputField;
}

// Five fields under a time group: year, month, day, hour, minute.
class TestTimeInputField : public engine::Component {
  public:
    // The fields as typed, "y-m-d h:m:00", read as a time; none when it does not read.
    std::optional<engine::DateTime> data() const;

  protected:
    // Fills the fields with the device's local time minus 8 hours.
    void OnCreate() override;

  private:
    engine::ui::InputField* Field(int i) const;
};

class FestivalTestToolLayerParam : public GameFrameWork::UIHelper::UIOpenViewParamsBase {};

class FestivalTestToolLayerCtrl : public GameFrameWork::UIHelper::UICtrlBase {
  public:
    static void RegisterLayoutType();
};

class FestivalTestToolLayer : public GameFrameWork::UIHelper::UIViewBase {
  public:
    static constexpr const char* Bundle = "festivaltesttoollayer";
    // The festival bundle built into the game, under the bundle folder.
    static constexpr const char* BuiltInBundle = "/festivalgen2layer/myfestivalres.ab";
    explicit FestivalTestToolLayer(
        std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param);

    // Opens the tool; false (nothing opened) without the developer setting.
    static bool Open();

    void LoadSuccess() override;
    void AddScore();
    void ResetNet();
    // Clears the festivals, loads the built-in bundle and, 1 s later, writes the
    // focus festival's five times from the time groups.
    void Reset();
    void CloseOrShow();

    static constexpr const char* TimeGroups[] = {"Time_Standby", "Time_Start", "Time_End",
                                                 "Time_Close", "Time_AbandonReward"};

  private:
    engine::SceneObject* Find(const char* name) const;
    engine::Handle<GameFrameWork::CustomLayerShow> customLayerShow;
};
