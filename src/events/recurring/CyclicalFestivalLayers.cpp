/*
 * Runs the festival's pop-ups: a notice or error box sharing one class, and the announcement with
 * its play button. In both classes LoadSuccess binds the layout, listens for the message that
 * closes the view, sets the texts, starts the opening animation and hooks up the button.
 * LogicFixedUpdate then keeps time and wording in step with the manager's current week. Binding
 * must come before the animation, because BindFrame makes the parts transparent and Reveal brings
 * them back. Close works once per view, guarded by `closing`.
 */
#include "events/recurring/CyclicalFestivalLayers.h"

#include "engine/BundleObjects.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "events/CyclicalFestivalManager.h"
#include "events/recurring/CyclicalUIDataManager.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/AudioManager.h"
#include "settings/LocalizationCtrl.h"
#include "settings/PlayerSavedSetManager.h"
#include "shell/openview/OpenViewManager.h"

namespace tween = engine::tween;

using GameFrameWork::SceneObjectHelper;

namespace {

// Finds or adds the group that fades an element as a whole; null in gives null out, which callers
// use as their check for a part the layout lacks.
engine::ui::CanvasGroup* Group(engine::SceneObject* o) {
    if (!o) return nullptr;
    auto* g = o->GetComponent<engine::ui::CanvasGroup>();
    return g ? g : o->AddComponent<engine::ui::CanvasGroup>();
}
CyclicalFestivalManager* Cf() {
    return CyclicalFestivalManager::GetInstance();
}
// Fades and grows an element in after `delay`.
void Reveal(engine::SceneObject* element, float delay) {
    auto* group = Group(element);
    if (!group) return;
    // The start values are set at once, not after the delay, so the element stays invisible while
    // it waits. With a delay of 0.3 the fade ends at 0.5 s and the growth at 0.8 s.
    group->alpha = 0;
    element->Transform().localScale = {0.5f, 0.5f, 0.5f};
    tween::Fade(group, 1, 0.2f).SetDelay(delay).SetEase(tween::Ease::Linear);
    tween::ScaleTo(element, 1.0f, 0.5f).SetDelay(delay).SetEase(tween::Ease::OutBack);
}
// The pop-up grows from 0.8 to the device's scale.
void GrowIn(engine::SceneObject* panel) {
    if (!panel) return;
    // BindFrame has already given the panel this scale; it is read again here as the target,
    // because the next line overwrites it with the start value.
    const engine::Vector3 fit = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    panel->Transform().localScale = {0.8f, 0.8f, 0.8f};
    tween::ScaleTo(panel, fit, 0.5f).SetEase(tween::Ease::OutBack);
}
// The week's own art, from its atlas.
void SetArt(engine::ui::Image* panelBg, engine::ui::Image* titleBg, engine::ui::Image* title,
            engine::ui::Image* time) {
    // Without the week's atlas the images keep the sprites that the layout gave them.
    if (!Cf()->CurSpriteAtlas) return;
    const std::pair<engine::ui::Image*, const char*> art[] = {{panelBg, "fanchuantanchuang"},
                                                              {titleBg, "biaoti"},
                                                              {title, "title"},
                                                              {time, "shijiandiban"}};
    for (auto [image, sprite] : art)
        if (image) image->sprite = sprite;
}
// Sets a text's language key (with the week's name as its one argument, when
// given); a steady screen keeps its key without building anything.
void SetKeyOf(engine::ui::Text* text, const char* key, const std::string* arg = nullptr) {
    if (!text) return;
    auto* ctrl = text->Owner()->GetComponent<LocalizationCtrl>();
    if (!ctrl) ctrl = text->Owner()->AddComponent<LocalizationCtrl>();
    // Key and argument must both match. With no argument given, leftover UserData counts as a
    // difference, so switching from a text with the week's name to one without it does set the key
    // again.
    const bool same =
        ctrl->Key == key &&
        (arg ? ctrl->UserData.size() == 1 && ctrl->UserData[0] == *arg : ctrl->UserData.empty());
    if (same) return;
    ctrl->SetKey(key, arg ? std::vector<std::string>{*arg} : std::vector<std::string>{});
}
// The frame every festival pop-up shares: its panel, the week's art on it, the
// device's scale, and the parts that fade in with `button` (hidden until then).
template <class Ctrl>
void BindFrame(Ctrl& c, engine::SceneObject* root, engine::SceneObject* button) {
    using engine::ui::Image;
    // Works on both controllers because they use the same field names. Parts that aren't in the
    // layout stay null, and the code that uses them tests for that.
    c.Panel = SceneObjectHelper::FindTheChildNode(root, "Panel");
    c.TimePanel = SceneObjectHelper::FindTheChildNode(root, "TimePanel");
    c.DescribePanel = SceneObjectHelper::FindTheChildNode(root, "DescribePanel");
    c.PanelBgImg = SceneObjectHelper::GetTheChildNodeComponetScripts<Image>(root, "PanelBgImg");
    c.TitleBgImg = SceneObjectHelper::GetTheChildNodeComponetScripts<Image>(root, "TitleBgImg");
    c.TitleImg = SceneObjectHelper::GetTheChildNodeComponetScripts<Image>(root, "TitleImg");
    c.resTimeImg = SceneObjectHelper::GetTheChildNodeComponetScripts<Image>(root, "TimeImg");
    c.DescribeText =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "DescribeText");
    SetArt(c.PanelBgImg.Get(), c.TitleBgImg.Get(), c.TitleImg.Get(), c.resTimeImg.Get());
    if (auto* p = c.Panel.Get())
        p->Transform().localScale = PlayerSavedSetManager::GetInstance()->SetHWRelate();
    // Whatever is made transparent here stays so until Reveal is called on it, so a new part in
    // this list also needs a Reveal in each view that shows it.
    for (engine::SceneObject* o : {c.TimePanel.Get(), c.DescribePanel.Get(), button})
        if (auto* g = Group(o)) g->alpha = 0;
}
// Looks at the week's status alone; unlike the entrance's FestivalShowing, it doesn't ask whether
// the festival is in effect.
bool Showing() {
    const auto& cf = Cf()->CurCF;
    return cf && cf->Status != CFStatus::Before && cf->Status != CFStatus::After;
}

}  // namespace

