#pragma once
// The bubble that lists one chest of the festival path. It has four slots; a
// downloaded chest may hold more kinds, of which the first four are shown.
//
// Template children: "Slot_Bg" (resized to the number of rewards), "Slot_Text"
// (a caption hidden while a chest shows), and the slots "Slot0" to "Slot3",
// each with an "Icon" image and a "Text".

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "events/recurring/CyclicalFestival.h"

namespace engine {
class SceneObject;
}

class CyclicalRewardDetailCtrl : public engine::Component {
  public:
    static constexpr int SlotCount = 4;

    // Fills the bubble with the chest of that key and plays its entry.
    void Init(const std::string& chestKey);
    // Fills and shows it without animation.
    void OpenReawrdDetail(const std::string& chestKey);
    // Shrinks and hides it.
    void CloseReawrdDetail();
    // Fills only; answers how many slots are shown.
    int SetRewardDetail(const std::string& chestKey);

    engine::Handle<engine::SceneObject> Slot_Bg, Slot_Text;
    std::array<engine::Handle<engine::SceneObject>, SlotCount> SlotsArry;
    engine::Vector2 OriginSlotSize{750, 140};
    std::string AbsoluteIndex;
    CFRewards RewardDic;

  protected:
    void OnCreate() override;

  private:
    bool closing_ = false;
};
