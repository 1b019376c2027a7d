/*
 * Makes one button per entry of NowExistLanguage and keeps the buttons in the same order, so one
 * index stands for both a button and its language. Build makes the copies, marks the current one
 * and binds the taps. A tap goes to Switch, which changes the language first and then passes the
 * result to the highlight, the leaderboard texts and the reminders.
 */
#include "settings/screens/LanguageList.h"

#include "arena/leaderboard/LanguageControl.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Clone.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "settings/LocalizationManager.h"
#include "settings/NotificationManager.h"

namespace settings {

void LanguageList::Build(engine::SceneObject* content, engine::SceneObject* buttonTemplate) {
    // The flag is set only once both pointers are there, so a call with a null one can be repeated
    // later.
    if (built_ || !content || !buttonTemplate) return;
    built_ = true;
    LocalizationManager* lm = LocalizationManager::GetInstance();
    for (const char* code : LocalizationManager::NowExistLanguage) {
        const std::string name = lm->GetText("b77", code);
        engine::SceneObject* copy = engine::ui::Instantiate(*buttonTemplate, content, &name);
        copy->SetActive(true);
        if (auto* label = copy->GetComponentInChildren<engine::ui::Text>(true)) label->text = name;
        copy->Transform().localScale = engine::Vector3::One();
        copy->Transform().anchoredPosition = {0, 0};
        LanguageBt.emplace_back(copy);
    }
    // CurLanguage is used as a list position here; a value outside the list leaves every button
    // plain.
    Highlight(lm->CurLanguage);
    buttonTemplate->SetActive(false);
    // Each listener keeps its own copy of the index but shares this object, which must stay in
    // place for as long as the buttons can be tapped.
    for (size_t i = 0; i < LanguageBt.size(); ++i)
        if (auto* button = LanguageBt[i]->GetComponent<engine::ui::Button>())
            button->onClick.AddListener([this, i] { Switch(static_cast<int>(i)); });
}

void LanguageList::Highlight(int k) {
    for (size_t i = 0; i < LanguageBt.size(); ++i)
        if (engine::SceneObject* b = LanguageBt[i].Get())
            if (auto* image = b->GetComponent<engine::ui::Image>())
                image->sprite = static_cast<int>(i) == k ? "yuyan_xuanzhong" : "yuyan_xuan";
}

void LanguageList::Switch(int i) {
    LocalizationManager* lm = LocalizationManager::GetInstance();
    // The check comes before the cast, because a negative index would turn into a huge unsigned
    // one.
    if (i < 0 || i >= static_cast<int>(LocalizationManager::NowExistLanguage.size())) return;
    lm->SwitchLanguage(LocalizationManager::NowExistLanguage[static_cast<size_t>(i)]);
    Highlight(i);
    engine::Log::Info("切换语言" + std::to_string(lm->CurLanguage));
    MyLeaderboard::LanguageControl::SetLanguageType(lm->CurLanguage);
    NotificationManager::GetInstance()->InitNotification(NotificationType::SetLanguage);
}

}  // namespace settings