void CyclicalFestivalPopUpCtrl::Bind() {
    engine::SceneObject* root = Owner();
    // The button has to be found before BindFrame, which takes it as an argument in order to hide
    // it.
    ConfirmBtn = SceneObjectHelper::FindTheChildNode(root, "ConfirmBtn");
    BindFrame(*this, root, ConfirmBtn.Get());
}

void CyclicalFestivalPopUpCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<CyclicalFestivalPopUpCtrl>(
        "CyclicalFestivalPopUpCtrl");
}

// `notice` is fixed for the view's life and picks the text, the animation delays, whether a
// countdown runs and which layer Close takes down.
CyclicalFestivalPopUp::CyclicalFestivalPopUp(
    std::string name, bool notice,
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase(std::move(name), std::move(param)), notice_(notice) {}

// Returns early if the layout carries no matching controller; LayerCtrl is then null, and
// LogicFixedUpdate tests for that.
void CyclicalFestivalPopUp::LoadSuccess() {
    LayerCtrl = CtrlAs<CyclicalFestivalPopUpCtrl>();
    if (!LayerCtrl) return;
    LayerCtrl->Bind();
    auto* c = LayerCtrl;
    // The listener and the button hold a weak pointer, so they don't keep the view alive, and a
    // call that comes after it is gone does nothing.
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    c->AddListener("MSG_CYCLICAL_NOW_INIT", GameFrameWork::MsgCallback<>([weak] {
                       if (auto me = std::static_pointer_cast<CyclicalFestivalPopUp>(weak.lock()))
                           me->Close();
                   }));
    AudioManager::GetInstance()->PlayClip(ClipType::Cyclical_Active);
    if (notice_) {
        if (auto* text = c->DescribeText.Get()) {
            auto* ctrl = text->Owner()->GetComponent<LocalizationCtrl>();
            if (!ctrl) ctrl = text->Owner()->AddComponent<LocalizationCtrl>();
            // A key set in the layout wins; an empty one or "-1" counts as none and falls back to
            // "b222". The week's name is the text's argument, or an empty string when there is no
            // week.
            ctrl->SetKey(ctrl->Key.empty() || ctrl->Key == "-1" ? "b222" : ctrl->Key,
                         {Cf()->CurCF ? Cf()->CurCF->Name : std::string()});
        }
        // The week is marked as notified when the box loads, not when it is confirmed, so closing
        // it by message counts too.
        if (Cf()->CurCF) {
            Cf()->CurCF->NotificationShowed = true;
            Cf()->StorageCurCF();
        }
    } else if (auto* text = c->DescribeText.Get()) {
        text->text = "错误界面";
    }
    GrowIn(c->Panel.Get());
    // The notice brings in time, description and button at 0.1, 0.2 and 0.3 s. The error box skips
    // the time panel, which stays transparent, and moves the other two up to 0.1 and 0.2 s.
    if (notice_) Reveal(c->TimePanel.Get(), 0.1f);
    Reveal(c->DescribePanel.Get(), notice_ ? 0.2f : 0.1f);
    Reveal(c->ConfirmBtn.Get(), notice_ ? 0.3f : 0.2f);
    if (engine::SceneObject* b = c->ConfirmBtn.Get())
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            b,
            [weak](engine::SceneObject* e) {
                if (auto me = std::static_pointer_cast<CyclicalFestivalPopUp>(weak.lock()))
                    me->OnClick(e);
            },
            1);
}

