#pragma once
// The recurring festival's face inside a screen's festival button: the week's
// art, its time left (clock form under a day, day form from a day on) and the
// coming-soon tip during the preheat. It hides itself while no week shows and
// sets itself up again when the week changes or a status boundary is reached.
//
// Children it uses when the button has them: "Image_Bg" (else the button's own
// image), "Time_Text" (else "Label"), "Time_Day_Text", "Tip_Obj" with
// "Tip_Text", and a skeleton for the character.

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class SceneObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
namespace anim {
class SkeletonAnimation;
}
}  // namespace engine

class CyclicalFestivalEntrance : public engine::Component {
  public:
    // A week is showing: it exists and is neither Before nor After.
    static bool FestivalShowing();
    // The festival button of home, the arena home or the level end, afresh:
    // shown while a week is in its preheat or running (without network time
    // only a week the player has already met); the first preheat showing is
    // reported once per player.
    static void CheckButton(engine::SceneObject* button);
    enum class Opened { ErrorScreen, Announcement, Board, Nothing };
    // A press on that button: the error screen without network time, the
    // announcement in the preheat, the board while the week runs.
    static Opened Press();
    void Init();
    void Update() override;

    engine::Handle<engine::ui::Image> Image_Bg;
    engine::Handle<engine::ui::Text> Time_Text, Time_Day_Text, Tip_Text;
    engine::Handle<engine::SceneObject> Tip_Obj;
    engine::Handle<engine::anim::SkeletonAnimation> Character;
    int FestivalIndex = -1;

  protected:
    void OnCreate() override;

  private:
    void SetTimes(const std::string& text, bool dayForm);
};
