/*
 * Draws a festival's progress on its button and plays the character's reaction to new points. Init
 * binds the parts, the art and the saved state; after a level, LevelEndStep picks a notice, the
 * score animation or the plain scene check. The score path runs from AddScore through the
 * kScoreEvent message to ScoreLanded and AddScore2, which ends in the unit's SceneCheck. The steps
 * share the progress and count saved on the unit, so the ring can start from what was last drawn
 * and not from the current score.
 */
#include "events/FestivalEntrance.h"

#include "engine/BundleObjects.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "events/GameFestivalManager.h"
#include "events/GameFestivalUnit.h"
#include "events/TimeHelper.h"
#include "framework/GameDef.h"
#include "framework/Messenger.h"
#include "framework/assets/AssetManager.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationManager.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::GameDef;

namespace {
constexpr const char* kBundle = "festivalgen2layer";  // the festival screen's, with the button

template <class T>
T* Part(engine::SceneObject* root, std::string_view name) {
    return GameFrameWork::SceneObjectHelper::GetTheChildNodeComponetScripts<T>(root, name);
}
}  // namespace

// The order matters: RelayEvents needs character_, and its listener must be in place before
// AssetBinding, which may start an animation that raises events. ViewInit then draws the values
// saved on the unit, not the current ones.
void FestivalEntrance::Init(GameFestivalUnit* unit) {
    festival_ = unit;
    engine::SceneObject* root = Owner();
    ring_ = Part<engine::ui::Image>(root, "Image_Jd");
    badge_ = Part<engine::ui::Image>(root, "Image_Count");
    bg_ = Part<engine::ui::Image>(root, "Image_Bg");
    count_ = Part<engine::ui::Text>(root, "Text_Count");
    character_ = Part<engine::anim::SkeletonAnimation>(root, CharacterName);
    RelayEvents();
    AssetBinding();
    ViewInit();
    timeText_ = Part<engine::ui::Text>(root, "TimeText");
    if (engine::ui::Text* text = timeText_.Get(); text && unit) {
        GameFrameWork::TimeHelper::Instance()->RegisterTimer(
            "FestivalEntrance", text, unit, [unit](engine::ui::Text* t) { unit->TimeCheck(t); });
    }
}

void FestivalEntrance::RelayEvents() {
    engine::anim::SkeletonAnimation* character = character_.Get();
    // If Init runs again with the same character, a second listener would broadcast each score
    // event twice, so the character already served is remembered.
    if (!character || relayed_.Get() == character) return;
    relayed_ = character;
    // The listener captures nothing, so it does not depend on this component still being alive.
    character->onEvent.AddListener([](const std::string&, const std::string& event) {
        if (event == kScoreEvent) GameFrameWork::Messenger::Broadcast(kScoreEvent);
    });
}

void FestivalEntrance::AssetBinding() {
    auto* manager = GameFestivalManager::GetInstance();
    auto& loader = manager->FestivalABLoader;
    // Nothing is bound until the bundle is loaded and all four parts are found. A later call can
    // do the whole binding then, and a repeated one leaves a running character alone because
    // ApplySkeleton skips a skeleton already set.
    if (!loader || !loader->IsLoaded() || !character_ || !bg_ || !ring_ || !badge_) return;
    auto atlas = manager->FestivalAtlas();
    if (atlas) GameDef::Instance()->SpriteAtlasFestivalGen2 = atlas;
    // The festival screen and the reward box take their skeletons from here.
    GameDef::SkeletonBgFestivalGen2 = loader->LoadResource<engine::TextAsset>(kBgSkeleton, false);
    GameDef::SkeletonRewardBoxFestivalGen2 =
        loader->LoadResource<engine::TextAsset>(kRewardBoxSkeleton, false);
    ApplySkeleton(character_.Get(),
                  loader->LoadResource<engine::TextAsset>(kCharacterSkeleton, false));
    // Without the atlas the skeletons above are still bound; only the sprite names, which are
    // looked up in it, have to wait.
    if (!atlas) return;
    bg_->sprite = "rukou";
    ring_->sprite = "rukou1";
    badge_->sprite = "complete";
}

void FestivalEntrance::ApplySkeleton(engine::anim::SkeletonAnimation* view,
                                     const std::shared_ptr<engine::AssetObject>& data) {
    // Bound already: a restart would replay what plays now, and its events with it.
    if (!view || !data || view->skeleton == data->Name()) return;
    view->skeleton = data->Name();
    // Name and loop flag come from the same source: a view playing "daiji" in a loop restarts
    // "daiji" in a loop, while a view with nothing current takes startAnimation with startLoop.
    const std::string playing =
        view->CurrentAnimation().empty() ? view->startAnimation : view->CurrentAnimation();
    const bool loop = view->CurrentAnimation().empty() ? view->startLoop : view->CurrentLoops();
    if (!playing.empty()) view->SetAnimation(playing, loop);
}

