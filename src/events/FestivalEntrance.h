#pragma once
// The festival button's own logic: the progress ring (fraction of the stage
// being worked towards, full while a reached stage is unseen), the badge of
// stages ready to collect, the countdown and the character's reactions. The
// unit attaches it and decides whether the button shows; the screens that
// carry the button handle its click.
//
// Parts found anywhere below the button: "Image_Bg", "Image_Jd" (filled),
// "Image_Count", "Text_Count", "TimeText" and the character "Spine_Entrance".

#include <functional>
#include <memory>

#include "engine/Component.h"

class GameFestivalUnit;
namespace engine {
class AssetObject;
class SceneObject;
namespace anim {
class SkeletonAnimation;
}
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

class FestivalEntrance : public engine::Component {
  public:
    static constexpr const char* CharacterName = "Spine_Entrance";
    static constexpr const char* ButtonName = "GotoFestivalGen2Bt";
    // Skeleton data of the festival bundle: the button's character, the
    // festival screen's background and its reward chest.
    static constexpr const char* kCharacterSkeleton = "hdrk_gen2_SkeletonData";
    static constexpr const char* kBgSkeleton = "hd_tc_gen2_SkeletonData";
    static constexpr const char* kRewardBoxSkeleton = "hdlibao__gen2_SkeletonData";
    // The character's event (and bus message) that says the points have landed.
    static constexpr const char* kScoreEvent = "jinqu";

    // For a screen that hosts the button (home, settlement): makes the button
    // from its layout in the festival screen's bundle under `parent` once that
    // bundle has loaded, attaches it to the focus festival when one is ready
    // and its bundle is on the device, and opens the festival screen on a
    // click. Hidden until the festival decides. `placed` hears the new button.
    static void HostButton(engine::SceneObject* parent,
                           std::function<void(engine::SceneObject*)> placed = {});

    // Binds the unit (owned by the festival manager, outlives this call) and
    // the parts, binds the festival art, draws the saved state, starts the countdown.
    void Init(GameFestivalUnit* unit);
    // With the festival bundle loaded: its skeletons into GameDef and onto the
    // character, and, when it carries the atlas, the button's sprites.
    void AssetBinding();
    void ViewInit();
    // Puts the skeleton data `data` on `view` and restarts what it plays;
    // nothing when either is missing or `view` plays that skeleton already.
    static void ApplySkeleton(engine::anim::SkeletonAnimation* view,
                              const std::shared_ptr<engine::AssetObject>& data);
    // Draws the current progress and badge at once and saves them.
    void RefreshEntranceView();
    void CompleteInfoUpdate();
    // The character's reaction to new points; the ring does not move. Its
    // "wancheng" carries the event "jinqu", relayed as the bus message "jinqu"
    // (the settlement then calls AddScore2); without a character to play it the
    // message goes at once, so whoever waits for it goes on.
    void AddScore();
    // The ring moves to the current progress in 0.2 s, then the character reacts
    // and the festival's scene check runs.
    void AddScore2();

    // The festival step after a level, shared by the level-complete screen and
    // the arena home (the festival ready, its bundle on the device): a score
    // refused for want of network time is told once ("b240") while the button
    // shows; a waiting score plays on the focus unit's entrance (its "jinqu"
    // then leads to ScoreLanded); otherwise the scene check runs. Each road ends
    // with the close message the caller waits for.
    static void LevelEndStep(bool buttonShown);
    // "jinqu" heard: the focus entrance's ring fills, then the scene check.
    static void ScoreLanded();
    // "b240" through the broadcast overlay, larger for the language that needs it.
    static void ShowNoNetworkTimeNotice();

    // Full (1) while a reached stage is unseen; otherwise the stage's fraction,
    // 1 for a stage of no width.
    float CurrentProgress() const;
    engine::ui::Text* TimeText() const { return timeText_.Get(); }
    engine::ui::Image* Ring() const { return ring_.Get(); }
    engine::ui::Image* Badge() const { return badge_.Get(); }
    engine::anim::SkeletonAnimation* Character() const { return character_.Get(); }

  private:
    void RelayEvents();
    GameFestivalUnit* festival_ = nullptr;  // owned by the festival manager
    engine::Handle<engine::ui::Image> bg_, ring_, badge_;
    engine::Handle<engine::ui::Text> count_, timeText_;
    engine::Handle<engine::anim::SkeletonAnimation> character_;
    int completeListener_ = -1;
    engine::Handle<engine::anim::SkeletonAnimation> relayed_;  // the character whose events go out
};
