#include "events/DaliyChallengesBasePrefabCtrl.h"

#include <string>

#include "engine/DateTime.h"
#include "engine/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "events/DailyChallengeManager.h"
#include "framework/Messenger.h"
#include "framework/ui/EventTriggerListener.h"
#include "framework/ui/SceneObjectHelper.h"
#include "settings/LocalizationCtrl.h"

namespace {

engine::SceneObject* Part(engine::SceneObject* root, const char* name) {
    return GameFrameWork::SceneObjectHelper::FindTheChildNode(root, name);
}

void Show(engine::SceneObject* o, bool on) {
    if (o && o->ActiveSelf() != on) o->SetActive(on);
}

}  // namespace

int DaliyChallengesBasePrefabCtrl::Day() const {
    if (Row == 0) return 0;
    const DailyChallengeManager* dc = DailyChallengeManager::GetInstance();
    const int day = Index - dc->StartOfMonth - 6;
    return day >= 1 && day <= dc->EndOfMonth ? day : 0;
}

void DaliyChallengesBasePrefabCtrl::initData(int row, int column, int index) {
    Row = row;
    Column = column;
    Index = index;
    if (!bound_ && row > 0) {
        bound_ = true;
        engine::Handle<DaliyChallengesBasePrefabCtrl> self(this);
        GameFrameWork::EventTriggerListener::RigisterButtonEvent(
            Owner(),
            [self](engine::SceneObject*) {
                if (self) self->OnTap();
            },
            0);
    }
    ReflashData();
}

void DaliyChallengesBasePrefabCtrl::ReflashData() {
    engine::SceneObject* root = Owner();
    engine::SceneObject* label = Part(root, "DayText");
    auto* image = root->GetComponent<engine::ui::Image>();
    if (Row == 0) {
        if (image) image->color.a = 0;
        if (label) {
            auto* key = label->GetComponent<LocalizationCtrl>();
            (key ? key : label->AddComponent<LocalizationCtrl>())
                ->SetKey("b" + std::to_string(127 + Column));
        }
        return;
    }
    const DailyChallengeManager* dc = DailyChallengeManager::GetInstance();
    const int day = Day();
    if (label)
        if (auto* text = label->GetComponent<engine::ui::Text>())
            text->text = day > 0 ? std::to_string(day) : std::string();
    if (image) image->color.a = day > 0 ? 1.0f : 0.0f;
    Show(Part(root, "Selected"), day > 0 && day == dc->SelectIndex);
    Show(Part(root, "Cleared"), false);
}

void DaliyChallengesBasePrefabCtrl::OnTap() {
    const int day = Day();
    DailyChallengeManager* dc = DailyChallengeManager::GetInstance();
    const engine::DateTime now = engine::DateTime::Now();
    const bool future =
        dc->YearIndex > now.Year() ||
        (dc->YearIndex == now.Year() &&
         (dc->MonthIndex > now.Month() || (dc->MonthIndex == now.Month() && day > now.Day())));
    if (day < 1 || future) return;
    dc->SelectIndex = day;
    GameFrameWork::Messenger::Broadcast("MSG_DC_REFLASH_DDTE");
}