void FestivalEntrance::ViewInit() {
    if (!festival_) return;
    // A saved count of 2 writes "2" and shows the badge; a count of 0 leaves the text untouched
    // and hides the badge.
    const int last = festival_->lastGetCount();
    if (count_ && last >= 1) count_->text = std::to_string(last);
    if (badge_) badge_->Owner()->SetActive(last >= 1);
    if (ring_) ring_->fillAmount = festival_->LastFestivalEntranceProgress();
}

float FestivalEntrance::CurrentProgress() const {
    if (!festival_) return 0;
    // Tested before the fraction, so a reached stage that is still unseen keeps the ring full
    // whatever the next stage's progress is.
    if (festival_->isEntranceStandby()) return 1;
    const int width = festival_->curTarget_Entrance();
    // A stage as wide as nothing counts as done rather than dividing by zero.
    if (width <= 0) return 1;
    // 30 points of a stage 120 wide give 0.25; without the casts integer division would give 0.
    return static_cast<float>(festival_->curTargetProgress_Entrance()) / static_cast<float>(width);
}

void FestivalEntrance::RefreshEntranceView() {
    if (!festival_) return;
    const float p = CurrentProgress();
    if (ring_) ring_->fillAmount = p;
    // Saved so that the next ViewInit, or the next AddScore2, starts from the ring as drawn here.
    festival_->SetLastFestivalEntranceProgress(p);
    CompleteInfoUpdate();
}

void FestivalEntrance::CompleteInfoUpdate() {
    if (!festival_) return;
    const int k = festival_->CanGetRewardCount();
    if (count_) count_->text = std::to_string(k);
    // Saved along with the drawing, so a button made later shows the same number in ViewInit
    // without counting again.
    festival_->SetlastGetCount(k);
    if (badge_) badge_->Owner()->SetActive(k >= 1);
}

void FestivalEntrance::AddScore() {
    // Cleared before anything plays, so a second LevelEndStep goes to the plain scene check and
    // does not play the same points twice.
    GameFestivalManager::GetInstance()->isNeedAddScore = false;
    AudioManager::Instance()->PlayClip(ClipType::Festival_pop_up_gen2);
    // Without a character that can play it (none, hidden, or no such animation)
    // no event would come, and the caller would wait for ever.
    engine::anim::SkeletonAnimation* character = character_.Get();
    // The order of the tests matters: SetAnimation both starts the animation and reports whether
    // it could, and is reached only for a visible character. When it succeeds the message comes
    // from the listener in RelayEvents, so just one of the two roads sends it.
    if (!character || !character->Owner()->ActiveInHierarchy() ||
        !character->SetAnimation("wancheng", false))
        GameFrameWork::Messenger::Broadcast(kScoreEvent);
}

void FestivalEntrance::AddScore2() {
    if (!festival_) return;
    // Puts the ring back to the last saved value, so the movement starts there even if the ring
    // was drawn differently meanwhile.
    if (ring_) ring_->fillAmount = festival_->LastFestivalEntranceProgress();
    const float p = CurrentProgress();
    // Saved before the movement starts: a button replaced during the 0.2 s draws the new value and
    // not the old one.
    festival_->SetLastFestivalEntranceProgress(p);
    // The tween may finish after the button is gone, so the callback holds a handle and checks it.
    // The value p is copied, which keeps the reaction in step with the ring even if the score
    // changes during the movement.
    engine::Handle<FestivalEntrance> self(this);
    auto done = [self, p] {
        FestivalEntrance* me = self.Get();
        if (!me || !me->festival_) return;
        me->CompleteInfoUpdate();
        if (engine::anim::SkeletonAnimation* character = me->character_.Get()) {
            // The exact comparison holds for a full ring: CurrentProgress returns either the
            // constant 1 or n divided by n, which is exactly 1 in floating point.
            if (p != 1) {
                character->SetAnimation("daiji", true);
            } else {
                character->SetAnimation("jiafen", false);
                // Each completed stage adds a new listener, so the former one is removed first or
                // they would pile up on the character. The value -1 means none has been added yet.
                if (me->completeListener_ >= 0)
                    character->onComplete.RemoveListener(me->completeListener_);
                engine::Handle<engine::anim::SkeletonAnimation> anim(character);
                me->completeListener_ =
                    character->onComplete.AddListener([anim](const std::string& name) {
                        // The name test keeps the end of any other animation from restarting
                        // "daiji".
                        if (name == "jiafen" && anim) anim->SetAnimation("daiji", true);
                    });
            }
        }
        me->festival_->SceneCheck(CheckScene::GameFinish);
    };
    if (engine::ui::Image* ring = ring_.Get()) {
        engine::tween::FillTo(ring, p, 0.2f)
            .SetEase(engine::tween::Ease::InOutQuart)
            .OnComplete(done);
    } else {
        done();
    }
}

