/*
 * Shows, hides and destroys a leaderboard screen through the scene object that owns it.
 * CloseUIForm goes through UIManager with the stored name, so SetUIName has to run before it.
 * Remove destroys the owner directly and leaves the manager's name list as it is.
 */
#include "arena/leaderboard/BaseUI.h"

#include "arena/UIManager.h"
#include "arena/leaderboard/ParamDefine.h"
#include "arena/leaderboard/ScreenHelpers.h"
#include "engine/SceneObject.h"
#include "framework/ui/SceneObjectHelper.h"

namespace MyLeaderboard {

void BaseUI::Display() {
    Owner()->SetActive(true);
}

void BaseUI::Hiding() {
    Owner()->SetActive(false);
}

void BaseUI::Remove() {
    engine::Destroy(Owner());
}

void BaseUI::CloseUIForm(bool isDestory) {
    UIManager::GetInstance()->CloseUI(uiName, isDestory);
}

void BaseUI::DimAndPopIn() {
    // Cleared before the tweens start, and set again only by PopIn's callback.
    CanClick = false;
    screen::DimIn(Owner());
    const float s = ParamDefine::ScreenScale();
    screen::PopIn(screen::Find(Owner(), "Root"), {s, s, s}, [this] { CanClick = true; });
}

engine::SceneObject* BaseUI::FindSelfChildNode(std::string_view name) const {
    return FindTheChildNode(Owner(), name);
}

engine::SceneObject* BaseUI::FindTheChildNode(const engine::SceneObject* parent,
                                              std::string_view name) {
    return GameFrameWork::SceneObjectHelper::FindTheChildNode(parent, name);
}

}  // namespace MyLeaderboard