// Only the notice has a countdown. The time is passed as the argument of a language key, so the
// sentence around it stays translated.
void CyclicalFestivalPopUp::LogicFixedUpdate() {
    if (!notice_ || !LayerCtrl || !Showing()) return;
    if (auto* ctrl = LayerCtrl->TimePanel
                         ? LayerCtrl->TimePanel->GetComponentInChildren<LocalizationCtrl>(true)
                         : nullptr) {
        const std::string left = CyclicalUIDataManager::GetLeftTime(Cf()->TimeLeft);
        // Ticks that give the same time text leave the key alone; the text is rebuilt only when
        // its argument changes.
        if (ctrl->UserData.size() != 1 || ctrl->UserData[0] != left)
            ctrl->SetKey(ctrl->Key.empty() || ctrl->Key == "-1" ? "b223" : ctrl->Key, {left});
    }
}

void CyclicalFestivalPopUp::OnClick(engine::SceneObject* element) {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    if (element && element->Name() == "ConfirmBtn")
        Close();
    else
        engine::Log::Info("CyclicalFestival pop-up: a press on nothing to do");
}

// `closing` is set before the broadcast, so a listener that closes this view in response returns
// at the first line. Just the notice tells others that it closed; the error box goes without a
// message.
void CyclicalFestivalPopUp::Close() {
    if (closing) return;
    closing = true;
    if (notice_) {
        GameFrameWork::Messenger::Broadcast("MSG_CLOSE_CYCLICAL_FESTICVAL");
        OpenViewManager::CloseCyclicalFestivalNoticeLayer();
    } else {
        OpenViewManager::CloseCyclicalFestivalErrorLayer();
    }
}

// ---------------------------------------------------------------- announcement

void CyclicalFestivalPrepareLayerCtrl::Bind() {
    engine::SceneObject* root = Owner();
    IconImg = SceneObjectHelper::FindTheChildNode(root, "IconImg");
    PlayBtn = SceneObjectHelper::FindTheChildNode(root, "PlayBtn");
    TimeText =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "TimeText");
    // Unlike the pop-up's button, this one has a text that changes with the week's status, so it
    // is bound separately.
    PlayText =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "PlayText");
    BindFrame(*this, root, PlayBtn.Get());
}

void CyclicalFestivalPrepareLayerCtrl::RegisterLayoutType() {
    GameFrameWork::UIHelper::UICtrlRegistry::Register<CyclicalFestivalPrepareLayerCtrl>(
        "CyclicalFestivalPrepareLayerCtrl");
}

CyclicalFestivalPrepareLayer::CyclicalFestivalPrepareLayer(
    std::shared_ptr<GameFrameWork::UIHelper::UIOpenViewParamsBase> param)
    : UIViewBase("CyclicalFestivalPrepareLayer", std::move(param)) {}