void FestivalEntrance::HostButton(engine::SceneObject* parent,
                                  std::function<void(engine::SceneObject*)> placed) {
    if (!parent) return;
    // The bundle may arrive after the hosting screen has gone, hence the handle instead of the
    // bare pointer.
    engine::Handle<engine::SceneObject> host(parent);
    auto* assets = GameFrameWork::AssetHelper::AssetManager::GetInstance();
    assets->LoadAssetBundle(kBundle, kBundle, [host, placed](const std::string& key) {
        engine::SceneObject* at = host.Get();
        auto* assets = GameFrameWork::AssetHelper::AssetManager::GetInstance();
        // With the host gone or another bundle's key, no button is made and `placed` is not
        // called.
        if (!at || key != GameFrameWork::AssetHelper::AssetManager::BundleKey(kBundle, kBundle))
            return;
        auto layout = assets->LoadObject<engine::TextAsset>(kBundle, kBundle, ButtonName, false);
        if (!layout) return;
        engine::SceneObject* button = engine::ui::InstantiateLayout(layout->Text(), at, ButtonName);
        if (!button) return;
        button->SetActive(false);
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            button, [](engine::SceneObject*) { OpenViewManager::OpenFestivalGen2Layer(); }, 1);
        auto* festivals = GameFestivalManager::GetInstance();
        if (festivals->isReady() && festivals->CheckIsFestivalResDownLoadFinish()) {
            festivals->RefreshEntranceView(festivals->FocusFestivalID(), button);
            // Asked for only after the manager has dealt with the button, because the component is
            // attached by the unit and is not there before.
            if (FestivalEntrance* view = button->GetComponent<FestivalEntrance>())
                view->RefreshEntranceView();
        }
        // Also called when no festival was ready; the button is then still inactive.
        if (placed) placed(button);
    });
}

void FestivalEntrance::LevelEndStep(bool buttonShown) {
    GameFestivalUnit* unit = GameFestivalManager::GetInstance()->focusFestival();
    if (!unit) {
        // Ready but nothing in focus: no screen will close, so the caller goes on now.
        GameFrameWork::Messenger::Broadcast(GameFrameWork::GameDef::MSG_CLOSE_FESTICVAL_GEN2);
        return;
    }
    FestivalEntrance* entrance = unit->entrance.Get();
    // With the button hidden the error code is kept for a later call, and this step goes on to the
    // score or the scene check.
    if (GameFrameWork::GameDef::MyError == ErrorCode::code_3 &&
        unit->CurFestivalState != eEventState::WAITING && buttonShown) {
        ShowNoNetworkTimeNotice();
        GameFrameWork::GameDef::MyError = ErrorCode::NoError;
        unit->SceneCheck(CheckScene::GameFinish);
    } else if (GameFestivalManager::GetInstance()->isNeedAddScore && entrance) {
        // No scene check here: it follows at the end of AddScore2, once the score event has been
        // heard. Running it now would put it ahead of the animation.
        entrance->AddScore();
    } else {
        unit->SceneCheck(CheckScene::GameFinish);
    }
}

void FestivalEntrance::ScoreLanded() {
    // Focus and entrance are read afresh, since either may have changed while the animation
    // played.
    GameFestivalUnit* unit = GameFestivalManager::GetInstance()->focusFestival();
    if (!unit) {
        GameFrameWork::Messenger::Broadcast(GameFrameWork::GameDef::MSG_CLOSE_FESTICVAL_GEN2);
        return;
    }
    if (FestivalEntrance* entrance = unit->entrance.Get())
        entrance->AddScore2();  // ends with the scene check
    else
        unit->SceneCheck(CheckScene::GameFinish);
}

void FestivalEntrance::ShowNoNetworkTimeNotice() {
    LocalizationManager* texts = LocalizationManager::GetInstance();
    const std::string text = texts->GetText("b240");
    if (texts->CurLanguage == 1)
        GameFrameWork::Messenger::Broadcast<std::string, int>(
            GameFrameWork::GameDef::MGS_BROADCAST_MESSAGE_FONTSIZE, text, 40);
    else
        GameFrameWork::Messenger::Broadcast<std::string>(
            GameFrameWork::GameDef::MGS_BROADCAST_MESSAGE, text);
}
