/*
 * Decides whether a festival button shows, keeps its clock and art current, and routes a press on
 * it. CheckButton reads the manager's current week, attaches this component to the button when it
 * has none and runs Init; Update then follows the week and its time left. Press works from the
 * manager alone and picks a screen by time and status. A TimeLeft of -1 means that no network time
 * is known, and each of the three treats it apart from a real countdown. FestivalIndex remembers
 * the week last set up, which is how Update notices a new one.
 */
#include "events/recurring/CyclicalFestivalEntrance.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "events/CyclicalFestivalManager.h"
#include "events/recurring/CyclicalFestival.h"
#include "events/recurring/CyclicalUIDataManager.h"
#include "framework/store/UserFileData.h"
#include "framework/ui/SceneObjectHelper.h"
#include "sdk/facade/MySdkTool.h"
#include "settings/LocalizationCtrl.h"
#include "shell/openview/OpenViewManager.h"

using GameFrameWork::SceneObjectHelper;

namespace {

// Calls SetActive on a real change only, so Update can call it every time without switching an
// object that is already right.
void Show(engine::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}
CyclicalFestivalManager* Cf() {
    return CyclicalFestivalManager::GetInstance();
}
// The festival's events go where the game's other "gga_" events go.
void SendFestivalEvent(const char* event, const char* location) {
    MySdkTool::GetInstance()->MyTGAEvent(event, {"location"}, {location}, true, false);
    engine::Log::Info(std::string("==event_cf== ") + event + " location " + location);
}

}  // namespace

// Status None passes this test, since just Before and After are ruled out. CheckButton asks for
// more before it shows the button.
bool CyclicalFestivalEntrance::FestivalShowing() {
    const auto& cf = Cf()->CurCF;
    return Cf()->InEffect && cf && cf->Status != CFStatus::Before && cf->Status != CFStatus::After;
}

void CyclicalFestivalEntrance::CheckButton(engine::SceneObject* button) {
    CyclicalFestivalManager* cf = Cf();
    auto& week = cf->CurCF;
    if (!cf->InEffect || !week || week->Status == CFStatus::Before ||
        week->Status == CFStatus::After) {
        engine::Log::Info("Check 周期性活动 间歇期");
        Show(button, false);
        return;
    }
    // Before and After have returned above, so this is false for None alone.
    const bool open = week->Status == CFStatus::Preheat || week->Status == CFStatus::InProgress;
    // Built before show() runs, so the log tells whether the week had been met before this check.
    const std::string state =
        std::string(week->PreheatShowed ? "True" : "False") + " " + CFStatusName(week->Status);
    // Reuses the component when the button already carries one, so repeated checks don't stack
    // several on it. Init can hide the button but doesn't show it, so showing is left to the code
    // below.
    auto setUp = [button] {
        if (!button) return;
        auto* e = button->GetComponent<CyclicalFestivalEntrance>();
        (e ? e : button->AddComponent<CyclicalFestivalEntrance>())->Init();
    };
    // Besides showing the button, this records the week as met and stores that. The branch without
    // network time relies on the mark later.
    auto show = [&] {
        Show(button, true);
        week->PreheatShowed = true;
        cf->StorageCurCF();
    };
    if (cf->TimeLeft == -1) {
        engine::Log::Info("Check 周期性活动 开启中 网络错误 " + state);
        // Without network time the status can't be confirmed, so a week counts only if
        // PreheatShowed was set earlier. A first-time player sees no button until the time is
        // known.
        const bool met = week->PreheatShowed && open;
        setUp();
        if (met)
            show();
        else
            Show(button, false);
        return;
    }
    engine::Log::Info("Check 周期性活动 开启中 " + state);
    setUp();
    // With status None the button has been set up, but its visibility stays as it was and nothing
    // is stored.
    if (!open) return;
    show();
    auto* store = GameFrameWork::UserFileData::Instance();
    // The flag is kept in the user's store and not in the week, so later weeks don't send the
    // event again.
    if (week->Status == CFStatus::Preheat && !store->GetBoolForKey("CyclicalEventShowPre", false)) {
        SendFestivalEvent("gga_event_show", "pre");
        store->SetBoolForKey("CyclicalEventShowPre", true, true);
    }
}