// Opens the announcement in the same order as the pop-up: bind, listen, record, animate, hook up
// the button. The closing call to LogicFixedUpdate depends on the controller being bound.
void CyclicalFestivalPrepareLayer::LoadSuccess() {
    LayerCtrl = CtrlAs<CyclicalFestivalPrepareLayerCtrl>();
    if (!LayerCtrl) return;
    LayerCtrl->Bind();
    auto* c = LayerCtrl;
    std::weak_ptr<UIViewBase> weak = weak_from_this();
    auto self = [weak] {
        return std::static_pointer_cast<CyclicalFestivalPrepareLayer>(weak.lock());
    };
    c->AddListener("MSG_CYCLICAL_NOW_INIT", GameFrameWork::MsgCallback<>([self] {
                       if (auto me = self()) me->Close();
                   }));
    // Opening the announcement counts as meeting the week, which later lets the entrance button
    // show without network time.
    if (auto& cf = Cf()->CurCF) {
        cf->PreheatShowed = true;
        Cf()->StorageCurCF();
    }
    AudioManager::GetInstance()->PlayClip(ClipType::Cyclical_Active);
    // A starting key for the button, which stays only if the status is neither Preheat nor
    // InProgress; otherwise the update at the end sets the one that fits.
    SetKeyOf(c->PlayText.Get(), "b136");
    GrowIn(c->Panel.Get());
    Reveal(c->TimePanel.Get(), 0.1f);
    Reveal(c->DescribePanel.Get(), 0.2f);
    Reveal(c->PlayBtn.Get(), 0.3f);
    if (engine::SceneObject* b = c->PlayBtn.Get())
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            b,
            [self](engine::SceneObject* e) {
                if (auto me = self()) me->OnClick(e);
            },
            1);
    // Fills in time and wording right away, so the view doesn't wait for its first tick with the
    // layout's own texts.
    LogicFixedUpdate();
}

// The status is read on each tick, so a view left open while the preheat ends changes its
// description from "b220" to "b221" and its button from "b49" to "b136" without reopening.
// SetKeyOf makes the repeated calls cheap.
void CyclicalFestivalPrepareLayer::LogicFixedUpdate() {
    const auto& cf = Cf()->CurCF;
    if (!LayerCtrl || !cf) return;
    if (Showing())
        if (auto* t = LayerCtrl->TimeText.Get()) {
            std::string left = CyclicalUIDataManager::GetLeftTime(Cf()->TimeLeft);
            // Assigned only on a difference, so an unchanged time doesn't touch the text.
            if (t->text != left) t->text = std::move(left);
        }
    if (cf->Status == CFStatus::Preheat) {
        SetKeyOf(LayerCtrl->DescribeText.Get(), "b220", &cf->Name);
        SetKeyOf(LayerCtrl->PlayText.Get(), "b49");
    } else if (cf->Status == CFStatus::InProgress) {
        SetKeyOf(LayerCtrl->DescribeText.Get(), "b221", &cf->Name);
        SetKeyOf(LayerCtrl->PlayText.Get(), "b136");
    }
}

void CyclicalFestivalPrepareLayer::OnClick(engine::SceneObject* element) {
    AudioManager::GetInstance()->PlayClip(ClipType::Button_1);
    if (element && element->Name() == "PlayBtn")
        Play();
    else
        engine::Log::Info("CyclicalFestivalPrepareLayer 点击错误");
}

// The button has two meanings: before the week runs it just dismisses the announcement, and once
// the week is InProgress it opens the board. The status is read at the press, not taken from the
// button's wording. The test of `closing` keeps a second press from opening the board again.
void CyclicalFestivalPrepareLayer::Play() {
    if (closing) return;
    const auto& cf = Cf()->CurCF;
    if (!cf || cf->Status != CFStatus::InProgress) {
        Close();
        return;
    }
    // The board is requested before this view closes, and the two events follow, so they are sent
    // only when the press really led to the board.
    OpenViewManager::OpenCyclicalFestivalPlayLayer();
    Close();
    Cf()->SendOfficialShowEvent();
    MySdkTool::GetInstance()->MyTGAEvent("gga_event_login", {"location"}, {"Official"}, true,
                                         false);
    engine::Log::Info("==event_cf== gga_event_login location Official");
}

// Reached from the button, from Play and from the "MSG_CYCLICAL_NOW_INIT" listener, so the flag
// makes sure that the broadcast goes out once whichever comes first.
void CyclicalFestivalPrepareLayer::Close() {
    if (closing) return;
    closing = true;
    GameFrameWork::Messenger::Broadcast("MSG_CLOSE_CYCLICAL_FESTICVAL");
    OpenViewManager::CloseCyclicalFestivalPrepareLayer();
}
