#include "events/recurring/CyclicalFestivalEntrance.h"

#include "engine/SceneObject.h"
#include "engine/anim/Skeleton.h"
#include "engine/ui/Graphic.h"
#include "events/CyclicalFestivalManager.h"
#include "events/recurring/CyclicalUIDataManager.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/LocalizationCtrl.h"

using GameFrameWork::SceneObjectHelper;

namespace {

void Show(engine::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}
CyclicalFestivalManager* Cf() {
    return CyclicalFestivalManager::GetInstance();
}

}  // namespace

bool CyclicalFestivalEntrance::FestivalShowing() {
    const auto& cf = Cf()->CurCF;
    return Cf()->InEffect && cf && cf->Status != CFStatus::Before && cf->Status != CFStatus::After;
}

void CyclicalFestivalEntrance::OnCreate() {
    engine::SceneObject* root = Owner();
    auto* bg =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Image>(root, "Image_Bg");
    Image_Bg = bg ? bg : root->GetComponent<engine::ui::Image>();
    auto* time =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "Time_Text");
    Time_Text =
        time ? time
             : SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "Label");
    Time_Day_Text =
        SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(root, "Time_Day_Text");
    Tip_Obj = SceneObjectHelper::FindTheChildNode(root, "Tip_Obj");
    Tip_Text = SceneObjectHelper::GetTheChildNodeComponetScripts<engine::ui::Text>(Tip_Obj.Get(),
                                                                                   "Tip_Text");
    Character = root->GetComponentInChildren<engine::anim::SkeletonAnimation>(true);
}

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
        if (!character->HasAnimation("daiji")) character->DefineAnimation({"daiji", 1.5f, {}});
        character->SetAnimation("daiji", true);
    }
    FestivalIndex = Cf()->CurCF->ID;
}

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

void CyclicalFestivalEntrance::Update() {
    const auto& cf = Cf()->CurCF;
    const std::int64_t left = Cf()->TimeLeft;
    const bool showing = FestivalShowing();
    if (showing && left != -1) SetTimes(CyclicalUIDataManager::GetLeftTime(left), left >= 86400);
    Show(Tip_Obj.Get(), showing && cf->Status == CFStatus::Preheat);
    if (cf && (cf->ID != FestivalIndex || left == 0)) {
        Init();
        if (auto* tip = Tip_Text.Get())
            if (auto* key = tip->Owner()->GetComponent<LocalizationCtrl>()) key->Init();
        SetTimes(CyclicalUIDataManager::GetLeftTime(left), left >= 86400);
    } else if (!cf) {
        Show(Owner(), false);
    } else if (left == -1) {
        SetTimes("--:--:--", false);
    }
}