// Time is tested before status: a running week with TimeLeft -1 opens the error screen, not the
// board. With time known, a missing week counts as None and, like Before and After, opens nothing
// and logs an error.
CyclicalFestivalEntrance::Opened CyclicalFestivalEntrance::Press() {
    CyclicalFestivalManager* cf = Cf();
    if (cf->TimeLeft < 0) {
        OpenViewManager::OpenCyclicalFestivalErrorLayer();
        return Opened::ErrorScreen;
    }
    const CFStatus status = cf->CurCF ? cf->CurCF->Status : CFStatus::None;
    if (status == CFStatus::Preheat) {
        OpenViewManager::OpenCyclicalFestivalPrepareLayer();
        SendFestivalEvent("gga_event_login", "pre");
        return Opened::Announcement;
    }
    if (status == CFStatus::InProgress) {
        OpenViewManager::OpenCyclicalFestivalPlayLayer();
        SendFestivalEvent("gga_event_login", "Official");
        return Opened::Board;
    }
    engine::Log::Error("GotoCyclicalFestival Error");
    return Opened::Nothing;
}

void CyclicalFestivalEntrance::OnCreate() {
    engine::SceneObject* root = Owner();
    auto* bg =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Image>(root, "Image_Bg");
    Image_Bg = bg ? bg : root->GetComponent<engine::ui::Image>();
    auto* time =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "Time_Text");
    if (!time) {
        // A button without a clock of its own shows the time on its label, which
        // then is the clock's alone: its word's key would take the time back.
        time = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "Label");
        if (time) LocalizationCtrl::GiveUpKey(time->Owner());
    }
    Time_Text = time;
    Time_Day_Text =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "Time_Day_Text");
    Tip_Obj = SceneObjectHelper::FindTheChildNode(root, "Tip_Obj");
    Tip_Text = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(Tip_Obj.Get(),
                                                                                   "Tip_Text");
    Character = root->GetComponentInChildren<engine::anim::SkeletonAnimation>(true);
}

// Dresses the button in the week's art and notes its ID last. When no week shows, it hides the
// button and returns early, leaving FestivalIndex at the old ID, so Update still sees a new week
// as not yet set up.
void CyclicalFestivalEntrance::Init() {
    if (!FestivalShowing()) {
        Show(Owner(), false);
        return;
    }
    if (Cf()->CurSpriteAtlas) {
        if (auto* bg = Image_Bg.Get()) bg->sprite = "rukou";
        if (engine::SceneObject* tip = Tip_Obj.Get())
            if (auto* image = tip->GetComponent<engine::ui::Image>()) image->sprite = "yugao";
    }
    if (auto* tip = Tip_Text.Get()) tip->text = "tip";
    if (auto* character = Character.Get()) {
        character->skeleton = Cf()->CurSkeletonDataAsset;
        // A skeleton without this animation gets an entry of that name first, so that SetAnimation
        // below has one to find.
        if (!character->HasAnimation("daiji")) character->DefineAnimation({"daiji", 1.5f, {}});
        character->SetAnimation("daiji", true);
    }
    FestivalIndex = Cf()->CurCF->ID;
}

// With a separate day text, both texts receive the string and just one is active: 90000 seconds is
// at least 86400, so the day text shows and the clock hides. Without one, the clock text carries
// both forms and its visibility is left alone.
void CyclicalFestivalEntrance::SetTimes(const std::string& text, bool dayForm) {
    const bool both = !Time_Day_Text;
    if (auto* t = Time_Text.Get()) {
        t->text = text;
        if (!both) Show(t->Owner(), !dayForm);
    }
    if (auto* t = Time_Day_Text.Get()) {
        t->text = text;
        Show(t->Owner(), dayForm);
    }
}

// Refreshes the time and the tip, then handles a changed week, a missing week or missing time, in
// that order. The last two branches are reached only when no new setup was due.
void CyclicalFestivalEntrance::Update() {
    const auto& cf = Cf()->CurCF;
    const std::int64_t left = Cf()->TimeLeft;
    const bool showing = FestivalShowing();
    if (showing && left != -1) SetTimes(CyclicalUIDataManager::GetLeftTime(left), left >= 86400);
    // `showing` also proves that `cf` is not null, so it has to stand first in this condition.
    Show(Tip_Obj.Get(), showing && cf->Status == CFStatus::Preheat);
    // Zero seconds left marks a status boundary, so the same week is set up again then; Init hides
    // the button if the week is over.
    if (cf && (cf->ID != FestivalIndex || left == 0)) {
        Init();
        // Init has just written a plain word on the tip, so the language key is initialised after
        // it, not before.
        if (auto* tip = Tip_Text.Get())
            if (auto* key = tip->Owner()->GetComponent<LocalizationCtrl>()) key->Init();
        SetTimes(CyclicalUIDataManager::GetLeftTime(left), left >= 86400);
    } else if (!cf) {
        Show(Owner(), false);
    } else if (left == -1) {
        // Passing false selects the clock text, so a day text left over from a longer countdown is
        // hidden.
        SetTimes("--:--:--", false);
    }
}
